/*
 * Loads the filters from the settings and checks the stored tab number against them, so
 * SelectedIndex gives -1 until Load has run.
 */
#include "views/logic/ViewFilterList.h"

#include "views/logic/DefaultFilters.h"

void ViewFilterList::Load(kd::SettingsStore& store)
{
    if (CKdFilter::CountInRegistry(store, CKdFilter::kViewSection) == 0)
        CreateDefaultViewFilters(store, nullptr, nullptr, nullptr);
    filters_ = CKdFilter::LoadListFromRegistry(store, CKdFilter::kViewSection);
}

int ViewFilterList::SelectedIndex(const kd::SettingsStore& store) const
{
    if (filters_.empty())
        return -1;
    const std::int32_t index = store.GetNumber(kSelectionSection, kSelectionName, 0);
    // With three filters, 2 is kept but 3 and -1 become 0; the empty list has already returned, so
    // 0 is a valid index.
    return index >= 0 && static_cast<std::size_t>(index) < filters_.size() ? index : 0;
}
