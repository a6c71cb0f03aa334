#pragma once
// The run log of one expert operation: "<folder><module name without its last
// four characters>.log", appended to, closed when the object goes. A log that
// is switched off, whose name is not a plain file name or where a link stands
// is no file at all and every write is dropped.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/archive/UniqueFile.h"

// Writes the exit line of a result code; other codes write nothing.
void LogExpertResult(std::FILE* file, std::int32_t code);

class ExpertRunLog {
public:
    ExpertRunLog() = default;
    // Folder (with a trailing separator) and module name are Windows-1251.
    ExpertRunLog(bool on, std::string_view folder, std::string_view module);

    std::FILE* File() const { return file_.get(); }
    // A start line: the current local time and the message.
    void Start(std::string_view message);
    void Line(std::string_view text);
    void Exit(std::int32_t code);

    // "<folder><module name without its last four characters><extension>";
    // empty when the module name is not a plain file name.
    static std::string ModulePath(std::string_view folder, std::string_view module,
                                  std::string_view extension);

private:
    kd::UniqueFile file_;
};
