#pragma once
// The time offset of a channel or a source as the channel dialogs show it:
// sign, hours, colon and two-digit minutes ("+0:00", "+1:30", "-0:30"),
// the sign being that of the minutes. A subscribed channel's item carries it
// in square brackets behind its title ("Первый канал [+1:30]"). The dialogs
// keep the minutes themselves and never read them back from a text. Texts
// are Windows-1251.

#include <cstdint>
#include <string>
#include <string_view>

class OffsetText {
public:
    static std::string Format(std::int32_t minutes);
    // The title, a blank and the offset in brackets.
    static std::string ItemText(std::string_view title, std::int32_t minutes);
};
