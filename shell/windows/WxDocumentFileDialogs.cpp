/*
 * Runs the file chooser for opening and for saving a database and gives back the chosen path as a
 * std::string, or nothing when the user cancels. Both choosers are shown through Run, so a
 * subclass can answer in place of a modal window. Saving may show its chooser more than once,
 * because a name completed here is not the one the dialog checked.
 */
#include "shell/windows/WxDocumentFileDialogs.h"

#include <utility>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "ui/WxText.h"

namespace {

constexpr const char* kFilter = "Базы данных Kadrum (*.kdm)|*.kdm";
constexpr const char* kExtension = "kdm";

} // namespace

WxDocumentFileDialogs::WxDocumentFileDialogs(wxWindow* parent, std::string databasesFolder)
    : parent_(parent), databasesFolder_(std::move(databasesFolder))
{
}

std::optional<std::string> WxDocumentFileDialogs::ChooseFileToOpen()
{
    wxFileDialog chooser(parent_, wxString(), ToWx(databasesFolder_), wxString(), wxString::FromUTF8(kFilter),
                         wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    const std::optional<wxString> chosen = Run(chooser);
    if (!chosen)
        return std::nullopt;
    return FromWx(*chosen);
}

std::optional<std::string> WxDocumentFileDialogs::ChooseFileToSave(const std::string& current)
{
    // DirName takes the whole path as a folder, so without a current file the chooser starts there
    // with an empty name.
    wxFileName start = current.empty() ? wxFileName::DirName(ToWx(databasesFolder_)) : wxFileName(ToWx(current));
    for (;;) {
        wxFileDialog chooser(parent_, wxString(), start.GetPath(), start.GetFullName(), wxString::FromUTF8(kFilter),
                             wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        const std::optional<wxString> path = Run(chooser);
        if (!path)
            return std::nullopt;
        wxFileName chosen(*path);
        // An extension typed by the user is kept, whatever it is.
        if (chosen.HasExt())
            return FromWx(chosen.GetFullPath());
        chosen.SetExt(kExtension);
        if (!chosen.Exists())
            return FromWx(chosen.GetFullPath());
        // The dialog asked about the name as typed, not about this one: it
        // comes back with the full name and asks before overwriting it.
        start = chosen;
    }
}

std::optional<wxString> WxDocumentFileDialogs::Run(wxFileDialog& dialog)
{
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.GetPath();
}
