#pragma once
// The import ("Импорт...") and export ("Экспорт...") of the auto-selection
// lists through an exchange file, as the auto-selection settings work with
// them: a file chosen in the program's Catalogues folder, then window 282
// for the lists to take. An import merges the file's lines into the lists
// and never removes or changes a listed line; an export writes the lists
// as they stand (unsaved edits included). Neither touches the database.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/AutoSelectLines.h"

class wxWindow;

class AutoSelectExchangeCommands {
public:
    enum class FileAction { Open, Save };
    // The file the user chose, nothing on cancel. Empty: the desktop's file
    // dialog.
    using FileChooser = std::function<std::optional<std::filesystem::path>(
        wxWindow* parent, FileAction action, const std::filesystem::path& folder)>;

    // The folder is Windows-1251 text, as the program folder's names are.
    explicit AutoSelectExchangeCommands(const std::string& cataloguesFolder, FileChooser chooser = {});

    // True when a line was added to the lists.
    bool Import(wxWindow* parent, AutoSelectLines& lines) const;
    void Export(wxWindow* parent, const AutoSelectLines& lines) const;

    // The desktop's file dialog for exchange files: "*.kdc" added to a name
    // without an extension, an existing file asked about before it is
    // replaced.
    static std::optional<std::filesystem::path> ChooseFile(wxWindow* parent, FileAction action,
                                                           const std::filesystem::path& folder);

private:
    std::optional<std::filesystem::path> Choose(wxWindow* parent, FileAction action) const;

    std::filesystem::path folder_;
    FileChooser chooser_;
};
