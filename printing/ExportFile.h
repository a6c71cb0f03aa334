#pragma once
// An export's output file, replaced whole: the bytes go to a temporary file
// beside it that is renamed over it once written, so a failed write leaves
// what was there and never a partial or an empty file. Paths are
// Windows-1251 texts.

#include <string>
#include <string_view>

class ExportFile {
public:
    // The mode of a new output file (less the umask).
    static constexpr unsigned kMode = 0644;

    // False with the system's reason in `error` (Windows-1251).
    static bool Replace(const std::string& path, std::string_view bytes, std::string& error);
};
