#pragma once
// The lines of the new-recommendations window: one per day that received
// recommendations, in the order the days were collected (repeats kept),
// "Рекомендации на dd month yyyy года, weekday" from the day's universal
// fields. Texts are Windows-1251.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class AdviceDayList {
public:
    struct Line {
        std::string text;
        std::uint32_t day = 0;
    };

    static std::vector<Line> Lines(const std::vector<std::uint32_t>& days);
};
