#pragma once
// The auto-selection exchange file (*.kdc): the three auto-selection lists
// as XML in Windows-1251, passed between users and offered by the
// new-database wizard by its title. The root Catalogue holds an optional
// Title and the optional sections Directors (Director lines), Movies (Movie
// with its Translation titles and Director names) and Patterns (Pattern
// strings). Reading takes element names as written (case matters), the
// first Catalogue only, and skips empty or blank texts; a film gives one
// line per title, each followed by the film's directors in brackets.
// Files come from other people: they are parsed without network, external
// entities or declared entities.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/AutoSelectLines.h"

namespace kd {
class XmlDocument;
}

class AutoSelectExchangeFile {
public:
    // The title the export writes (Windows-1251).
    static std::string ExportTitle();

    // False, with the reason in Error(), when the file cannot be read or is
    // not well formed; nothing of an earlier load is kept.
    bool Load(const std::filesystem::path& file);
    // The same for the file's bytes.
    bool LoadBytes(std::string_view bytes);

    const std::string& Error() const { return error_; }
    // The sections the root holds, empty or not.
    const AutoSelectLines::Kinds& Present() const { return present_; }
    const AutoSelectLines& Lines() const { return lines_; }
    const std::string& Title() const { return title_; }

    // The file's bytes: the declaration, the root, the title, and each
    // chosen list that is not empty, one element a line, texts escaped.
    static std::string Text(const AutoSelectLines& lines, const AutoSelectLines::Kinds& chosen);
    // Replaces the file as a whole; false with the system's reason in
    // `error` (Windows-1251), and then an earlier file is kept as it was.
    static bool Save(const std::filesystem::path& file, const AutoSelectLines& lines,
                     const AutoSelectLines::Kinds& chosen, std::string& error);

private:
    bool Take(const kd::XmlDocument& document);

    std::string error_;
    AutoSelectLines::Kinds present_;
    AutoSelectLines lines_;
    std::string title_;
};
