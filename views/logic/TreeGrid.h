#pragma once
// The programme grid as the navigation tree drives it: the list of a
// channel or all channels for a moment, a day or a week, the grid's own row
// search in stages, and the choice of a view filter by its title. The
// program hands the tree its grid through this; tests record the calls.

#include <cstdint>
#include <ctime>
#include <string>

class TreeGrid {
public:
    // The kinds of list.
    static constexpr int kEmpty = 0;
    static constexpr int kNow = 1;
    static constexpr int kDay = 2;
    static constexpr int kWeek = 3;

    // The stages of the row search around the focus row.
    static constexpr int kRowsOtherSideFromEnd = 0;
    static constexpr int kRowsOtherSide = 1;
    static constexpr int kRowsAhead = 2;
    // Forward from the first row on.
    static constexpr int kRowsFromFirst = 3;

    virtual ~TreeGrid() = default;

    // channel 0 all channels; channel 0 with date 0 and kind 0 an empty list.
    virtual void ShowProgrammes(std::uint16_t channel, std::time_t date, int kind) = 0;
    // The pattern as the user typed it (Windows-1251). True on a hit, which
    // the grid selects.
    virtual bool FindInList(const std::string& pattern, bool wholeWord, bool forward, bool skipFilmTexts,
                            int stage) = 0;
    // False, and the filter stays, when no view filter has the title.
    virtual bool SelectFilterByTitle(const std::string& title, bool selectLast) = 0;
};
