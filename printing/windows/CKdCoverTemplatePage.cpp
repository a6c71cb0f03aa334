#include "printing/windows/CKdCoverTemplatePage.h"

#include <wx/utils.h>

#include "printing/CoverParams.h"
#include "printing/windows/PrintDialogSupport.h"
#include "ui/WxText.h"

CKdCoverTemplatePage::CKdCoverTemplatePage(CoverParams& params, const ExportWizardServices& services)
    : CKdExportWizardPage(kId, {"Как должна выглядеть сформированная обложка?",
                                "Выберите шаблон, который будет использоваться при формировании.", 49},
                          WizardButtons::kBack | WizardButtons::kNext),
      params_(params), services_(services)
{
}

void CKdCoverTemplatePage::OnInitDialog()
{
    preview_.emplace(*this, services_.htmlFolders);
    Control(kDiscs).SetRange(CoverTemplateChoice::kMinDiscs, CoverTemplateChoice::kMaxDiscs);
    Control(kTemplates).Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        wxBusyCursor busy;
        choice_->Select(Control(kTemplates).GetSelection(), -1);
        ShowModes();
        MakePreview();
    });
    Control(kModes).Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        wxBusyCursor busy;
        choice_->SelectMode(Control(kModes).GetSelection());
        MakePreview();
    });
    Control(kDiscs).Bind(wxEVT_SPINCTRL, [this](wxSpinEvent&) {
        wxBusyCursor busy;
        MakePreview();
    });
}

bool CKdCoverTemplatePage::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    wxBusyCursor busy;
    choice_.emplace(services_.coversFolder, params_);
    wxChoice& templates = Control(kTemplates);
    templates.Clear();
    for (std::size_t i = 0; i < choice_->Size(); ++i)
        templates.Append(ToWx(choice_->LineText(i)));
    templates.SetSelection(choice_->GetSelection());
    Control(kDiscs).SetValue(params_.NumDiscs);
    Control(kDiscs).Enable(CoverTemplateChoice::CanChangeDiscs(params_));
    ShowModes();
    MakePreview();
    return true;
}

void CKdCoverTemplatePage::ShowModes()
{
    print_dialogs::ShowModes(Control(kModes), choice_->GetModes(), choice_->GetModeSelection());
}

void CKdCoverTemplatePage::MakePreview() { preview_->Show(choice_->Preview(params_, Control(kDiscs).GetValue()), false); }

bool CKdCoverTemplatePage::Store()
{
    if (const auto refusal = choice_->Apply(params_, Control(kDiscs).GetValue())) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

int CKdCoverTemplatePage::OnWizardNext() { return Store() ? 0 : -1; }

int CKdCoverTemplatePage::OnWizardBack() { return Store() ? 0 : -1; }
