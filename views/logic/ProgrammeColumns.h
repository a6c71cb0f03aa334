#pragma once
// The twelve columns a programme filter may list, by id: caption, default
// width and the settings value its width is kept under ("Column%02ld" and a
// suffix: "w" or "n" for the time columns by week or day columns, "m" or "p"
// for the title column by film or programme columns). An id outside 1 to 12
// has no caption and width 0. Texts are Windows-1251.

#include <cstdint>
#include <string>

class ProgrammeColumns {
public:
    enum Id : std::uint32_t {
        kMark = 1,
        kLoadState = 2,
        kStart = 3,
        kChannel = 4,
        kCategory = 5,
        kTitle = 6,
        kYear = 7,
        kCountry = 8,
        kDirector = 9,
        kHonours = 10,
        kFinish = 11,
        kLength = 12,
    };

    static bool IsKnown(std::uint32_t id) { return id >= kMark && id <= kLength; }
    // "Жанр" for film columns instead of "Категория" for column 5.
    static std::string Caption(std::uint32_t id, bool movieColumns);
    static int DefaultWidth(std::uint32_t id);
    static std::string WidthKey(std::uint32_t id, bool weekColumns, bool movieColumns);
};
