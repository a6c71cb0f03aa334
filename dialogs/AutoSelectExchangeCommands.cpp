/*
 * Moves the auto-selection lists to and from an exchange file in two modal steps: a file is chosen
 * first, then a second dialog asks which kinds of list take part. Both commands get the file
 * through Choose, which prefers an injected chooser to the desktop dialog. A cancel at either step
 * ends the command with lists and file untouched. Dialog texts and paths are handled as UTF-8,
 * while message boxes take Windows-1251, hence the conversions at each boundary.
 */
#include "dialogs/AutoSelectExchangeCommands.h"

#include <utility>

#include <wx/filedlg.h>
#include <wx/utils.h>

#include "core/AutoSelectExchangeFile.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdAutoSelectExchangeDialog.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

constexpr const char* kFilter = "Файлы автоматического выбора (*.kdc)|*.kdc|Все файлы (*.*)|*.*";
constexpr const char* kExtension = ".kdc";

} // namespace

// The folder is converted once here because ChooseFile later reads its text as UTF-8.
AutoSelectExchangeCommands::AutoSelectExchangeCommands(const std::string& cataloguesFolder, FileChooser chooser)
    : folder_(kd::Cp1251ToUtf8(cataloguesFolder)), chooser_(std::move(chooser))
{
}

std::optional<std::filesystem::path> AutoSelectExchangeCommands::Choose(wxWindow* parent, FileAction action) const
{
    return chooser_ ? chooser_(parent, action, folder_) : ChooseFile(parent, action, folder_);
}

bool AutoSelectExchangeCommands::Import(wxWindow* parent, AutoSelectLines& lines) const
{
    const std::optional<std::filesystem::path> chosen = Choose(parent, FileAction::Open);
    if (!chosen)
        return false;
    // The file is loaded before the second dialog opens, since that dialog needs to know which
    // kinds the file holds.
    AutoSelectExchangeFile file;
    if (!file.Load(*chosen)) {
        ShowMessageBox(kd::Utf8ToCp1251("Невозможно открыть файл!"), kMbIconStop);
        return false;
    }
    CKdAutoSelectExchangeDialog choice(CKdAutoSelectExchangeDialog::Mode::Import, file.Present());
    if (choice.ShowModal() != wxID_OK)
        return false;
    const wxBusyCursor busy;
    return lines.Merge(file.Lines(), choice.GetKinds());
}

void AutoSelectExchangeCommands::Export(wxWindow* parent, const AutoSelectLines& lines) const
{
    const std::optional<std::filesystem::path> chosen = Choose(parent, FileAction::Save);
    if (!chosen)
        return;
    // The flags stand in the order directors, movies, patterns: with two directors, no movies and
    // one pattern they are {true, false, true}.
    CKdAutoSelectExchangeDialog choice(CKdAutoSelectExchangeDialog::Mode::Export,
                                       {!lines.directors.empty(), !lines.movies.empty(), !lines.patterns.empty()});
    if (choice.ShowModal() != wxID_OK)
        return;
    std::string error;
    // The error text is joined in unconverted, between pieces already in Windows-1251.
    if (!AutoSelectExchangeFile::Save(*chosen, lines, choice.GetKinds(), error))
        ShowMessageBox(kd::Utf8ToCp1251("Невозможно записать файл!\n(") + error + ")", kMbIconStop);
}

std::optional<std::filesystem::path> AutoSelectExchangeCommands::ChooseFile(wxWindow* parent, FileAction action,
                                                                            const std::filesystem::path& folder)
{
    const bool save = action == FileAction::Save;
    const long style = save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(parent, wxString::FromUTF8(save ? "Экспорт" : "Импорт"), wxString::FromUTF8(folder.string()),
                        wxString(), wxString::FromUTF8(kFilter), style);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    std::filesystem::path path(dialog.GetPath().utf8_string());
    // An opened path is returned as chosen, and so is a saved name with an extension: "list.txt"
    // stays, while "list" becomes "list.kdc".
    if (!save || path.has_extension())
        return path;
    // The dialog asked about the name as typed, not about the one the
    // extension makes.
    path += kExtension;
    // The error_code overload keeps exists() from throwing; a check that fails counts as "no such
    // file", so the path is returned without a question.
    std::error_code ignored;
    if (std::filesystem::exists(path, ignored) &&
        ShowMessageBox(kd::Format(kd::Utf8ToCp1251("Файл %s уже существует.\nЗаменить его?").c_str(),
                                  kd::Utf8ToCp1251(path.filename().string()).c_str()),
                       kMbYesNo | kMbIconQuestion) != kIdYes)
        return std::nullopt;
    return path;
}
