/*
 * The line is joined from the optional date, the time, the channel and the upper-case title, while
 * the image position is looked up separately in the kernel.
 */
#include "options/logic/DuplicateLine.h"

#include <cstdio>
#include <ctime>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "dialogs/logic/ReminderAlert.h"
#include "platform/text/Cp1251.h"
#include "views/logic/ProgrammeTimeText.h"

DuplicateLine DuplicateLine::Of(const CKdBase& database, const CKdKernel& kernel, const CKdTopic& topic,
                                bool withDate)
{
    const ProgrammeTimeText times;
    DuplicateLine line;
    if (withDate) {
        const std::time_t midnight = ProgrammeTimeText::LocalMidnight(topic.GetDay());
        std::tm local {};
        localtime_r(&midnight, &local);
        char date[48];
        // tm counts months from 0 and years from 1900: day 5, month 2, year 124 print as
        // "05.03.2024 ", the blank parting date and time.
        std::snprintf(date, sizeof date, "%02d.%02d.%04d ", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
        line.text = date;
    }
    std::string channel;
    // A channel the database lacks leaves an empty name between the commas.
    if (const CKdLocale* locale = database.FindLocale(topic.GetChannel()))
        channel = locale->GetTitle();
    line.text += times.TimeOfDay(topic.GetStart(), topic.GetDay()) + ", " + channel + ", " + kd::ToUpper(topic.GetTitle());
    line.channelPosition = ReminderAlert::ChannelPosition(kernel, topic.GetChannel());
    return line;
}
