/*
 * Maps a day to its weekday picture: Monday gives 22, and Sunday, moved from 0 to 7, gives 34.
 */
#include "views/logic/TreeImageLayout.h"

#include "core/TvDate.h"

int TreeImageLayout::DayImage(std::time_t day)
{
    const int weekday = WeekdayOf(day);
    const int mondayFirst = weekday == 0 ? 7 : weekday;
    return 2 * mondayFirst + 20;
}
