#pragma once
// One printed entry of a print run: a programme (its time, name,
// information and comment texts), a day heading or a channel heading, with
// the boxes the layout gives its texts and the page it lands on. Boxes are
// in hundredths of a millimetre with y growing upwards from the page's top
// at 0, so every box on a page has y at or below 0. Texts are Windows-1251
// and may hold line feeds.

#include <cstdint>
#include <string>

struct PrintBox {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const PrintBox&) const = default;
};

struct CKdPrintItem {
    enum Kind : std::int32_t { kProgramme = 1, kDayHeading = 2, kChannelHeading = 3 };

    std::int32_t kind = kProgramme;
    std::string time;
    // The programme's name, or the heading's text.
    std::string name;
    std::string info;
    std::string comment;
    PrintBox timeBox;
    PrintBox nameBox;
    PrintBox infoBox;
    PrintBox commentBox;
    // From 1; 0 while not placed, and then never drawn.
    std::int32_t page = 0;

    bool IsHeading() const { return kind == kDayHeading || kind == kChannelHeading; }
};
