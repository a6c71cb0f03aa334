/*
 * Builds a sorted list of lines that pair a text with a raw template pointer, where a null pointer
 * marks the JTV line. Selecting a line rebuilds the mode list, and applying copies the selection
 * into the run and empties the choice. The pointers refer either to templates held in owned_ or to
 * ones whose owner must outlive the choice.
 */
#include "printing/ExportTemplateChoice.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"
#include "printing/TemplateFolder.h"

ExportTemplateChoice::ExportTemplateChoice(std::vector<CKdExportTemplate*> templates)
{
    for (CKdExportTemplate* shown : templates)
        lines_.push_back({kd::ToUpper(shown->GetFileExt()) + " - " + shown->GetTitle(), shown});
    // The only line with a null pointer; JtvLine and IsJtvSelected recognise it by that, not by
    // its text.
    lines_.push_back({kd::Utf8ToCp1251(print_texts::kJtvTemplate), nullptr});
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const Line& a, const Line& b) { return kd::CompareNoCase(a.text, b.text) < 0; });
}

ExportTemplateChoice ExportTemplateChoice::FromFolder(const std::string& folder)
{
    auto owned = TemplateFolder::Load<CKdExportTemplate>(folder, TemplateFolder::kExportExtension);
    std::vector<CKdExportTemplate*> shown;
    for (const auto& loaded : owned)
        shown.push_back(loaded.get());
    // The lines keep raw pointers to the templates themselves, so moving the vector of owners
    // afterwards leaves them valid.
    ExportTemplateChoice choice(std::move(shown));
    choice.owned_ = std::move(owned);
    return choice;
}

ExportTemplateChoice ExportTemplateChoice::Borrowing(const std::vector<std::unique_ptr<CKdExportTemplate>>& templates)
{
    std::vector<CKdExportTemplate*> shown;
    for (const auto& loaded : templates)
        shown.push_back(loaded.get());
    return ExportTemplateChoice(std::move(shown));
}

int ExportTemplateChoice::JtvLine() const
{
    // Sorting can put the JTV line anywhere, so it is searched for; -1 comes back only once Apply
    // has emptied the lines.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].shown == nullptr)
            return static_cast<int>(i);
    return -1;
}

int ExportTemplateChoice::FindStyleSheet(const std::string& xslPath) const
{
    if (!xslPath.empty())
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].shown != nullptr && kd::EqualsNoCase(lines_[i].shown->GetXslPath(), xslPath))
                return static_cast<int>(i);
    return JtvLine();
}

CKdExportTemplate* ExportTemplateChoice::GetSelectedTemplate() const
{
    return selection_ < 0 ? nullptr : lines_[static_cast<std::size_t>(selection_)].shown;
}

void ExportTemplateChoice::Select(int line, int wantedMode)
{
    // Set before the modes are filled, because IsJtvSelected and GetSelectedTemplate read it.
    selection_ = line >= 0 && static_cast<std::size_t>(line) < lines_.size() ? line : -1;
    modes_.clear();
    if (selection_ >= 0)
        modes_ = IsJtvSelected() ? TemplateModes::Jtv() : TemplateModes::Sorted(*GetSelectedTemplate());
    modeSelection_ = TemplateModes::Line(modes_, wantedMode);
}

std::int32_t ExportTemplateChoice::GetModeId() const
{
    return modeSelection_ < 0 ? 0 : modes_[static_cast<std::size_t>(modeSelection_)].id;
}

std::optional<PrintChoiceRefusal> ExportTemplateChoice::Apply(ExportParams& params)
{
    if (selection_ < 0)
        return PrintChoiceRefusal {print_texts::kNoTemplate, kWizardCombo};
    const CKdExportTemplate* chosen = GetSelectedTemplate();
    params.Template.reset();
    // The owner is found by address. Template stays null for the JTV line and for borrowed
    // templates, as owned_ is empty then.
    for (auto& owned : owned_)
        if (owned.get() == chosen)
            params.Template = std::move(owned);
    owned_.clear();
    params.TemplateIndex = selection_;
    params.TemplateName = lines_[static_cast<std::size_t>(selection_)].text;
    params.ModeIndex = modeSelection_;
    params.ModeCode = GetModeId();
    // Cleared only after the text and mode id were read from them; the lines would otherwise point
    // at templates just released.
    lines_.clear();
    selection_ = -1;
    modes_.clear();
    modeSelection_ = -1;
    return std::nullopt;
}
