#pragma once
// An export's output file, replaced whole: the bytes go to a temporary file
// beside it that is renamed over it once written, so a failed write leaves
// what was there and never a partial or an empty file. A folder of the path
// that does not exist yet is made first. Paths are Windows-1251 texts.

#include <optional>
#include <string>
#include <string_view>

#include "platform/archive/ReplacingFile.h"

namespace kd {
class FileException;
}

class ExportFile {
public:
    // The mode of a new output file (less the umask).
    static constexpr unsigned kMode = 0644;

    // False with the reason in `error`: Russian (Windows-1251), to follow
    // the name of what was not written ("это папка", "папку /x невозможно
    // создать: доступ запрещён").
    static bool Replace(const std::string& path, std::string_view bytes, std::string& error);
    // The file to be written in pieces and then committed (a large output,
    // or several files flushed together), its folder made; nullopt with the
    // reason in `error` as Replace gives it.
    static std::optional<kd::ReplacingFile> Open(const std::string& path, std::string& error);
    // The reason of a failure as Replace gives it.
    static std::string Reason(const kd::FileException& failure);
};
