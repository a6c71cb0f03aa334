#pragma once
// The ">>" choosers of the output pages and of the scheduled-export editor:
// a file to write, of a template's type, starting in the folder last used
// when no path is given yet (the folder of the chosen file is remembered
// under the setting), and a folder for the JTV files, remembered as well.
// Paths and texts are Windows-1251; nullopt when the user cancelled.

#include <optional>
#include <string>
#include <string_view>

class wxWindow;

namespace kd {
class SettingsStore;
}

namespace output_choosers {

struct FileKind {
    std::string type;      // "Документ HTML"
    std::string extension; // "htm"
};

std::optional<std::string> ChooseFile(wxWindow* parent, const FileKind& kind, const std::string& current,
                                      kd::SettingsStore& settings, std::string_view remembered, bool rememberFolder);
std::optional<std::string> ChooseFolder(wxWindow* parent, kd::SettingsStore& settings, std::string_view remembered);

} // namespace output_choosers
