/*
 * Loads the folder's print templates, sorts them by title and tracks three linked selections:
 * template, output mode and page format. The mode and page format depend on the template, so
 * changing it resets both. Selections are positions in the sorted list, and the run stores those
 * same positions to restore them later. Applying hands over the chosen template and leaves the
 * choice empty.
 */
#include "printing/PrintTemplateChoice.h"

#include <algorithm>

#include "platform/text/Cp1251.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"
#include "printing/TemplateFolder.h"

namespace {

bool SortsBefore(const std::string& a, const std::string& b) { return kd::CompareNoCase(a, b) < 0; }

} // namespace

PrintTemplateChoice::PrintTemplateChoice(const std::string& folder, const ExportParams& params)
    : templates_(TemplateFolder::Load<CKdPrintTemplate>(folder, TemplateFolder::kPrintExtension))
{
    // Stable, so templates with equal titles keep their load order.
    std::stable_sort(templates_.begin(), templates_.end(), [](const auto& a, const auto& b) {
        return SortsBefore(a->GetTitle(), b->GetTitle());
    });
    if (templates_.empty())
        return;
    // A negative index means the first line, but one past the end selects nothing: with five
    // templates -1 gives 0 and 7 gives -1.
    const int line = params.TemplateIndex < 0 ? 0 : params.TemplateIndex;
    selection_ = static_cast<std::size_t>(line) < templates_.size() ? line : -1;
    FillModes(params.ModeIndex);
    // Without a selected template the count is 0, which makes the page format -1 below.
    const std::size_t layouts = selection_ < 0 ? 0 : At(static_cast<std::size_t>(selection_)).GetLayouts().size();
    const int layout = params.LayoutIndex < 0 ? 0 : params.LayoutIndex;
    layoutSelection_ = static_cast<std::size_t>(layout) < layouts ? layout : -1;
}

void PrintTemplateChoice::Select(int line)
{
    selection_ = line >= 0 && static_cast<std::size_t>(line) < templates_.size() ? line : -1;
    FillModes(0);
    layoutSelection_ = selection_ >= 0 && !At(static_cast<std::size_t>(selection_)).GetLayouts().empty() ? 0 : -1;
}

// Needs selection_ to be set already; without a selection the modes are left empty and the mode at
// -1.
void PrintTemplateChoice::FillModes(int wanted)
{
    modes_.clear();
    modeSelection_ = -1;
    if (selection_ < 0)
        return;
    modes_ = TemplateModes::Sorted(At(static_cast<std::size_t>(selection_)));
    modeSelection_ = TemplateModes::Line(modes_, wanted);
}

std::vector<std::string> PrintTemplateChoice::GetLayoutNames() const
{
    std::vector<std::string> names;
    if (selection_ >= 0)
        for (const CKdPrintLayout& layout : At(static_cast<std::size_t>(selection_)).GetLayouts())
            names.push_back(layout.Name);
    return names;
}

std::optional<PrintChoiceRefusal> PrintTemplateChoice::Apply(ExportParams& params, bool groupByTime)
{
    if (selection_ < 0)
        return PrintChoiceRefusal {print_texts::kNoTemplate, kListControl};
    // Moved out before the list is cleared, which destroys the templates not chosen.
    params.Template = std::move(templates_[static_cast<std::size_t>(selection_)]);
    templates_.clear();
    params.TemplateIndex = selection_;
    params.ModeIndex = modeSelection_;
    // Read from modes_ before it is cleared below; without a mode the code is 0.
    params.ModeCode = modeSelection_ >= 0 ? modes_[static_cast<std::size_t>(modeSelection_)].id : 0;
    params.LayoutIndex = layoutSelection_;
    params.GroupByTime = groupByTime;
    selection_ = -1;
    modes_.clear();
    return std::nullopt;
}
