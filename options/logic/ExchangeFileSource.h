#pragma once
// Where the new-database wizard reads the auto-selection exchange files it
// offers and loads: the title of a file, and the file's director lines,
// film lines and strings merged into sorted lists (ascending, ignoring
// letter case, the first spelling of a line kept). Paths are Windows-1251.

#include <optional>
#include <string>

#include "core/AutoSelectLines.h"

class ExchangeFileSource {
public:
    using Lists = AutoSelectLines;

    virtual ~ExchangeFileSource() = default;

    // The file's title, trimmed; none when the file does not load.
    virtual std::optional<std::string> ReadTitle(const std::string& path) const = 0;
    // False when the file does not load; the lists are then as they were.
    virtual bool LoadInto(const std::string& path, Lists& lists) const = 0;
};
