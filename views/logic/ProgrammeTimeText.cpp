/*
 * Turns programme times into row texts by way of cached local midnights. A day value carries its
 * calendar date in its UTC fields, while programme times are instants shown in local time.
 * Midnights(day) has to run before ClockText, which reads the cached range without checking which
 * day it belongs to. The cache changes inside const methods, so threads cannot share one object
 * without locking.
 */
#include "views/logic/ProgrammeTimeText.h"

#include "core/CKdTopic.h"
#include "core/TvDate.h"
#include "platform/text/StringOps.h"

namespace {

void AppendTwoDigits(std::string& text, long value)
{
    // Wider values keep all their digits: 100 hours gives "100".
    if (value < 0 || value > 99) {
        text += kd::Format("%02ld", value);
        return;
    }
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
}

std::string HoursAndMinutes(long hours, long minutes)
{
    std::string text;
    AppendTwoDigits(text, hours);
    text += ':';
    AppendTwoDigits(text, minutes);
    return text;
}

long OffsetAt(std::time_t time)
{
    std::tm local {};
    localtime_r(&time, &local);
    return local.tm_gmtoff;
}

std::string DateText(std::time_t day)
{
    std::tm date {};
    gmtime_r(&day, &date);
    return kd::Format(", %02ld.%02ld.%ld", static_cast<long>(date.tm_mday), static_cast<long>(date.tm_mon + 1),
                      static_cast<long>(date.tm_year + 1900));
}

} // namespace

std::time_t ProgrammeTimeText::LocalMidnight(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    // With -1, mktime works out whether summer time applies on that date; the 0 left by gmtime_r
    // would claim standard time.
    fields.tm_isdst = -1;
    return mktime(&fields);
}

void ProgrammeTimeText::Midnights(std::time_t day) const
{
    if (day == day_)
        return;
    day_ = day;
    midnight_ = LocalMidnight(day);
    // The next midnight, not 24 hours on: days of a clock change are 23 or
    // 25 hours long.
    nextMidnight_ = LocalMidnight(AddDays(day, 1));
    steadyFrom_ = LocalMidnight(AddDays(day, -1));
    steadyTo_ = LocalMidnight(AddDays(day, 2));
    constexpr std::time_t kThreeDays = 3 * 86400;
    // ClockText's shortcut holds only over three plain days with one offset; otherwise the range
    // is emptied and each time goes through localtime_r.
    if (steadyTo_ - steadyFrom_ != kThreeDays || OffsetAt(steadyFrom_) != OffsetAt(steadyTo_ - 1))
        steadyTo_ = steadyFrom_;
}

std::string ProgrammeTimeText::ClockText(std::time_t time) const
{
    if (time >= steadyFrom_ && time < steadyTo_) {
        // Counting from a local midnight, the remainder is the time of day: 106200 seconds leave
        // 19800, which gives 5 hours and 330 % 60 = 30 minutes, "05:30".
        const long seconds = static_cast<long>((time - steadyFrom_) % 86400);
        return HoursAndMinutes(seconds / 3600, seconds / 60 % 60);
    }
    std::tm local {};
    localtime_r(&time, &local);
    return HoursAndMinutes(local.tm_hour, local.tm_min);
}

std::string ProgrammeTimeText::DaySuffix(std::time_t time, std::time_t day) const
{
    Midnights(day);
    if (time < midnight_)
        return " RD";
    // A time exactly on the next midnight gets no suffix, so a programme ending at midnight stays
    // unmarked.
    return time > nextMidnight_ ? " ND" : "";
}

std::string ProgrammeTimeText::TimeOfDay(std::time_t time, std::time_t day) const
{
    Midnights(day);
    return ClockText(time) + DaySuffix(time, day);
}

std::string ProgrammeTimeText::Start(const CKdTopic& topic, bool nowFill, bool weekColumns) const
{
    Midnights(topic.GetDay());
    std::string text = ClockText(topic.GetStart());
    if (!nowFill)
        text += DaySuffix(topic.GetStart(), topic.GetDay());
    if (weekColumns)
        text += DateText(topic.GetDay());
    return text;
}

std::string ProgrammeTimeText::Finish(const CKdTopic& topic, bool nowFill, bool weekColumns) const
{
    if (topic.GetFinish() == 0)
        return {};
    Midnights(topic.GetDay());
    std::string text = ClockText(topic.GetFinish());
    if (weekColumns)
        text += DateText(topic.GetDay());
    // The suffix follows the date here, while Start puts it before the date.
    if (!nowFill)
        text += DaySuffix(topic.GetFinish(), topic.GetDay());
    return text;
}

std::string ProgrammeTimeText::Length(const CKdTopic& topic)
{
    if (topic.GetStart() == 0 || topic.GetFinish() == 0)
        return {};
    const long minutes = static_cast<long>((topic.GetFinish() - topic.GetStart()) / 60);
    if (minutes < 0)
        return kd::Format("%02ld:%02ld", minutes / 60, minutes % 60);
    return HoursAndMinutes(minutes / 60, minutes % 60);
}
