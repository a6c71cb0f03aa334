#pragma once
// The view filters, one per tab of the programme grid, as the grid loads
// them: when the settings hold none, the default set is written first. The
// selected tab is remembered as "Views\General" GridViewMode.

#include <vector>

#include "platform/settings/SettingsStore.h"
#include "views/logic/CKdFilter.h"

class ViewFilterList {
public:
    static constexpr std::string_view kSelectionSection = "Views\\General";
    static constexpr std::string_view kSelectionName = "GridViewMode";

    // Reads the filters of "Filters\View", after writing the default set
    // when there are none.
    void Load(kd::SettingsStore& store);

    const std::vector<CKdFilter>& Filters() const { return filters_; }

    // The index of the remembered tab; the first filter when the stored
    // index names none of the filters, -1 when there are no filters.
    int SelectedIndex(const kd::SettingsStore& store) const;

private:
    std::vector<CKdFilter> filters_;
};
