#pragma once
// The File Open and File Save As dialogs of the programme database, over
// the wx file dialog: the databases filter, the databases folder to start
// in, and ".kdm" for a name typed without an extension.

#include <optional>
#include <string>

#include <wx/string.h>

#include "shell/DocumentFileDialogs.h"

class wxFileDialog;
class wxWindow;

class WxDocumentFileDialogs : public DocumentFileDialogs {
public:
    // The databases folder is a Windows-1251 path, as CKdApp gives it. The
    // parent is not owned and may be null.
    WxDocumentFileDialogs(wxWindow* parent, std::string databasesFolder);

    // For a parent made after the dialogs.
    void SetParent(wxWindow* parent) { parent_ = parent; }

    // An existing file.
    std::optional<std::string> ChooseFileToOpen() override;
    // Asks before a file is overwritten.
    std::optional<std::string> ChooseFileToSave(const std::string& current) override;

protected:
    // Shows the dialog modally: the chosen path, nothing when cancelled.
    virtual std::optional<wxString> Run(wxFileDialog& dialog);

private:
    wxWindow* parent_;
    const std::string databasesFolder_;
};
