#pragma once
// What the print, export and cover wizards need of the program: the
// settings (export filters, parts of the day, the folders last used), the
// template folders, the design folders, the filter editor and, for the
// cover wizard, showing a film of the cover list in the encyclopedia.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/HtmlDocument.h"
#include "printing/windows/FilterListFields.h"

class wxDialog;

namespace kd {
class SettingsStore;
}

struct ExportWizardServices {
    kd::SettingsStore* settings = nullptr;
    // Windows-1251 paths ending in a separator.
    std::string exportFolder;
    std::string printFolder;
    std::string coversFolder;
    HtmlFolders htmlFolders;
    FilterListFields::FilterEditor filterEditor;
    // Shows the entry of the owner's cover list in the encyclopedia.
    std::function<void(std::size_t entry)> showCoverFilm;
    // Runs the sheet modally and gives its result; ShowModal when empty.
    std::function<int(wxDialog&)> runDialog;
};

// How the output pages' writing went, for the last page.
struct ExportOutcome {
    bool tried = false;
    bool written = false;
    std::vector<std::string> problems; // Windows-1251
};
