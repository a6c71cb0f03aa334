/*
 * Splits a staged-module line at its first two TABs and checks both numbers strictly before
 * filling the result.
 */
#include "core/StagedModuleLine.h"

#include <charconv>
#include <limits>

namespace {

// A decimal number within [min, max]; "0" is the only way to write zero.
bool ParseDecimal(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& value)
{
    if (text.empty() || text.front() == '+')
        return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so comparing with the end rejects
    // "12x" and a third TAB.
    if (error != std::errc() || stop != end || value < min || value > max)
        return false;
    // Refuses "-0" and "00".
    return value != 0 || text == "0";
}

} // namespace

bool ParseStagedModuleLine(std::string_view line, StagedModuleLine& parsed)
{
    const std::size_t first = line.find('\t');
    if (first == std::string_view::npos || first == 0)
        return false;
    const std::size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos)
        return false;

    std::int64_t time = 0;
    std::int64_t checksum = 0;
    constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
    if (!ParseDecimal(line.substr(first + 1, second - first - 1), kMin32, std::numeric_limits<std::int32_t>::max(),
                      time) ||
        !ParseDecimal(line.substr(second + 1), kMin32, std::numeric_limits<std::uint32_t>::max(), checksum))
        return false;

    // Nothing is written until both numbers have passed, so a false result leaves parsed
    // untouched.
    parsed.name = std::string(line.substr(0, first));
    parsed.time = static_cast<std::int32_t>(time);
    // A negative sum wraps modulo 2^32: -1 becomes 4294967295, the same 32 bits read as unsigned.
    parsed.checksum = static_cast<std::uint32_t>(checksum);
    return true;
}
