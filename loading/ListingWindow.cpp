/*
 * Counts both limits in whole weeks from the Monday of the current day's week.
 */
#include "loading/ListingWindow.h"

#include "core/CKdBase.h"
#include "core/TvDate.h"

namespace {
constexpr long kWeeksAhead = 8;
constexpr long kDefaultWeeksBack = 6;
} // namespace

ListingWindow ListingWindow::Current(const CKdBase& base)
{
    const std::time_t today = GetToday();
    std::tm date{};
    gmtime_r(&today, &date);
    // Sunday is 0 in tm_wday and goes back six days; Wednesday, 3, goes back two.
    const std::time_t monday = AddDays(today, date.tm_wday == 0 ? -6 : 1 - date.tm_wday);
    const long weeksBack = base.GetAutoCleanArchive() ? base.GetArchiveSize() : kDefaultWeeksBack;
    return {AddDays(monday, -7 * weeksBack), AddDays(monday, 7 * kWeeksAhead)};
}
