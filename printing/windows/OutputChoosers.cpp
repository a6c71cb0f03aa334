/*
 * Runs the system's file and folder dialogs and turns their answers into narrow strings. The
 * setting named by the caller supplies the starting folder and receives the new one. Cancelling
 * returns before any setting is written.
 */
#include "printing/windows/OutputChoosers.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "platform/settings/SettingsStore.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "ui/WxText.h"

namespace output_choosers {

namespace {

constexpr std::string_view kGeneral = "Settings\\General";

} // namespace

std::optional<std::string> ChooseFile(wxWindow* parent, const FileKind& kind, const std::string& current,
                                      kd::SettingsStore& settings, std::string_view remembered, bool rememberFolder)
{
    // With "Документ HTML" and "htm" this gives "Документ HTML (*.htm)|*.htm|Все файлы (*.*)|*.*":
    // pairs of caption and pattern, as wx expects.
    const std::string filter = kd::Format("%s (*.%s)|*.%s|", kind.type.c_str(), kind.extension.c_str(),
                                          kind.extension.c_str()) +
                               kd::Utf8ToCp1251("Все файлы (*.*)|*.*");
    // The remembered folder is read only when there is no current path; otherwise the dialog opens
    // in that path's own folder with its name filled in.
    const wxString start = current.empty() ? ToWx(settings.GetString(kGeneral, remembered, "")) : wxString();
    wxFileName file(ToWx(current));
    wxFileDialog dialog(parent, wxString(), current.empty() ? start : file.GetPath(), file.GetFullName(), ToWx(filter),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    wxFileName chosen(dialog.GetPath());
    // Only a name without an extension is completed: "report" becomes "report.htm", while
    // "report.txt" stays.
    if (chosen.GetExt().empty())
        chosen.SetExt(ToWx(kind.extension));
    const std::string path = FromWx(chosen.GetFullPath());
    if (rememberFolder)
        settings.SetString(kGeneral, remembered, FromWx(chosen.GetPathWithSep()));
    return path;
}

std::optional<std::string> ChooseFolder(wxWindow* parent, kd::SettingsStore& settings, std::string_view remembered)
{
    wxDirDialog dialog(parent, wxString::FromUTF8("Выберите каталог"), ToWx(settings.GetString(kGeneral, remembered, "")));
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const std::string folder = FromWx(dialog.GetPath());
    settings.SetString(kGeneral, remembered, folder);
    return folder;
}

} // namespace output_choosers
