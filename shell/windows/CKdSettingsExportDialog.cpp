/*
 * Asks which parts of the settings to export and into which file, then runs the export from inside
 * the dialog. Browsing only fills in the file edit, so a typed path and a chosen one go the same
 * way through OnExport. The dialog closes with OK only after the exporter reports success;
 * otherwise it stays open with the user's choices intact.
 */
#include "shell/windows/CKdSettingsExportDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/WxText.h"

namespace {

// Pairs of description and pattern separated by bars, as wxFileDialog expects; the first pair is
// the one initially selected.
const wxString kFilter = wxString::FromUTF8("Файлы с настройками (*.xml)|*.xml|Все файлы (*.*)|*.*");

// A part's check box with its description beside it.
wxCheckBox* AddPart(wxWindow* parent, wxSizer* sizer, int id, const char* description)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* box = new wxCheckBox(parent, id, wxString());
    // Each part starts out checked, so an untouched dialog exports all three.
    box->SetValue(true);
    row->Add(box, 0, wxALL, 5);
    auto* text = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(description));
    // The width is given in dialog units, so it follows the dialog's font. It must be set before
    // the sizer is fitted, because wrapping decides the row's height.
    text->Wrap(parent->ConvertDialogToPixels(wxSize(260, 0)).GetWidth());
    row->Add(text, 1, wxALL | wxEXPAND, 5);
    sizer->Add(row, 0, wxEXPAND);
    return box;
}

} // namespace

// The exporter is kept by reference and must outlive the dialog, while the folder and the help
// handler are held by value.
CKdSettingsExportDialog::CKdSettingsExportDialog(wxWindow* parent, const SettingsExport& exporter,
                                                 std::string databasesFolder, HelpHandler help)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Экспорт установок"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      exporter_(exporter), databasesFolder_(std::move(databasesFolder)), help_(std::move(help))
{
    auto* parts = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("Экспортировать"));
    // Controls inside the group are made children of the static box rather than of the dialog, so
    // the box is what AddPart gets as parent.
    wxWindow* const box = parts->GetStaticBox();
    databasePart_ = AddPart(box, parts, kDatabasePart,
                            "Установки текущей базы телепередач (списки подписанных телеканалов, их смещения, "
                            "блокировки источников и критерии автоматического выбора передач)");
    personalPart_ = AddPart(box, parts, kPersonalPart,
                            "Персональные настройки пользователя (фильтры просмотра программы, фильтры экспорта, "
                            "закладки в Энциклопедии и другие персональные установки)");
    commonPart_ = AddPart(box, parts, kCommonPart,
                          "Общие настройки, изменение которых может сказаться на всех пользователях Kadrum, даже "
                          "если они работают с другими базами телепередач");

    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("Файл:")), 0, wxALL | wxALIGN_CENTER_VERTICAL,
                 5);
    file_ = new wxTextCtrl(this, kFileEdit);
    fileRow->Add(file_, 1, wxALL | wxEXPAND, 5);
    auto* browse = new wxButton(this, kBrowse, ">>", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    fileRow->Add(browse, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* exportButton = new wxButton(this, wxID_OK, wxString::FromUTF8("Экспортировать"));
    exportButton->SetDefault();
    buttons->Add(exportButton, 0, wxALL, 5);
    // Cancel needs no handler here: wxDialog itself ends the modal loop for this id.
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("Отменить")), 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_HELP, wxString::FromUTF8("Помощь")), 0, wxALL, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(parts, 0, wxALL | wxEXPAND, 5);
    top->Add(fileRow, 0, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(top);

    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    // Bound on the button and not skipped, so wxDialog's own handling of wxID_OK does not run.
    // Otherwise the dialog would close even after a failed export.
    exportButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnExport(); });
    // The help button was not kept in a variable, so its event is caught by id as it travels up to
    // the dialog. An empty handler makes the button do nothing.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (help_)
                help_("usage_settings_export.htm");
        },
        wxID_HELP);
    CentreOnParent();
}

void CKdSettingsExportDialog::OnBrowse()
{
    // A path in the edit gives the folder and name; otherwise browsing
    // starts in the databases folder.
    const wxFileName current(file_->GetValue());
    // A bare name such as "my.xml" has no folder, so the chooser opens in the databases folder
    // with "my.xml" still filled in; an empty edit opens there with no name.
    const wxString folder = current.GetPath().empty() ? ToWx(databasesFolder_) : current.GetPath();
    wxFileDialog chooser(this, wxString(), folder, current.GetFullName(), kFilter,
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // Cancelling the chooser leaves the typed path as it was.
    if (chooser.ShowModal() == wxID_OK)
        file_->SetValue(chooser.GetPath());
}

void CKdSettingsExportDialog::OnExport()
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // of SettingsFileParts.
    const SettingsFileParts parts {databasePart_->GetValue(), personalPart_->GetValue(), commonPart_->GetValue()};
    if (!exporter_.Run(std::filesystem::path(file_->GetValue().utf8_string()), parts)) {
        // Focus goes back to the file edit so that another path can be tried at once.
        file_->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}
