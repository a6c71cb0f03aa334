#pragma once
// The caption line over the programme grid: what a fill shows ("now", a
// day, a week), with the channel's title after " >> " when one channel is
// shown, and the week a day belongs to. Texts are Windows-1251; the label
// puts one blank in front.

#include <ctime>
#include <string>

class GridCaption {
public:
    // The kinds of fill.
    static constexpr int kNow = 1;
    static constexpr int kDay = 2;
    static constexpr int kWeek = 3;

    // "Телепрограмма" alone, as an empty fill and a week without a date show.
    static std::string Plain();
    // `today` is the current television day; the channel title is null for
    // all channels.
    static std::string Text(int kind, std::time_t date, std::time_t today, const std::string* channelTitle);

    // The calendar date of a day value (its time of day dropped).
    static std::time_t DateOf(std::time_t day);
    // The Monday of the week of a day value.
    static std::time_t WeekStart(std::time_t day);
};
