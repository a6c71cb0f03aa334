/*
 * Converts between "hh:mm" and minutes after midnight, checking the shape first and then each
 * field.
 */
#include "shell/TimeOfDayText.h"

#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

// One of the two-character fields.
bool ReadField(std::string_view text, std::int32_t maximum, std::int32_t& value)
{
    value = kd::ReadDecimal(text);
    if (value == 0 && text != "00")
        return false;
    return value <= maximum;
}

} // namespace

bool ParseTimeOfDay(std::string_view text, std::int32_t& minutes)
{
    if (text.size() != 5 || text[2] != ':')
        return false;
    std::int32_t hours = 0;
    std::int32_t mins = 0;
    if (!ReadField(text.substr(0, 2), 24, hours) || !ReadField(text.substr(3, 2), 59, mins))
        return false;
    // Assigned only after both fields passed; "07:45" gives 7 * 60 + 45 = 465.
    minutes = hours * 60 + mins;
    return true;
}

std::string FormatTimeOfDay(std::int32_t minutes, std::string_view textForZero)
{
    // The caller chooses how 0 is written, because it can stand for the start or the end of a day.
    if (minutes == 0)
        return std::string(textForZero);
    return kd::Format("%02ld:%02ld", static_cast<long>(minutes / 60), static_cast<long>(minutes % 60));
}
