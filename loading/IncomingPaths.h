#pragma once
// Paths of the incoming folders as the programme job compares them: the
// file system's name (UTF-8) in Windows-1251, in lower case, so that the
// names the job made itself and those the modules report meet.

#include <filesystem>
#include <string>
#include <string_view>

std::string IncomingPathKey(const std::filesystem::path& path);
// The Windows-1251 text of a path.
std::string IncomingPathText(const std::filesystem::path& path);
// The last part of a name that may use either separator.
std::string_view BaseName(std::string_view name);
// A unique new file "<prefix>XXXXXX" in the folder, made empty (mode 0600);
// an empty path when none could be made.
std::filesystem::path MakeIncomingTempFile(const std::filesystem::path& folder, std::string_view prefix);
