/*
 * Offers the export templates, previews the selected one and picks the page that follows.
 * MakeChoice sets the starting selection, Preview renders from the current one, and TakeChoice
 * moves it into the run's parameters and remembers it for the next run. OnWizardNext then reads
 * those parameters to choose the way on.
 */
#include "printing/windows/CKdExportTemplatePage1.h"

#include <sstream>

#include "printing/ExportOutputPaths.h"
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
    // An index of 0 or more means this run already has a choice, which wins over the remembered
    // one.
    if (params_.TemplateIndex >= 0) {
        choice.Select(params_.TemplateIndex, params_.ModeIndex);
        return choice;
    }
    // A new run starts with the template chosen last.
    const ExportOutputPaths::Template last = ExportOutputPaths::LastTemplate(*services_.settings);
    for (std::size_t line = 0; line < choice.Size(); ++line) {
        if (choice.LineText(line) == last.line) {
            choice.Select(static_cast<int>(line), last.mode);
            return choice;
        }
    }
    // The remembered template is no longer in the list, so the first line is selected with no
    // particular mode (-1).
    choice.Select(0, -1);
    return choice;
}

std::optional<std::string> CKdExportTemplatePage1::Preview(bool& plainText)
{
    CKdExportTemplate* shown = choice_->GetSelectedTemplate();
    if (shown == nullptr)
        return std::nullopt;
    // Generate learns the mode only from the parameters, so it is stored before the choice is
    // confirmed.
    params_.ModeIndex = choice_->GetModeSelection();
    params_.ModeCode = choice_->GetModeId();
    plainText = shown->IsPlainText();
    std::ostringstream text;
    if (!shown->Generate(text, params_, true, nullptr))
        return std::nullopt;
    return std::move(text).str();
}

std::optional<PrintChoiceRefusal> CKdExportTemplatePage1::TakeChoice()
{
    std::optional<PrintChoiceRefusal> refusal = choice_->Apply(params_);
    // A refused choice is not remembered. The name saved here is what MakeChoice compares with the
    // line texts.
    if (!refusal)
        ExportOutputPaths::RememberTemplate(*services_.settings, {params_.TemplateName, params_.ModeIndex});
    return refusal;
}

int CKdExportTemplatePage1::OnWizardNext()
{
    if (!Store())
        return -1;
    // Read only after Store has succeeded, since the template pointer comes from the choice just
    // taken; a null one leads to the folder page.
    return params_.Template ? CKdExportFileNamePage::kId : CKdExportFilePathPage::kId;
}
