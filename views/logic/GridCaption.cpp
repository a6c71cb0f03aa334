/*
 * Builds the caption of the programme grid from the view kind, the date and an optional channel
 * title. Text reduces the date to midnight, picks a sentence and leaves the wording of dates to
 * DayText and WeekText. Splitting and joining of times both run in UTC, so the local time zone
 * does not shift a day.
 */
#include "views/logic/GridCaption.h"

#include "core/TvDate.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

std::tm Fields(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    return fields;
}

std::string Cp(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

std::string DayText(const char* formatUtf8, std::time_t day)
{
    const std::tm fields = Fields(day);
    // The format must take day, month name, year and weekday in this order. tm counts months and
    // weekdays from 0 and years from 1900, hence the offsets; Sunday becomes weekday 1.
    return kd::Format(Cp(formatUtf8).c_str(), static_cast<long>(fields.tm_mday), GetMonthName(fields.tm_mon + 1).c_str(),
                      static_cast<long>(fields.tm_year + 1900), GetWeekdayName(fields.tm_wday + 1).c_str());
}

std::string WeekText(std::time_t first)
{
    // Six days on is the last day of the week, itself included. Month and year are named once when
    // both ends share them: 5 - 11 of one month, but 29 January - 4 February names both months.
    const std::time_t last = AddDays(first, 6);
    const std::tm a = Fields(first);
    const std::tm b = Fields(last);
    const long firstDay = a.tm_mday, lastDay = b.tm_mday;
    const long firstYear = a.tm_year + 1900, lastYear = b.tm_year + 1900;
    const char* firstMonth = GetMonthName(a.tm_mon + 1).c_str();
    const char* lastMonth = GetMonthName(b.tm_mon + 1).c_str();
    if (a.tm_year == b.tm_year && a.tm_mon == b.tm_mon)
        return kd::Format(Cp("Телепрограмма на неделю, %ld - %ld %s %ld г.").c_str(), firstDay, lastDay, firstMonth,
                          firstYear);
    if (a.tm_year == b.tm_year)
        return kd::Format(Cp("Телепрограмма на неделю, %ld %s - %ld %s %ld г.").c_str(), firstDay, firstMonth, lastDay,
                          lastMonth, firstYear);
    return kd::Format(Cp("Телепрограмма на неделю, %ld %s %ld г. - %ld %s %ld г.").c_str(), firstDay, firstMonth,
                      firstYear, lastDay, lastMonth, lastYear);
}

} // namespace

std::string GridCaption::Plain() { return Cp("Телепрограмма"); }

std::time_t GridCaption::DateOf(std::time_t day)
{
    std::tm fields = Fields(day);
    fields.tm_hour = fields.tm_min = fields.tm_sec = 0;
    return timegm(&fields);
}

std::time_t GridCaption::WeekStart(std::time_t day)
{
    return MondayOf(DateOf(day));
}

std::string GridCaption::Text(int kind, std::time_t date, std::time_t today, const std::string* channelTitle)
{
    std::string text;
    // Equality with today works only if the caller passes today as a midnight value too, because
    // selected has lost its time of day.
    const std::time_t selected = DateOf(date);
    if (kind == kNow)
        text = Cp("Телепрограмма на сейчас");
    else if (kind == kDay && selected == today)
        text = DayText("Телепрограмма на сегодня, %ld %s %ld г, %s", selected);
    else if (kind == kDay && selected == AddDays(today, 1))
        text = DayText("Телепрограмма на завтра, %ld %s %ld г, %s", selected);
    else if (kind == kDay)
        text = DayText("Телепрограмма на %ld %s %ld г, %s", selected);
    else if (kind == kWeek)
        text = date == 0 ? Plain() : WeekText(WeekStart(selected));
    if (channelTitle != nullptr)
        text += " >> " + *channelTitle;
    return text;
}
