// The programme grid in the encyclopedia modes, driven by the navigation
// tree on the demo encyclopedia: tabs and columns per mode, a person's films
// on the tab of the person's role, a festival edition's awards with the
// dossier pane following the selected row, a stored place's row selected
// again on its tab or another, and the way back to programmes.

#include <gtest/gtest.h>

#include "encyclopedia/CKdCatalogue.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/views/DemoCatalogue.h"
#include "tests/views/GridFakes.h"
#include "tests/views/MemoryTree.h"
#include "views/logic/CatalogueGridList.h"
#include "views/logic/CatalogueTree.h"
#include "views/logic/ProgrammeGrid.h"

namespace {

using kd::test::U;
using kd::test::W;

// Drives a real tree and a real grid together, with fakes standing in for the widgets, the host
// and the dossier. A selection in widget_ reaches tree_, which hands a list to the grid's
// catalogue mode; the grid then fills its model and informs host_ and dossier_. The tests read the
// results from the fakes and the model.
class CatalogueGridModeTest : public ::testing::Test {
protected:
    CatalogueGridModeTest()
    {
        host_.encyclopedia = &demo_.Get();
        grid_.Attach(&host_, &dossier_);
        // Connected in the constructor body, when every member the callback reaches is already
        // built.
        widget_.onSelectionChanged = [this] { tree_.OnSelChanged(); };
    }

    // The order matters: the host's mode is set first so that BuildTabs prepares the grid for it,
    // and the tree switches last because its new selection already sends a list to the grid.
    void Enter(int mode, const CatalogueTree::Request& request = {})
    {
        host_.viewMode = mode;
        grid_.BuildTabs();
        tree_.SwitchMode(mode, request);
    }

    // The cell pointer is dereferenced unchecked, so assert the row count before calling this.
    std::string Cell(std::size_t row, int column) const { return U(grid_.GetModel().GetCell(row, column)->text); }

    views_test::DemoCatalogue demo_;
    kd::MemorySettingsStore settings_;
    views_test::RecordingGridWidget gridWidget_;
    views_test::RecordingHost host_;
    views_test::RecordingDossier dossier_;
    // Members are built in declaration order and this one holds references to gridWidget_ and
    // settings_, so it must stay below them. In the same way tree_ must follow widget_, demo_ and
    // grid_.
    ProgrammeGrid grid_ {gridWidget_, settings_};
    views_test::MemoryTree widget_;
    CatalogueTree tree_ {widget_, demo_.Get(), grid_.GetCatalogueMode()};
};

TEST_F(CatalogueGridModeTest, APersonsFilmsOpenOnTheTabOfTheRole)
{
    // The -1 names no item, so the search text decides what the tree shows.
    Enter(CatalogueTree::kPersons, {-1, W("тарковский")});
    EXPECT_EQ(gridWidget_.tabs.size(), 11u);
    widget_.Select(widget_.GetFirstChild(widget_.FindChildByText(TreeNode(), W("Найденные сценаристы"))));
    EXPECT_EQ(gridWidget_.tab, 4);
    EXPECT_EQ(U(gridWidget_.caption), " Сценарист АНДРЕЙ ТАРКОВСКИЙ");
    ASSERT_EQ(grid_.GetModel().GetRowCount(), 2u);
    EXPECT_EQ(U(grid_.GetModel().GetColumn(2).caption), "Жанр");
    EXPECT_EQ(gridWidget_.focusRow, 0);
    // The dossier shows the row's film.
    const std::uint32_t entry = grid_.GetModel().GetRow(0).itemData;
    // A row carries a position in Titles(), while the dossier is given the film's record id, hence
    // the lookup.
    EXPECT_EQ(dossier_.catalogueItem, static_cast<std::int32_t>(demo_.Get().Indexes().Titles()[entry].RecordId()));
    EXPECT_EQ(U(host_.status), "Показано 2 фильма");

    // The persons' lists sort by year as stored.
    EXPECT_EQ(grid_.GetModel().GetSortColumn(), 4);
    // The cells are compared as text, which agrees with the order of the years while they all have
    // four digits.
    EXPECT_LE(Cell(0, 4), Cell(1, 4));

    // The fake's tab is set by hand before the notification, as a control already shows its new
    // tab when it reports the change.
    gridWidget_.tab = 2;
    grid_.OnTabChanged(2);
    EXPECT_EQ(grid_.GetModel().GetRowCount(), 0u);
    EXPECT_EQ(dossier_.catalogueItem, -1);
}

TEST_F(CatalogueGridModeTest, AFestivalEditionListsItsAwardsAndTheDossierFollows)
{
    Enter(CatalogueTree::kFestivals);
    const TreeNode cannes = widget_.FindChildByText(TreeNode(), W("Канны (Каннский международный кинофестиваль)"));
    widget_.Select(widget_.FindChildByText(cannes, W("1994")));
    EXPECT_EQ(U(grid_.GetModel().GetColumn(2).caption), "Номинация");
    ASSERT_EQ(grid_.GetModel().GetRowCount(), 3u);
    grid_.OnGridFocusChanged(1);
    // The award's number sits on the cell of column 7; the row's own itemData is the title entry.
    const GridCell* award = grid_.GetModel().GetCell(1, 7);
    EXPECT_EQ(dossier_.catalogueAward, static_cast<std::int32_t>(award->itemData));

    // "Номинанты": Burnt by the Sun won the Grand Prix that year.
    gridWidget_.tab = 2;
    grid_.OnTabChanged(2);
    EXPECT_EQ(grid_.GetModel().GetRowCount(), 0u);
}

TEST_F(CatalogueGridModeTest, BackToTheProgrammeTheGridIsTheProgrammesAgain)
{
    Enter(CatalogueTree::kFilms, {-1, W("солярис")});
    EXPECT_TRUE(grid_.InCatalogueMode());
    EXPECT_EQ(grid_.GetModel().GetRowCount(), 1u);
    gridWidget_.SelectRow(0, 3);
    // The width is changed in the model alone; leaving the encyclopedia mode below is what has to
    // store it.
    grid_.GetModel().SetColumnWidth(3, 333);
    // Mode 0 is the programme. The host's mode and BuildTabs are enough to leave the encyclopedia;
    // the tree takes no part.
    host_.viewMode = 0;
    grid_.BuildTabs();
    EXPECT_FALSE(grid_.InCatalogueMode());
    EXPECT_EQ(grid_.GetModel().GetRowCount(), 0u);
    // The fallback is 0, so 333 can come only from a stored value.
    EXPECT_EQ(settings_.GetNumber(CatalogueGridList::kSection, "TitleWidth", 0), 333);
}

TEST_F(CatalogueGridModeTest, AStoredPlacesRowIsSelectedOnItsTabOrTheTabIsShownWithIt)
{
    Enter(CatalogueTree::kPersons, {-1, W("тарковский")});
    widget_.Select(widget_.GetFirstChild(widget_.FindChildByText(TreeNode(), W("Найденные сценаристы"))));
    ASSERT_EQ(grid_.GetModel().GetRowCount(), 2u);
    // This is the same object that tree_ fills, so the reference stays good across the later
    // Enter.
    CatalogueGridMode& rows = grid_.GetCatalogueMode();
    const std::uint32_t second = grid_.GetModel().GetRow(1).itemData;
    const std::uint32_t film = demo_.Get().Indexes().Titles()[second].RecordId();

    // Tab 4 is already shown for this person, so the row is found in the present list.
    rows.SelectCatalogueRow(4, second);
    EXPECT_EQ(gridWidget_.focusRow, 1);
    EXPECT_EQ(dossier_.catalogueItem, static_cast<std::int32_t>(film));
    EXPECT_EQ(rows.ShownTitleEntry(film), static_cast<std::int32_t>(second)) << "the focus row's entry";

    rows.SelectCatalogueRow(0, second); // "Все фильмы": refilled with the row
    EXPECT_EQ(gridWidget_.tab, 0);
    // Guards the cast below: a focus row of -1 would become a huge index.
    ASSERT_GE(gridWidget_.focusRow, 0);
    // The refilled list may place the film at another position, so the row is checked by its entry
    // and not by its number.
    EXPECT_EQ(grid_.GetModel().GetRow(static_cast<std::size_t>(gridWidget_.focusRow)).itemData, second);
    rows.SelectCatalogueRow(99, second); // no such tab: the first
    EXPECT_EQ(gridWidget_.tab, 0);

    Enter(CatalogueTree::kFestivals);
    const TreeNode cannes = widget_.FindChildByText(TreeNode(), W("Канны (Каннский международный кинофестиваль)"));
    widget_.Select(widget_.FindChildByText(cannes, W("1994")));
    ASSERT_EQ(grid_.GetModel().GetRowCount(), 3u);
    const auto award = static_cast<std::uint32_t>(grid_.GetModel().GetCell(2, 7)->itemData);
    const std::uint32_t entry = grid_.GetModel().GetRow(2).itemData;
    rows.SelectAwardRow(0, entry, award, true);
    EXPECT_EQ(gridWidget_.focusRow, 2);
    EXPECT_EQ(dossier_.catalogueAward, static_cast<std::int32_t>(award));
    // No title entry is given and 1 << 30 matches no listed award, so the focus stays on row 2.
    rows.SelectAwardRow(0, std::nullopt, 1u << 30, true); // an award not listed leaves the row
    EXPECT_EQ(gridWidget_.focusRow, 2);
}

} // namespace
