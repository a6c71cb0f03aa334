#pragma once
// The entries of the week box: one per broadcast week (Monday to Sunday)
// that holds a programme, in ascending order, each with its text and its
// Monday. Days are day values (see core/TvDate.h): their fields are read in
// universal time.

#include <ctime>
#include <string>
#include <vector>

class CKdBase;

class WeekList {
public:
    struct Entry {
        std::string text;
        std::time_t monday;
    };

    // "dd.mm - dd.mm.yyyy": the Monday and the Sunday of the day's week,
    // the text the navigation tree gives a week node.
    static std::string FormatWeekText(std::time_t day);

    // One entry per week of the database's channel-days that hold at least
    // one programme.
    void Fill(const CKdBase& database);
    const std::vector<Entry>& GetEntries() const { return entries_; }

    // The entry whose week holds the time; the last entry when none does;
    // -1 for time 0 or an empty list.
    int FindWeek(std::time_t time) const;

private:
    std::vector<Entry> entries_;
};
