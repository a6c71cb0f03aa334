/*
 * Formats a day value in universal time; tm_year counts from 1900, so 124 is written as 2024.
 */
#include "dialogs/logic/DayDate.h"

#include "platform/text/StringOps.h"

std::string DayDateText(std::time_t day)
{
    std::tm fields {};
    gmtime_r(&day, &fields);
    return kd::Format("%02ld.%02ld.%04ld", static_cast<long>(fields.tm_mday), static_cast<long>(fields.tm_mon + 1),
                      static_cast<long>(fields.tm_year + 1900));
}
