#pragma once
// An export's output file, replaced whole: the bytes go to a temporary file
// beside it that is renamed over it once written, so a failed write leaves
// what was there and never a partial or an empty file. A folder of the path
// that does not exist yet is made first. Paths are Windows-1251 texts.

#include <string>
#include <string_view>

class ExportFile {
public:
    // False with the reason in `error`: Russian (Windows-1251), to follow
    // the name of what was not written ("это папка", "папку /x невозможно
    // создать: доступ запрещён").
    static bool Replace(const std::string& path, std::string_view bytes, std::string& error);
};
