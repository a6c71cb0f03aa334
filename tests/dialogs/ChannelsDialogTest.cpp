/*
 * Drives the channel subscription dialog over a kernel of zones and channels and a database of
 * per-channel entries. The database is prepared before the dialog is built, the script works on
 * the two trees, and the entries are read back after Run returns. The helpers look tree items up
 * afresh by text or position, because a tree may be rebuilt between two steps and item ids from
 * before would then be stale.
 */
#include "dialogs/CKdChannelsDialog.h"

#include <gtest/gtest.h>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdChannelDialog.h"
#include "dialogs/DialogTexts.h"
#include "tests/dialogs/DesignFolders.h"
#include "tests/dialogs/DialogKernel.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"
#include "ui/WxText.h"

namespace {

using kd::test::DesignFolders;
using kd::test::DialogKernel;
using kd::test::DialogScript;
using kd::test::SourceId;
using kd::test::U;
using kd::test::W;

// Zones "Центральные" and "Москва"; "Первый канал" is subscribed, "Мульт"
// is not available.
class ChannelsDialogTest : public ::testing::Test {
protected:
    ChannelsDialogTest()
    {
        world.Zone(1, "Центральные").Zone(2, "Москва");
        world.Channel(1, 1, "Первый канал").Channel(3, 1, "НТВ").Channel(10, 2, "Москва 24").Channel(12, 1, "СТС");
        world.Channel(22, 1, "Мульт", false);
        // The orders 0, 1 and 2 decide the sequence of subscribed channels, and 60 minutes appear
        // as "[+1:00]". Channel 10 gets no entry here, which leaves one for the dialog to make.
        world.Entry(1, true, 0, 60);
        world.Entry(3, false, 1);
        world.Entry(12, false, 2);
        world.Source("EKRN", "Экран", KD_DATA_PROGRAMS | KD_DATA_ONLINE, {3, 10});
    }

    // The channel's item under the node of that title in the tree of all
    // channels.
    static wxTreeItemId ItemUnder(CKdChannelsDialog& dialog, std::uint16_t channel, const std::string& node)
    {
        // A channel can stand in the tree more than once, under its zone and under the
        // alphabetical node, so the parent's title decides which item is meant.
        CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kAllTree.In(dialog);
        for (const wxTreeItemId& item : dialog.ItemsOf(channel))
            if (U(FromWx(tree.GetItemText(tree.GetItemParent(item)))) == node)
                return item;
        ADD_FAILURE() << "channel " << channel << " is not under " << node;
        return {};
    }
    static void Select(CKdChannelsDialog& dialog, std::uint16_t channel, const std::string& node)
    {
        CKdChannelsDialog::kAllTree.In(dialog).SelectItem(ItemUnder(dialog, channel, node));
    }
    static std::vector<std::string> SubscribedItems(CKdChannelsDialog& dialog)
    {
        CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kSubscribedTree.In(dialog);
        std::vector<std::string> texts;
        // Each level of the walk needs its own cookie, since GetNextChild continues from the state
        // kept there.
        wxTreeItemIdValue nodes, children;
        const wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), nodes);
        if (node.IsOk())
            for (wxTreeItemId item = tree.GetFirstChild(node, children); item.IsOk();
                 item = tree.GetNextChild(node, children))
                texts.push_back(U(FromWx(tree.GetItemText(item))));
        return texts;
    }
    // Positions count from 0 under the first node, which must exist. A position past the end gives
    // an invalid item.
    static wxTreeItemId SubscribedItem(CKdChannelsDialog& dialog, std::size_t position)
    {
        CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kSubscribedTree.In(dialog);
        wxTreeItemIdValue nodes, children;
        const wxTreeItemId node = tree.GetFirstChild(tree.GetRootItem(), nodes);
        wxTreeItemId item = tree.GetFirstChild(node, children);
        for (; position > 0 && item.IsOk(); --position)
            item = tree.GetNextChild(node, children);
        return item;
    }

    DialogKernel world;
};

TEST_F(ChannelsDialogTest, SubscribesThroughAZoneAndTheAlphabeticalNodeAndRenamesThroughTheParameters)
{
    CKdChannelsDialog dialog(world.kernel, world.database, DesignFolders(), nullptr);
    auto& owner = dialog;
    DialogScript script;
    // Each ID_3 subscribes the channel selected just before it, one through its zone and the other
    // through the alphabetical node, so both ways in are covered.
    script.Do("choose НТВ in its zone", [&](wxWindow&) { Select(owner, 3, "Центральные"); })
        .Press("ID_3")
        .Do("choose Москва 24 alphabetically", [&](wxWindow&) { Select(owner, 10, "Все каналы по алфавиту"); })
        .Press("ID_3")
        .Do("both items of НТВ show the offset", [&](wxWindow&) {
            EXPECT_EQ(U(FromWx(CKdChannelsDialog::kAllTree.In(owner).GetItemText(
                          ItemUnder(owner, 3, "Все каналы по алфавиту")))),
                      "НТВ [+0:00]");
            // The selection is still on Москва 24, which is subscribed by now.
            EXPECT_FALSE(CKdChannelsDialog::kSubscribe.In(owner).IsEnabled());
        })
        .Screenshot("channels-all")
        .Do("the subscribed tab", [&](wxWindow&) { owner.SelectTab(1); })
        .Do("the subscribed channels by their entries' orders", [&](wxWindow&) {
            // "Москва 24" got the first order when its entry was made.
            EXPECT_EQ(SubscribedItems(owner),
                      (std::vector<std::string> {"Москва 24 [+0:00]", "Первый канал [+1:00]", "НТВ [+0:00]"}));
            // Position 2 is НТВ, the last of the three. ID_7 moves it up one place, and ID_5 then
            // opens its parameters.
            CKdChannelsDialog::kSubscribedTree.In(owner).SelectItem(SubscribedItem(owner, 2));
        })
        .Press("ID_7")
        .Screenshot("channels-subscribed")
        .Press("ID_5")
        .SetText("ID_1024", "НТВ Мир")
        .SetText("ID_1026", "-30")
        .WaitUntil("the source's description shows",
                   kd::test::AfterDescriptionLoading<CKdChannelDialog>())
        .Screenshot("channel-parameters")
        .Press("wxID_OK")
        .Do("the renamed channel in both trees", [&](wxWindow&) {
            EXPECT_EQ(SubscribedItems(owner),
                      (std::vector<std::string> {"Москва 24 [+0:00]", "НТВ Мир [-0:30]", "Первый канал [+1:00]"}));
            EXPECT_EQ(owner.ItemsOf(3).size(), 2u);
        })
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);

    // Первый канал is not listed because it was subscribed before the dialog opened.
    EXPECT_EQ(dialog.GetSubscribedNow(), (std::vector<std::uint16_t> {3, 10}));
    const CKdLocale& renamed = *world.database.FindLocale(3);
    EXPECT_EQ(U(renamed.GetTitle()), "НТВ Мир");
    EXPECT_EQ(renamed.GetMinutes(), -30);
    // The comparison is exact: a name typed in by the user adds kUserTitle, and no other flag may
    // be set.
    EXPECT_EQ(renamed.GetFlags(), CKdLocale::kSubscribed | CKdLocale::kUserTitle);
    // The orders are renumbered to match the tree: Москва 24 at 0, НТВ at 1, and Первый канал
    // pushed from 0 to 2.
    EXPECT_EQ(renamed.GetOrder(), 1);
    EXPECT_EQ(world.database.FindLocale(10)->GetOrder(), 0);
    EXPECT_EQ(world.database.FindLocale(1)->GetOrder(), 2);
}

TEST_F(ChannelsDialogTest, FindsByPartOfTheNameAndSaysWhenNothingMoreMatches)
{
    CKdChannelsDialog dialog(world.kernel, world.database, DesignFolders(), nullptr);
    auto& owner = dialog;
    DialogScript script;
    // ID_10 asks for the text, and "Канал" matches in spite of its capital letter. Первый канал is
    // the one channel title containing it, so ID_11 finds nothing further.
    script.Do("the subscribed tab", [&](wxWindow&) { owner.SelectTab(1); })
        .Press("ID_10")
        .SetText("ID_1026", "Канал")
        .Press("wxID_OK")
        .Do("the match is selected on the first tab", [&](wxWindow&) {
            // The search began on the second tab, yet its result is shown in the tree of all
            // channels, so the dialog has to change tabs.
            EXPECT_EQ(owner.GetTab(), 0);
            CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kAllTree.In(owner);
            EXPECT_EQ(U(FromWx(tree.GetItemText(tree.GetSelection()))), "Первый канал [+1:00]");
            EXPECT_EQ(CKdChannelsDialog::kInfo.In(owner).GetLabel().utf8_string(),
                      "Центральные\nНазвание: Первый канал");
        })
        .Press("ID_11")
        .ExpectMessage(dialog_texts::kNoChannelFound, kIdOk)
        .Do("the search is over", [&](wxWindow&) {
            EXPECT_FALSE(CKdChannelsDialog::kFindNext.In(owner).IsEnabled());
            EXPECT_TRUE(owner.GetModel().GetSearchText().empty());
        })
        .Press("wxID_CANCEL");
    EXPECT_EQ(script.Run(dialog), wxID_CANCEL);
    EXPECT_EQ(script.GetMessages().at(0).style, 48u);
    EXPECT_NE(world.database.FindLocale(10), nullptr) << "the entry made on opening stays";
    // Cancelling keeps the entry for Москва 24 but leaves the channel unsubscribed.
    EXPECT_FALSE(world.database.FindLocale(10)->IsSubscribed());
}

TEST_F(ChannelsDialogTest, ADropPutsTheChannelAfterTheTargetOrFirstUnderTheNode)
{
    // The flags are set before the dialog is built so that it opens with three subscribed
    // channels: Первый канал, НТВ and СТС, by their orders 0, 1 and 2.
    world.database.FindLocale(3)->SetFlags(CKdLocale::kSubscribed);
    world.database.FindLocale(12)->SetFlags(CKdLocale::kSubscribed);
    CKdChannelsDialog dialog(world.kernel, world.database, DesignFolders(), nullptr);
    auto& owner = dialog;
    // A drag is two events, both sent before the lambda returns: the first names the item picked
    // up, the second the item it is dropped on.
    const auto drag = [&owner](const wxTreeItemId& from, const wxTreeItemId& to) {
        CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kSubscribedTree.In(owner);
        wxTreeEvent begin(wxEVT_TREE_BEGIN_DRAG, &tree, from);
        tree.HandleWindowEvent(begin);
        wxTreeEvent end(wxEVT_TREE_END_DRAG, &tree, to);
        tree.HandleWindowEvent(end);
    };
    // Dropping position 0 on position 2 turns Первый канал, НТВ, СТС into НТВ, СТС, Первый канал.
    // СТС, now at position 1, is dropped onto the node and becomes first. The waits between the
    // steps let the tree be rebuilt, since the next positions are counted in the new sequence.
    DialogScript script;
    script.Do("the subscribed tab", [&](wxWindow&) { owner.SelectTab(1); })
        .Do("Первый канал after СТС", [&](wxWindow&) { drag(SubscribedItem(owner, 0), SubscribedItem(owner, 2)); })
        .WaitUntil("the tree is rebuilt",
                   [&] { return SubscribedItems(owner).size() == 3 && SubscribedItems(owner)[2] == "Первый канал [+1:00]"; })
        .Do("СТС onto the node", [&](wxWindow&) {
            CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kSubscribedTree.In(owner);
            wxTreeItemIdValue cookie;
            drag(SubscribedItem(owner, 1), tree.GetFirstChild(tree.GetRootItem(), cookie));
        })
        .WaitUntil("СТС comes first", [&] { return SubscribedItems(owner)[0] == "СТС [+0:00]"; })
        .Do("the node cannot be dragged", [&](wxWindow&) {
            CKdChannelsTreeCtrl& tree = CKdChannelsDialog::kSubscribedTree.In(owner);
            wxTreeItemIdValue cookie;
            // A refused drag changes nothing, so there is no rebuild to wait for and the list is
            // compared at once.
            drag(tree.GetFirstChild(tree.GetRootItem(), cookie), SubscribedItem(owner, 2));
            EXPECT_EQ(SubscribedItems(owner),
                      (std::vector<std::string> {"СТС [+0:00]", "НТВ [+0:00]", "Первый канал [+1:00]"}));
        })
        .Press("wxID_OK");
    EXPECT_EQ(script.Run(dialog), wxID_OK);
    EXPECT_EQ(world.database.FindLocale(12)->GetOrder(), 0);
    EXPECT_EQ(world.database.FindLocale(3)->GetOrder(), 1);
    EXPECT_EQ(world.database.FindLocale(1)->GetOrder(), 2);
}

} // namespace
