#pragma once
// The navigation tree's tabs in the programme view mode, in their order,
// with their titles (Windows-1251). The tab is stored as TreeViewMode.

#include <string>
#include <vector>

class ProgrammeTreeTabs {
public:
    static constexpr int kNow = 0;
    static constexpr int kToday = 1;
    static constexpr int kByDays = 2;
    static constexpr int kByChannels = 3;
    static constexpr int kCount = 4;

    // "Сейчас", "Сегодня", "По дням", "По каналам".
    static const std::vector<std::string>& Titles();
    static bool IsKnown(int tab) { return tab >= kNow && tab < kCount; }
};
