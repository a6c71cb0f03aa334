#pragma once
// The texts of the navigation tree's week and day nodes. Carrying a
// selection from tab to tab and restoring a stored path look nodes up by
// these texts, so they stay as they are. Texts are Windows-1251; day values
// are read in universal time.

#include <ctime>
#include <string>

class ProgrammeTreeTexts {
public:
    // "11.03 - 17.03.2024": the Monday and the Sunday of the day's week.
    static std::string FormatWeekRangeText(std::time_t day);
    // "Среда, 13 марта".
    static std::string FormatDayText(std::time_t day);

    static const std::string& NowRootText();   // "Сейчас в эфире"
    static const std::string& TodayRootText(); // "Сегодня в эфире"
};
