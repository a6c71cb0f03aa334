#include "printing/windows/CKdExportTemplatePage1.h"

#include <sstream>

#include "printing/ExportParams.h"
#include "printing/windows/CKdExportFileNamePage.h"
#include "printing/windows/CKdExportFilePathPage.h"

CKdExportTemplatePage1::CKdExportTemplatePage1(ExportParams& params, const ExportWizardServices& services)
    : CKdTemplateChoicePage(kId,
                            {"Как должна выглядеть сформированная программа?",
                             "Выберите шаблон, который будет использоваться при формировании.", 51},
                            services, services.exportFolder),
      params_(params)
{
}

ExportTemplateChoice CKdExportTemplatePage1::MakeChoice() const
{
    ExportTemplateChoice choice = ExportTemplateChoice::FromFolder(templateFolder_);
    choice.Select(params_.TemplateIndex < 0 ? 0 : params_.TemplateIndex, params_.ModeIndex);
    return choice;
}

std::optional<std::string> CKdExportTemplatePage1::Preview(bool& plainText)
{
    CKdExportTemplate* shown = choice_->GetSelectedTemplate();
    if (shown == nullptr)
        return std::nullopt;
    params_.ModeIndex = choice_->GetModeSelection();
    params_.ModeCode = choice_->GetModeId();
    plainText = shown->IsPlainText();
    std::ostringstream text;
    if (!shown->Generate(text, params_, true, nullptr))
        return std::nullopt;
    return std::move(text).str();
}

std::optional<PrintChoiceRefusal> CKdExportTemplatePage1::TakeChoice() { return choice_->Apply(params_); }

int CKdExportTemplatePage1::OnWizardNext()
{
    if (!Store())
        return -1;
    return params_.Template ? CKdExportFileNamePage::kId : CKdExportFilePathPage::kId;
}
