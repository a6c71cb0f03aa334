#include "printing/windows/CKdExportTemplatePage1.h"

#include <sstream>

#include <wx/utils.h>

#include "printing/ExportParams.h"
#include "printing/windows/CKdExportFileNamePage.h"
#include "printing/windows/CKdExportFilePathPage.h"
#include "printing/windows/PrintDialogSupport.h"
#include "ui/WxText.h"

CKdExportTemplatePage1::CKdExportTemplatePage1(ExportParams& params, const ExportWizardServices& services)
    : CKdExportWizardPage(kId, {"Как должна выглядеть сформированная программа?",
                                "Выберите шаблон, который будет использоваться при формировании.", 51},
                          WizardButtons::kBack | WizardButtons::kNext),
      params_(params), services_(services)
{
}

void CKdExportTemplatePage1::OnInitDialog()
{
    preview_.emplace(*this, services_.htmlFolders);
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
}

bool CKdExportTemplatePage1::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    wxBusyCursor busy;
    choice_.emplace(ExportTemplateChoice::FromFolder(services_.exportFolder));
    wxChoice& templates = Control(kTemplates);
    templates.Clear();
    for (std::size_t i = 0; i < choice_->Size(); ++i)
        templates.Append(ToWx(choice_->LineText(i)));
    choice_->Select(params_.TemplateIndex < 0 ? 0 : params_.TemplateIndex, params_.ModeIndex);
    templates.SetSelection(choice_->GetSelection());
    ShowModes();
    MakePreview();
    return true;
}

void CKdExportTemplatePage1::ShowModes()
{
    print_dialogs::ShowModes(Control(kModes), choice_->GetModes(), choice_->GetModeSelection());
}

void CKdExportTemplatePage1::MakePreview()
{
    CKdExportTemplate* shown = choice_->GetSelectedTemplate();
    if (shown == nullptr) {
        preview_->Show(std::nullopt, true);
        return;
    }
    params_.ModeIndex = choice_->GetModeSelection();
    params_.ModeCode = choice_->GetModeId();
    std::ostringstream text;
    const bool made = shown->Generate(text, params_, true, nullptr);
    preview_->Show(made ? std::optional<std::string>(std::move(text).str()) : std::nullopt, shown->IsPlainText());
}

bool CKdExportTemplatePage1::Store()
{
    if (const auto refusal = choice_->Apply(params_)) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

int CKdExportTemplatePage1::OnWizardNext()
{
    if (!Store())
        return -1;
    return params_.Template ? CKdExportFileNamePage::kId : CKdExportFilePathPage::kId;
}

int CKdExportTemplatePage1::OnWizardBack() { return Store() ? 0 : -1; }
