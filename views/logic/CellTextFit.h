#pragma once
// How a cell's text stands in the room it has beside the cell's pictures:
// as the cell's alignment wants while it fits; from the left edge of the
// room, cut at its right edge, when it does not, so that a long centred
// list still shows how it begins. A text that is cut is the one the grid
// shows whole as a tip.

class CellTextFit {
public:
    enum class Align { Left, Centre, Right };

    static bool IsCut(int textWidth, int room) { return textWidth > room; }
    static Align Placement(Align wanted, int textWidth, int room)
    {
        return IsCut(textWidth, room) ? Align::Left : wanted;
    }
};
