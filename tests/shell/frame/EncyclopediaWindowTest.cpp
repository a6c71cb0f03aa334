// The encyclopedia in the running program's tree and grid on the demo
// encyclopedia: a festival's edition browsed to its awards, a person opened
// on a role with the films of that role, a title typed into the tree's
// search box and found with Enter, two places stepped back and forth
// through the history, and a bookmark added, reopened and deleted in the
// bookmarks dialog, each left as a picture.

#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CatalogueFlags.h"
#include "shell/CKdApp.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/CommandIds.h"
#include "ui/TabStrip.h"
#include "views/CKdDossierView.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"
#include "views/NavigationTreeCtrl.h"

namespace {

using kd::test::ShellFixture;
using kd::test::U;
using kd::test::W;

// The tests bring the shell up on the demo database, move to a place in the encyclopedia, and
// compare what the tree, the grid and the dossier then hold. StartProgram comes first in each
// test, because the other helpers reach the views through the frame pointer it sets. The two Show
// helpers do the browsing that several tests share. The reading helpers look at the live views on
// each call, so a test that compares two places must copy titles, path or film before it moves on.
// A paint pass follows each move before anything is read.
class EncyclopediaWindowTest : public ShellFixture {
protected:
    void StartProgram()
    {
        ASSERT_TRUE(Start(DemoDatabase()));
        frame_ = shell_->GetFrame();
        ASSERT_NE(frame_, nullptr);
        // A fixed size gives the pictures of all these tests the same dimensions.
        frame_->SetSize(0, 0, 1280, 1000);
        LetItPaint();
        // The encyclopedia must have loaded with the database: ShowTarkovskyAsWriter uses the
        // catalogue pointer without testing it again.
        ASSERT_NE(shell_->GetApp().GetCatalogue(), nullptr);
    }
    // A reference to the grid's own model, not a copy, so its rows and columns change with the
    // article shown.
    const GridModel& Rows() const { return frame_->GetGridView()->GetLogic().GetModel(); }
    // Copies the texts of column 3 in the grid's row order, as UTF-8 to match the literals of the
    // tests. A grid without rows gives an empty list.
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (std::size_t row = 0; row < Rows().GetRowCount(); ++row)
            titles.push_back(U(Rows().GetCell(row, 3)->text));
        return titles;
    }
    // Paints first so that the picture shows the latest state. Only the existence of the written
    // file is checked, not its content.
    void Picture(const std::string& name)
    {
        LetItPaint();
        EXPECT_TRUE(std::filesystem::exists(kd::test::WriteWindowScreenshot(*frame_, name)));
    }
    CKdTreeView& Tree() const { return *frame_->GetTreeView(); }
    // The texts of the selected node and its ancestors, top first.
    std::vector<std::string> SelectedPath() const
    {
        std::vector<std::string> path;
        // Walks from the selection upwards and puts each text in front of those found before: with
        // the edition selected, the path is first "1994", then the festival followed by "1994". It
        // ends at the first node that is not valid, so no selection gives an empty path.
        for (TreeNode node = Tree().GetSelection(); node.IsOk(); node = Tree().GetParent(node))
            path.insert(path.begin(), U(Tree().GetText(node)));
        return path;
    }
    // The tests take -1 to mean that the dossier shows no film.
    std::int32_t ShownFilm() const { return frame_->GetDossierView()->GetLogic().GetCatalogueItem(); }
    bool Enabled(int command) const { return shell_->GetCommandState(command).enabled; }
    void ShowCannes1994()
    {
        // Opens view mode 4 with -1 in place of an item, so the edition still has to be picked in
        // the tree. ShowTarkovskyAsWriter passes an id instead and needs no such steps.
        shell_->OpenEncyclopedia(4, -1, 0);
        LetItPaint();
        // An empty TreeNode as the parent searches the top level of the tree.
        const TreeNode cannes = Tree().FindChildByText(TreeNode(), W("Канны (Каннский международный кинофестиваль)"));
        ASSERT_TRUE(cannes.IsOk());
        // The festival is expanded before its year is looked up among the children. Selecting the
        // year is what changes the article, not the expanding.
        Tree().Expand(cannes);
        Tree().Select(Tree().FindChildByText(cannes, W("1994")));
        LetItPaint();
    }
    void ShowTarkovskyAsWriter()
    {
        std::vector<std::uint32_t> found;
        // Leaving here when the search fails keeps front() below from being called on an empty
        // list.
        ASSERT_TRUE(shell_->GetApp().GetCatalogue()->FindPersons(W("Тарковский, Андрей"), PersonRole::kSearchMask, &found));
        // The id is unsigned in the catalogue but signed here, where -1 is also a possible
        // argument.
        shell_->OpenEncyclopedia(1, static_cast<std::int32_t>(found.front()), PersonRole::kWriter);
        LetItPaint();
    }

    CKdFrame* frame_ = nullptr;
};

TEST_F(EncyclopediaWindowTest, AFestivalEditionListsItsAwards)
{
    StartProgram();
    ShowCannes1994();
    const std::vector<std::string> titles = Titles();
    EXPECT_EQ(titles.size(), 3u);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "КРИМИНАЛЬНОЕ ЧТИВО"), titles.end());
    // The caption shows that the grid has taken the columns of a festival, not only its films.
    EXPECT_EQ(U(Rows().GetColumn(2).caption), "Номинация");
    Picture("encyclopedia-festival");
}

TEST_F(EncyclopediaWindowTest, APersonOpensOnTheRoleAskedFor)
{
    StartProgram();
    ShowTarkovskyAsWriter();
    CKdTreeView& tree = Tree();
    // The person's node is the selected one; the role it was opened for is the text of the group
    // above it.
    EXPECT_EQ(U(tree.GetText(tree.GetParent(tree.GetSelection()))), "Найденные сценаристы");
    std::vector<std::string> titles = Titles();
    // Sorting keeps the comparison independent of the order in which the grid lists the films.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string> {"АНДРЕЙ РУБЛЁВ", "СОЛЯРИС"}));
    Picture("encyclopedia-person");

    // The search of the persons' mode finds the person under each role.
    EXPECT_TRUE(tree.GetLogic().FindInEncyclopedia(W("Тарков")));
    LetItPaint();
    // The person was opened as a writer only, so a group of directors at the top level can come
    // only from this search.
    EXPECT_TRUE(tree.FindChildByText(TreeNode(), W("Найденные режиссёры")).IsOk());
}

TEST_F(EncyclopediaWindowTest, ATitleTypedIntoTheSearchBoxIsFoundWithEnter)
{
    StartProgram();
    shell_->OpenEncyclopedia(2, -1, 0);
    LetItPaint();
    wxTextCtrl& edit = *Tree().GetSearchEdit();
    EXPECT_FALSE(edit.IsShownOnScreen()) << "the search line belongs to the search tab only";

    // The search tab chosen as the strip tells a choice of the user.
    TabStrip& tabs = *Tree().GetTabs();
    tabs.SetSelection(5);
    // The event is built by hand to carry what a click would: the strip as its source and the
    // index 5, the same as the selection just set. ProcessWindowEvent runs the handlers before it
    // returns.
    wxCommandEvent chosen(EVT_TAB_STRIP_CHANGED, tabs.GetId());
    chosen.SetEventObject(&tabs);
    chosen.SetInt(5);
    tabs.ProcessWindowEvent(chosen);
    LetItPaint();
    ASSERT_TRUE(edit.IsShownOnScreen());
    EXPECT_TRUE(Tree().GetFindButton()->IsShownOnScreen());
    EXPECT_GE(Tree().GetTree()->GetPosition().y, edit.GetPosition().y + edit.GetSize().y) << "the tree below the line";

    // One character is refused and the edit keeps the text.
    kd::test::DialogScript refused;
    // The answer is prepared before the search runs, because the message box holds up OnFind until
    // it is closed.
    refused.ExpectMessage("Необходимо задать образец поиска, длиной не менее два символа!", kIdOk);
    // ChangeValue sets the text without sending a text event, so nothing but OnFind can start a
    // search here.
    edit.ChangeValue("x");
    refused.RunAround([this] { Tree().OnFind(); });
    EXPECT_EQ(refused.GetMessages().size(), 1u);

    // The simulated key goes to the window that has the focus, so the edit must have it before
    // Enter is sent.
    edit.SetFocus();
    edit.ChangeValue(wxString::FromUTF8("соляр"));
    edit.SetInsertionPointEnd();
    LetItPaint();
    wxUIActionSimulator user;
    user.Char(WXK_RETURN);
    LetItPaint();
    // The group of found films is itself selected, not a film below it, hence a path of one text.
    EXPECT_EQ(SelectedPath(), (std::vector<std::string> {"Найденные фильмы"}));
    EXPECT_EQ(Titles(), (std::vector<std::string> {"СОЛЯРИС"}));
    EXPECT_EQ(U(Tree().GetLogic().GetCatalogueSearchText()), "соляр");
    Picture("encyclopedia-search-box");
}

TEST_F(EncyclopediaWindowTest, TwoPlacesBrowsedAreSteppedBackAndForth)
{
    StartProgram();
    ShowCannes1994();
    // Read now, since the next move replaces the film and the titles in the views.
    const std::int32_t festivalFilm = ShownFilm();
    ASSERT_NE(festivalFilm, -1);
    const std::vector<std::string> festivalTitles = Titles();
    ShowTarkovskyAsWriter();
    const std::int32_t writerFilm = ShownFilm();
    ASSERT_NE(writerFilm, -1);
    const std::vector<std::string> writerTitles = Titles();
    // Two moves, two records: opening the festivals' mode before the year was chosen has added
    // none.
    const std::size_t recorded = shell_->GetApp().GetHistory().Size();
    ASSERT_EQ(recorded, 2u) << "one place per article shown";
    EXPECT_FALSE(Enabled(kCmdNextArticle));
    ASSERT_TRUE(Enabled(kCmdPreviousArticle));

    shell_->ExecuteCommand(kCmdPreviousArticle);
    LetItPaint();
    EXPECT_EQ(shell_->GetApp().GetViewMode(), 4);
    // The whole path is compared, so returning to the festival without its edition would fail.
    EXPECT_EQ(SelectedPath(), (std::vector<std::string> {"Канны (Каннский международный кинофестиваль)", "1994"}));
    EXPECT_EQ(Titles(), festivalTitles);
    EXPECT_EQ(ShownFilm(), festivalFilm);
    Picture("encyclopedia-history-back");

    ASSERT_TRUE(Enabled(kCmdNextArticle));
    shell_->ExecuteCommand(kCmdNextArticle);
    LetItPaint();
    EXPECT_EQ(shell_->GetApp().GetViewMode(), 1);
    EXPECT_EQ(SelectedPath().front(), "Найденные сценаристы");
    EXPECT_EQ(Titles(), writerTitles);
    EXPECT_EQ(ShownFilm(), writerFilm);
    EXPECT_EQ(shell_->GetApp().GetHistory().Size(), recorded) << "stepping records nothing";
    EXPECT_FALSE(Enabled(kCmdNextArticle));
    Picture("encyclopedia-history-forward");
}

TEST_F(EncyclopediaWindowTest, ABookmarkAddedIsReopenedFromTheBookmarksDialog)
{
    StartProgram();
    ShowTarkovskyAsWriter();
    const std::int32_t writerFilm = ShownFilm();
    const std::vector<std::string> writerPath = SelectedPath();
    ASSERT_TRUE(Enabled(kCmdAddBookmark));
    kd::test::DialogScript added;
    added.ExpectMessage("Закладка добавлена с список!", kIdOk);
    added.RunAround([this] { shell_->ExecuteCommand(kCmdAddBookmark); });
    EXPECT_EQ(added.GetMessages().size(), 1u);
    // Read from the settings right after the command: the bookmark is stored without waiting for
    // the program to end.
    EXPECT_EQ(settings_.GetNumber("Bookmarks", "NumBookmarks", 0), 1);

    // Moves away first; otherwise the checks after the dialog would pass even if it reopened
    // nothing.
    ShowCannes1994();
    kd::test::DialogScript dialog;
    dialog.Do("the person's node", [](wxWindow& window) {
              auto* tree = wxDynamicCast(window.FindWindow(XRCID("ID_1379")), wxTreeCtrl);
              ASSERT_NE(tree, nullptr);
              wxTreeItemIdValue cookie;
              const wxTreeItemId persons = tree->GetFirstChild(tree->GetRootItem(), cookie);
              ASSERT_TRUE(persons.IsOk());
              EXPECT_EQ(tree->GetItemText(persons).utf8_string(), "Энциклопедия персоналий");
              // The inner level is walked with a cookie of its own, separate from that of the
              // root's children.
              wxTreeItemIdValue inner;
              tree->SelectItem(tree->GetFirstChild(persons, inner));
          })
        .Screenshot("encyclopedia-bookmarks-dialog")
        .Press("ID_1378");
    dialog.RunAround([this] { shell_->ExecuteCommand(kCmdBookmarks); });
    LetItPaint();
    EXPECT_EQ(shell_->GetApp().GetViewMode(), 1);
    EXPECT_EQ(SelectedPath(), writerPath);
    EXPECT_EQ(ShownFilm(), writerFilm);
    // Opening a bookmark does not use it up.
    EXPECT_EQ(settings_.GetNumber("Bookmarks", "NumBookmarks", 0), 1);
    Picture("encyclopedia-bookmark-reopened");

    // Deleted from its film node, the bookmark loses its person node too, and is gone once kept.
    kd::test::DialogScript deleting;
    deleting
        .Do("the film's node",
            [](wxWindow& window) {
                auto* tree = wxDynamicCast(window.FindWindow(XRCID("ID_1379")), wxTreeCtrl);
                ASSERT_NE(tree, nullptr);
                // One bookmark is listed under two groups, persons first and films last, which is
                // why the last child is taken here and the first one above.
                const wxTreeItemId films = tree->GetLastChild(tree->GetRootItem());
                EXPECT_EQ(tree->GetItemText(films).utf8_string(), "Энциклопедия фильмов");
                wxTreeItemIdValue cookie;
                tree->SelectItem(tree->GetFirstChild(films, cookie));
            })
        .Press("ID_1377")
        .ExpectMessage("Закладка будет удалена из списка. Продолжать?", kIdYes)
        .Do("the tree", [](wxWindow& window) {
            auto* tree = wxDynamicCast(window.FindWindow(XRCID("ID_1379")), wxTreeCtrl);
            ASSERT_NE(tree, nullptr);
            // GetChildrenCount counts all levels by default, so 0 means that the group nodes have
            // gone along with the bookmark.
            EXPECT_EQ(tree->GetChildrenCount(tree->GetRootItem()), 0u);
            EXPECT_FALSE(window.FindWindow(XRCID("ID_1378"))->IsEnabled());
        })
        .Press("wxID_OK");
    deleting.RunAround([this] { shell_->ExecuteCommand(kCmdBookmarks); });
    EXPECT_TRUE(shell_->GetApp().GetBookmarks().empty());
    // The fallback is -1, so 0 proves that an empty list was written and not that the entry is
    // absent.
    EXPECT_EQ(settings_.GetNumber("Bookmarks", "NumBookmarks", -1), 0);
}

} // namespace
