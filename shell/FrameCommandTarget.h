#pragma once
// The main frame as the application and document commands reach it. The
// frame implements it; every call comes on the user-interface thread.

class FrameCommandTarget {
public:
    virtual ~FrameCommandTarget() = default;

    // Shows the bars as the settings and the view mode say.
    virtual void ApplyBarSettings() = 0;
    virtual void ClearNewChannelsAlert() = 0;
    // Refills the channel box from the open database's subscriptions.
    virtual void FillChannelCombo() = 0;
    // Erases and repaints the whole window at once.
    virtual void Redraw() = 0;
};
