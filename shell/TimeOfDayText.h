#pragma once
// Times of day in the settings file: "hh:mm", minutes after midnight.

#include <cstdint>
#include <string>
#include <string_view>

// Five characters with ":" in the middle; hours at most 24 and minutes at
// most 59, each read as a decimal number, where 0 must be written "00".
// "24:00" gives 1440. False, with the minutes untouched, when refused.
bool ParseTimeOfDay(std::string_view text, std::int32_t& minutes);

// "%02ld:%02ld" of hours and minutes; 0 gives textForZero.
std::string FormatTimeOfDay(std::int32_t minutes, std::string_view textForZero);
