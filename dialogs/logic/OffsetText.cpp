/*
 * Formats an offset in minutes, alone or behind a title.
 */
#include "dialogs/logic/OffsetText.h"

#include <cstdlib>

#include "platform/text/StringOps.h"

std::string OffsetText::Format(std::int32_t minutes)
{
    // The sign is written apart from the magnitude, because -30 / 60 is 0 and would lose the
    // minus.
    const long magnitude = std::labs(static_cast<long>(minutes));
    return kd::Format("%c%ld:%02ld", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
}

std::string OffsetText::ItemText(std::string_view title, std::int32_t minutes)
{
    std::string text(title);
    text += " [";
    text += Format(minutes);
    text += ']';
    return text;
}
