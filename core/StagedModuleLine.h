#pragma once
// One line of a folder's "Updates.txt": a module file that the update job
// staged under a ".new" name, the time of the update and the byte sum of the
// staged file, separated by TABs.

#include <cstdint>
#include <string>
#include <string_view>

struct StagedModuleLine {
    static constexpr const char* kListName = "Updates.txt";

    std::string name;
    std::int32_t time = 0;
    // The sum is written with "%ld" and may appear negative.
    std::uint32_t checksum = 0;
};

// Splits a trimmed line: the name before the first TAB (not empty), the time
// up to the second TAB and the checksum after it. Both numbers are decimal,
// with an optional minus sign and nothing else; a number that is 0 must be
// written "0". False when the line is not of that form.
bool ParseStagedModuleLine(std::string_view line, StagedModuleLine& parsed);
