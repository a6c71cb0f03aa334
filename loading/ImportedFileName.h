#pragma once
// The names under which the import command queues the user's files in the
// incoming cache folder: "imp", six characters that make the name unique,
// "_" and the file's own name, so that the scan still sees what the file
// was called (a JTV pair is paired by its names).

#include <string>
#include <string_view>

inline constexpr std::string_view kImportPrefix = "imp";
inline constexpr std::size_t kImportUniqueLength = 6;

// The pattern for mkstemps: "impXXXXXX_<name>" and the length of its
// suffix; a name that would make the file name too long is left out.
std::string ImportedFilePattern(std::string_view originalName, int& suffixLength);
// The file's own name within a queued name; any other name as it is.
std::string_view OriginalFileName(std::string_view fileName);
