/*
 * Puts a stored history place back into the grid and tree, and tells whether the tree already
 * shows it. The place's entry and award numbers are checked against the open encyclopedia before
 * they reach the grid, and one that does not fit becomes an empty optional. ShowPlace rebuilds the
 * grid's tabs and switches the tree, while SelectPlaceRow only moves the selection, so it needs
 * the grid to be in catalogue mode already. A missing view or encyclopedia is skipped without an
 * error.
 */
#include "shell/frame/ShellPlaceViews.h"

#include <optional>

#include "encyclopedia/CKdCatalogue.h"
#include "shell/frame/KadrumShell.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"
#include "views/logic/CKdHistoryItem.h"

namespace {

// In this view mode a place is identified by its award; in the others its title entry is used.
constexpr std::uint8_t kFestivals = 4;

CatalogueTree::Place TreePlace(const CKdHistoryItem& item)
{
    CatalogueTree::Place place;
    place.tab = item.GetTreeMode();
    place.pattern = item.GetPattern();
    place.texts = item.GetTreeItems();
    place.values.assign(item.GetTreeValues().begin(), item.GetTreeValues().end());
    return place;
}

std::optional<std::uint32_t> TitleEntry(CKdCatalogue& catalogue, const CKdHistoryItem& item)
{
    // Both ends are checked: with 100 titles, 0 to 99 pass, while -1 and 100 give nothing.
    if (item.GetMovie() < 0 || static_cast<std::size_t>(item.GetMovie()) >= catalogue.Indexes().Titles().size())
        return std::nullopt;
    return static_cast<std::uint32_t>(item.GetMovie());
}

std::optional<std::uint32_t> Award(CKdCatalogue& catalogue, const CKdHistoryItem& item)
{
    if (item.GetAward() < 0 || static_cast<std::size_t>(item.GetAward()) >= catalogue.Awards().Count())
        return std::nullopt;
    return static_cast<std::uint32_t>(item.GetAward());
}

} // namespace

bool ShellPlaceViews::MatchesPlace(const CKdHistoryItem& place)
{
    CKdTreeView* tree = shell_.GetViews().GetTreeView();
    const CatalogueTree* catalogue = tree == nullptr ? nullptr : tree->GetLogic().GetCatalogueTree();
    // The tree keeps its encyclopedia state across modes: the mode must be the place's too.
    return catalogue != nullptr && catalogue->GetMode() == place.GetViewMode()
        && catalogue->MatchesHistoryItem(TreePlace(place));
}

void ShellPlaceViews::ShowPlace(const CKdHistoryItem& place)
{
    FrameViews& views = shell_.GetViews();
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    // The tabs are built even with no encyclopedia open; the item is then empty and only the
    // filter applies.
    if (CKdGridView* grid = views.GetGridView()) {
        std::optional<std::uint32_t> item;
        if (catalogue != nullptr)
            item = place.GetViewMode() == kFestivals ? Award(*catalogue, place) : TitleEntry(*catalogue, place);
        grid->GetLogic().BuildTabs(place.GetFilter(), item);
    }
    if (CKdTreeView* tree = views.GetTreeView()) {
        // The request holds only a pointer to this copy, so it must stay a named local that lives
        // until SwitchMode returns.
        const CatalogueTree::Place stored = TreePlace(place);
        CatalogueTree::Request request;
        request.place = &stored;
        tree->SwitchMode(request);
    }
    views.RecalcLayout();
}

void ShellPlaceViews::SelectPlaceRow(const CKdHistoryItem& place)
{
    CKdGridView* grid = shell_.GetViews().GetGridView();
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    if (grid == nullptr || catalogue == nullptr || !grid->GetLogic().InCatalogueMode())
        return;
    CatalogueGridMode& rows = grid->GetLogic().GetCatalogueMode();
    const std::optional<std::uint32_t> entry = TitleEntry(*catalogue, place);
    if (place.GetViewMode() == kFestivals) {
        // A festival row needs a valid award, but the title entry may be empty and is passed on as
        // it is. Outside this mode a missing entry leaves the selection alone.
        if (const std::optional<std::uint32_t> award = Award(*catalogue, place))
            rows.SelectAwardRow(place.GetFilter(), entry, *award, place.GetTreeMode() == 0);
    } else if (entry) {
        rows.SelectCatalogueRow(place.GetFilter(), *entry);
    }
}

void ShellPlaceViews::ApplyBarSettings() { shell_.ApplyBarSettings(); }
