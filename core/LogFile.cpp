/*
 * Writes single log lines and formats the time stamp that starts an event; neither function opens,
 * flushes or closes a file.
 */
#include "core/LogFile.h"

#include "platform/text/StringOps.h"

void WriteLogLine(std::FILE* file, std::string_view text)
{
    if (file == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
}

std::string FormatLogLineStart(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    // The tm fields count months from 0 and years from 1900, so month 0 of year 124 prints as 01
    // and 2024.
    return kd::Format("\n%02ld.%02ld.%04ld %02ld:%02ld:%02ld => ", static_cast<long>(local.tm_mday),
                      static_cast<long>(local.tm_mon + 1), static_cast<long>(local.tm_year + 1900),
                      static_cast<long>(local.tm_hour), static_cast<long>(local.tm_min),
                      static_cast<long>(local.tm_sec));
}
