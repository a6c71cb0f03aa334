#pragma once
// Run-log lines. The logs are opened by their owners (experts, jobs); these
// helpers only write into an open file. Lines end in a bare line feed: the
// logs are read by people on this platform, not by a program.

#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

// Writes the text followed by a line feed; a null file writes nothing.
void WriteLogLine(std::FILE* file, std::string_view text);

// The start of a logged event in local time, "\n%02ld.%02ld.%04ld
// %02ld:%02ld:%02ld => " (day, month, year, hour, minute, second); callers
// append their message.
std::string FormatLogLineStart(std::time_t moment);
