#pragma once
// The dialog "Экспорт установок": which parts of the settings to export and
// into which file. Its OK runs SettingsExport.

#include <functional>
#include <string>

#include <wx/dialog.h>

#include "shell/SettingsExport.h"

class wxCheckBox;
class wxTextCtrl;

class CKdSettingsExportDialog : public wxDialog {
public:
    // Opens a help topic by its file name.
    using HelpHandler = std::function<void(const std::string& topic)>;

    // Control ids.
    enum {
        kDatabasePart = 1481,
        kPersonalPart = 1480,
        kCommonPart = 1499,
        kFileEdit = 1145,
        kBrowse = 1146,
    };

    // The databases folder (Windows-1251) is where browsing starts.
    CKdSettingsExportDialog(wxWindow* parent, const SettingsExport& exporter, std::string databasesFolder,
                            HelpHandler help);

private:
    void OnBrowse();
    void OnExport();

    const SettingsExport& exporter_;
    const std::string databasesFolder_;
    const HelpHandler help_;
    wxCheckBox* databasePart_ = nullptr;
    wxCheckBox* personalPart_ = nullptr;
    wxCheckBox* commonPart_ = nullptr;
    wxTextCtrl* file_ = nullptr;
};
