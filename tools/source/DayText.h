#pragma once
// Dates given to the tools on their command lines.

#include <ctime>
#include <optional>
#include <string_view>

// The day value (core/TvDate.h) of a "YYYY-MM-DD" date that exists; nothing
// for any other text.
std::optional<std::time_t> ParseDayText(std::string_view text);

// Noon in local time of a date ParseDayText takes: the moment a tool's
// clock stands at when told which day it is today.
std::optional<std::time_t> ParseNoonText(std::string_view text);
