/*
 * Keeps the offered items beside the check list and pairs the two by index, so the rows have to
 * stay in the order filled.
 */
#include "options/SetupChoiceList.h"

#include "ui/WxText.h"

void SetupChoiceList::Fill(wxCheckListBox& list, std::vector<SetupWizardFlow::Item> items)
{
    items_ = std::move(items);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        list.Append(ToWx(items_[i].text));
        list.Check(static_cast<unsigned>(i), items_[i].checked);
    }
    filled_ = true;
}

std::vector<std::uint8_t> SetupChoiceList::CheckedIds(const wxCheckListBox& list) const
{
    // The checks are read into a copy; the member keeps the state it was filled with.
    std::vector<SetupWizardFlow::Item> items = items_;
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].checked = list.IsChecked(static_cast<unsigned>(i));
    return SetupWizardFlow::CheckedIds(items);
}
