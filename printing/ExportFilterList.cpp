/*
 * Keeps the filters in memory with one selected line, and selection_ is either -1 or the index of
 * an existing line. Load fills the list from the settings, and the edits that follow change only
 * memory. Apply tests the selected filter against the run's days, saves the list and gives the run
 * its own copy of the filter.
 */
#include "printing/ExportFilterList.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdTopic.h"
#include "platform/text/Cp1251.h"
#include "printing/ExportParams.h"
#include "printing/ExportSelection.h"
#include "printing/PrintTexts.h"
#include "views/logic/DefaultFilters.h"

namespace {

// The title alone marks this filter, so another filter given exactly the same title is locked as
// well.
bool IsAllProgrammes(const CKdFilter& filter) { return filter.GetTitle() == kd::Utf8ToCp1251(print_texts::kAllProgrammes); }

} // namespace

void ExportFilterList::AddDefaultsWhenEmpty(kd::SettingsStore& settings)
{
    // The defaults come back whenever the section is empty, also after the user has removed and
    // saved away every filter.
    if (CKdFilter::CountInRegistry(settings, CKdFilter::kExportSection) == 0)
        CreateDefaultExportFilters(settings);
}

void ExportFilterList::Load(const kd::SettingsStore& settings, int selected)
{
    filters_.clear();
    for (CKdFilter& filter : CKdFilter::LoadListFromRegistry(settings, CKdFilter::kExportSection)) {
        // The position is taken before the filter is moved from, as the title is read from it.
        // Filters with equal titles keep the section's order.
        const std::size_t at = SortedPosition(filter.GetTitle());
        filters_.insert(filters_.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<CKdFilter>(std::move(filter)));
    }
    selection_ = -1;
    // Select still checks the line, so an empty list ends with -1 although 0 is asked for.
    Select(selected < 0 ? 0 : selected);
}

std::size_t ExportFilterList::SortedPosition(const std::string& title) const
{
    // After the equal ones, as a sorted list box puts them.
    const auto found = std::upper_bound(filters_.begin(), filters_.end(), title,
                                        [](const std::string& wanted, const std::unique_ptr<CKdFilter>& filter) {
                                            // With "a", "B", "b" and "c" in the list, the title
                                            // "b" gets position 3.
                                            return kd::CompareNoCase(wanted, filter->GetTitle()) < 0;
                                        });
    return static_cast<std::size_t>(found - filters_.begin());
}

void ExportFilterList::Select(int line)
{
    selection_ = line >= 0 && static_cast<std::size_t>(line) < filters_.size() ? line : -1;
}

bool ExportFilterList::CanEditSelection() const { return selection_ >= 0 && !IsAllProgrammes(At(static_cast<std::size_t>(selection_))); }

void ExportFilterList::Insert(CKdFilter filter)
{
    const int at = selection_ < 0 ? 0 : selection_;
    filters_.insert(filters_.begin() + at, std::make_unique<CKdFilter>(std::move(filter)));
    selection_ = at;
}

void ExportFilterList::ReplaceSelection(CKdFilter filter)
{
    if (selection_ < 0)
        return;
    filters_.erase(filters_.begin() + selection_);
    const std::size_t at = SortedPosition(filter.GetTitle());
    filters_.insert(filters_.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<CKdFilter>(std::move(filter)));
    selection_ = static_cast<int>(at);
}

void ExportFilterList::RemoveSelection()
{
    if (selection_ < 0)
        return;
    filters_.erase(filters_.begin() + selection_);
    Select(selection_ > 0 ? selection_ - 1 : 0);
}

bool ExportFilterList::MatchesAny(const CKdFilter& filter, const ExportParams& params)
{
    if (params.Base == nullptr || params.Kernel == nullptr)
        return false;
    // The run's days and the filter, whatever its parts of the day.
    ExportParams days;
    // PartMode keeps its default of -1 in this record, which is what turns the test for parts of
    // the day off. The filter is copied because the record owns its filter.
    days.Base = params.Base;
    days.Kernel = params.Kernel;
    days.FirstDay = params.FirstDay;
    days.LastDay = params.LastDay;
    days.Filter = std::make_unique<CKdFilter>(filter);
    const ExportSelection selection(days);
    for (const auto& unit : params.Base->Units()) {
        if (!selection.TakesDay(unit->GetDay()))
            continue;
        for (CKdTopic* topic : unit->Topics())
            if (selection.Takes(*topic))
                return true;
    }
    return false;
}

void ExportFilterList::Save(kd::SettingsStore& settings) const
{
    std::vector<CKdFilter> list;
    for (const auto& filter : filters_)
        list.push_back(*filter);
    CKdFilter::SaveListToRegistry(settings, CKdFilter::kExportSection, list);
}

std::optional<PrintChoiceRefusal> ExportFilterList::Apply(ExportParams& params, kd::SettingsStore& settings,
                                                          bool checkProgrammes) const
{
    const CKdFilter* chosen = selection_ >= 0 ? filters_[static_cast<std::size_t>(selection_)].get() : nullptr;
    // The test comes before Save, so a refusal leaves both the settings and the run as they were.
    // Without a selected line there is nothing to test, and the run gets a null filter, which
    // passes every programme.
    if (checkProgrammes && chosen != nullptr && !MatchesAny(*chosen, params))
        return PrintChoiceRefusal {print_texts::kNothingSelected, kListControl};
    Save(settings);
    params.Filter = chosen != nullptr ? std::make_unique<CKdFilter>(*chosen) : nullptr;
    params.FilterIndex = selection_;
    return std::nullopt;
}
