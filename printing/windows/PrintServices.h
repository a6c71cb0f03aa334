#pragma once
// What the print preview and its dialogs need of the program: the settings,
// the Print folder, the design folders, the filter editor, the encyclopedia
// of the modes that show films, and how a modal dialog is run (tests drive
// it by a script).

#include <functional>
#include <memory>
#include <string>

#include "core/CatalogueLookup.h"
#include "core/HtmlDocument.h"
#include "printing/windows/CKdPrintFilterDialog.h"

class wxDialog;

namespace kd {
class SettingsStore;
}

struct PrintServices {
    kd::SettingsStore* settings = nullptr;
    // The print templates' folder (Windows-1251, ending in a separator).
    std::string templateFolder;
    HtmlFolders htmlFolders;
    CKdPrintFilterDialog::FilterEditor filterEditor;
    // Kept while the preview lives; the run's parameters point to it.
    std::unique_ptr<CatalogueLookup> catalogue;
    // Runs the dialog modally and gives its result; ShowModal when empty.
    std::function<int(wxDialog&)> runDialog;
};
