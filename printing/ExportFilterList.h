#pragma once
// The list of export filters ("Filters\Export") as the filter dialog of the
// print preview and the filter page of the wizards show it: sorted by title
// without regard to case, a new filter put in at the selected line, an
// edited one sorted in again, one line selected or none. The filter
// "(все передачи)" can be neither changed nor removed. Taking the choice
// checks that the run's days hold a programme the filter passes, stores the
// whole list and moves the selected filter into the run.

#include <memory>
#include <optional>
#include <vector>

#include "printing/PrintChoiceRefusal.h"
#include "views/logic/CKdFilter.h"

namespace kd {
class SettingsStore;
}
struct ExportParams;

class ExportFilterList {
public:
    static constexpr int kListControl = 1042;

    // A section without filters first gets the default export filters.
    static void AddDefaultsWhenEmpty(kd::SettingsStore& settings);

    // The section's filters, sorted; the line at the index selected (the
    // first for -1; none when the index names no line).
    void Load(const kd::SettingsStore& settings, int selected);

    std::size_t Size() const { return filters_.size(); }
    const CKdFilter& At(std::size_t line) const { return *filters_[line]; }
    CKdFilter& At(std::size_t line) { return *filters_[line]; }
    // -1 for none.
    int GetSelection() const { return selection_; }
    void Select(int line);
    // Whether the selected filter may be changed or removed.
    bool CanEditSelection() const;

    // A new filter at the selected line (the top without one), selected.
    void Insert(CKdFilter filter);
    // The selected line's filter replaced and sorted in again, selected.
    void ReplaceSelection(CKdFilter filter);
    // The selected line removed; the line before it (or the first) selected.
    void RemoveSelection();

    // Whether a programme of the run's days that is not excluded passes the
    // filter (categories resolved first when the filter has any).
    static bool MatchesAny(const CKdFilter& filter, const ExportParams& params);
    // With a line selected and no programme passing it (when asked to
    // check), the refusal, and nothing changes. Otherwise the list goes to
    // the section and the run takes the selection (or no filter).
    std::optional<PrintChoiceRefusal> Apply(ExportParams& params, kd::SettingsStore& settings,
                                            bool checkProgrammes = true) const;
    // The whole list into the section, in its order.
    void Save(kd::SettingsStore& settings) const;

private:
    // Where a title goes in the sorted list.
    std::size_t SortedPosition(const std::string& title) const;

    std::vector<std::unique_ptr<CKdFilter>> filters_;
    int selection_ = -1;
};
