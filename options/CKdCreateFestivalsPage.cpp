/*
 * Shows the festivals of the wizard's context as a sorted check list beside the criteria boxes
 * handled by the base. The list and its parallel ids are built once; after that each visit sets
 * the checks from the chosen ids in the context, and leaving writes both the flags and the ids
 * back.
 */
#include "options/CKdCreateFestivalsPage.h"

#include <algorithm>
#include <string>

#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

// False keeps the base from binding the two select buttons: here they act on the festival list,
// not on the criteria boxes.
CKdCreateFestivalsPage::CKdCreateFestivalsPage(CreateWizardContext& context, const NewDatabaseWizardServices& services)
    : CKdCreateCriteriaPage(kId, CriteriaCheckBoxes::Festivals(), false, context, services)
{
}

void CKdCreateFestivalsPage::OnInitDialog()
{
    Control(kSelectAll).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(true); });
    Control(kClearAll).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CheckAll(false); });

    std::vector<std::pair<std::string, std::uint16_t>> items;
    for (const WizardFestival& festival : context_.festivals)
        items.emplace_back(festival.placement.empty() ? festival.fullTitle
                                                      : festival.fullTitle + ", " + festival.placement,
                           festival.id);
    // Text and id are sorted as a pair, so that row i of the list and ids_[i] stay the same
    // festival. Festivals with equal texts keep the order of the context.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return kd::CompareAlphabetical(a.first, b.first) < 0; });
    wxCheckListBox& list = Control(kFestivals);
    for (const auto& [text, id] : items) {
        list.Append(ToWx(text));
        ids_.push_back(id);
    }
}

void CKdCreateFestivalsPage::CheckAll(bool on)
{
    for (unsigned i = 0; i < Control(kFestivals).GetCount(); ++i)
        Control(kFestivals).Check(i, on);
}

bool CKdCreateFestivalsPage::OnSetActive()
{
    CKdCreateCriteriaPage::OnSetActive();
    const auto& chosen = context_.festivalIds;
    // Rows are set both ways, so a check left from an earlier visit goes when its id is no longer
    // among the chosen.
    for (std::size_t i = 0; i < ids_.size(); ++i)
        Control(kFestivals).Check(static_cast<unsigned>(i),
                                  std::find(chosen.begin(), chosen.end(), ids_[i]) != chosen.end());
    return true;
}

bool CKdCreateFestivalsPage::OnKillActive()
{
    if (services_.setBusy)
        services_.setBusy(true);
    StoreBits();
    // The choice is rebuilt from nothing; without the clear, each departure would add the same ids
    // again.
    context_.festivalIds.clear();
    for (std::size_t i = 0; i < ids_.size(); ++i)
        if (Control(kFestivals).IsChecked(static_cast<unsigned>(i)))
            context_.festivalIds.push_back(ids_[i]);
    if (services_.setBusy)
        services_.setBusy(false);
    return true;
}
