/*
 * Exercises the channel subscription model, which opens on a kernel and a database and shows the
 * channels in an alphabetical group, in groups by zone and in an ordered list of subscribed ones.
 * Opening already adds missing entries to the database. Subscriptions, titles, offsets, conditions
 * and order change only in the model until Apply writes them to the entries.
 */
#include "dialogs/logic/ChannelSubscription.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/DialogKernel.h"

namespace {

using kd::test::DialogKernel;
using kd::test::SourceId;
using kd::test::U;
using kd::test::W;

using Lines = std::vector<std::string>;

// Zones "Центральные" and "Москва"; "Мульт" is not available and "Чужой" lies
// in no kernel zone. The database subscribes "Первый канал" (+1:00) and
// "СТС"; "Москва 24" has no entry yet.
class ChannelSubscriptionTest : public ::testing::Test {
protected:
    ChannelSubscriptionTest()
    {
        world.Zone(1, "Центральные").Zone(2, "Москва");
        world.Channel(1, 1, "Первый канал").Channel(3, 1, "НТВ").Channel(10, 2, "Москва 24").Channel(12, 1, "СТС");
        world.Channel(22, 1, "Мульт", false).Channel(30, 9, "Чужой");
        // The arguments are the channel, its subscription, its order and its offset in minutes, 0
        // if left out.
        world.Entry(1, true, 0, 60).Conditions().push_back(std::make_unique<CKdCondition>(1, SourceId("AAAA"), 30, 0));
        world.Entry(3, false, 2);
        world.Entry(12, true, 1);
        // Subscribed, but its channel is unavailable, so it appears in no tree and Apply must
        // leave its condition alone.
        world.Entry(22, true, 3).Conditions().push_back(std::make_unique<CKdCondition>(22, SourceId("BBBB"), 0, 1));
        world.Entry(30, false, 4);
    }

    // Turns a channel id into the model's index. The result is dereferenced unchecked, so the id
    // has to be one the model shows.
    std::size_t Row(ChannelSubscription& model, std::uint16_t id) { return *model.FindChannel(id); }

    // Each node as "node: child, child".
    static Lines Tree(const ChannelSubscription& model)
    {
        Lines lines;
        for (const auto& group : model.GetGroups()) {
            std::string line = U(group.title) + ":";
            for (const std::size_t channel : group.channels)
                line += " " + U(model.ItemText(channel)) + ",";
            lines.push_back(line);
        }
        return lines;
    }
    static Lines Subscribed(const ChannelSubscription& model)
    {
        Lines lines;
        // The subscribed list holds channel indexes, the same ones ItemText takes. MoveUp,
        // MoveDown and Drop take positions in this list instead.
        for (const std::size_t channel : model.GetSubscribed())
            lines.push_back(U(model.ItemText(channel)));
        return lines;
    }
    CKdLocale& EntryOf(std::uint16_t id) { return *world.database.FindLocale(id); }

    DialogKernel world;
};

TEST_F(ChannelSubscriptionTest, OpeningGivesNewChannelsAnEntryAndFillsBothTrees)
{
    const ChannelSubscription model(world.kernel, world.database);
    // No title sorts before "Москва 24": it takes order 0 and the first place.
    ASSERT_EQ(world.database.Locales().front()->GetChannel(), 10);
    const CKdLocale& added = EntryOf(10);
    EXPECT_FALSE(added.IsSubscribed());
    EXPECT_EQ(U(added.GetTitle()), "Москва 24");
    EXPECT_EQ(added.GetOrder(), 0);
    // The new entry took order 0, so the entry that had it moved up by one.
    EXPECT_EQ(EntryOf(1).GetOrder(), 1);
    EXPECT_EQ(Tree(model), (Lines {"Все каналы по алфавиту: Москва 24, НТВ, Первый канал [+1:00], СТС [+0:00],",
                                   "Москва: Москва 24,", "Центральные: НТВ, Первый канал [+1:00], СТС [+0:00],"}));
    // A subscribed channel shows its offset even when it is zero, while an unsubscribed one shows
    // its bare title.
    EXPECT_EQ(Subscribed(model), (Lines {"Первый канал [+1:00]", "СТС [+0:00]"}));
}

TEST_F(ChannelSubscriptionTest, SubscribingTwoChannelsWritesTitlesOffsetsOrdersAndConditions)
{
    ChannelSubscription model(world.kernel, world.database);
    model.Subscribe(Row(model, 3));  // through its zone
    model.Subscribe(Row(model, 10)); // through the alphabetical node
    // Unsubscribing also resets the offset, from 60 to 0 in the table below, but keeps the
    // channel's condition.
    model.Unsubscribe(Row(model, 1));
    model.SetParameters(Row(model, 12), W("СТС Love"), 90, {CKdCondition(12, SourceId("CCCC"), 15, 0)});
    EXPECT_EQ(Subscribed(model), (Lines {"Москва 24 [+0:00]", "СТС Love [+1:30]", "НТВ [+0:00]"}));

    // Apply returns the entries that became subscribed. Channel 12 was subscribed before and is
    // not among them, and channel 3 comes before 10 although the list shows them the other way
    // round.
    const std::vector<CKdLocale*> subscribedNow = model.Apply();
    ASSERT_EQ(subscribedNow.size(), 2u);
    EXPECT_EQ(subscribedNow[0]->GetChannel(), 3);
    EXPECT_EQ(subscribedNow[1]->GetChannel(), 10);

    struct Expected {
        std::uint16_t id;
        const char* title;
        std::uint8_t flags;
        std::int32_t minutes;
        std::int32_t order;
        std::size_t conditions;
    };
    // Subscribed channels get their place in the list as order: 10, 12 and 3 become 0, 1 and 2.
    // The user title flag is set for channel 12 alone, whose title now differs from the kernel's
    // "СТС".
    const Expected expected[] = {
        {1, "Первый канал", 0, 0, 1, 1}, // unsubscribed: keeps its order
        {3, "НТВ", CKdLocale::kSubscribed, 0, 2, 0},
        {10, "Москва 24", CKdLocale::kSubscribed, 0, 0, 0},
        {12, "СТС Love", CKdLocale::kSubscribed | CKdLocale::kUserTitle, 90, 1, 1},
        {22, "Мульт", CKdLocale::kSubscribed, 0, 4, 1}, // not shown: left as it was
    };
    for (const Expected& e : expected) {
        const CKdLocale& entry = EntryOf(e.id);
        EXPECT_EQ(U(entry.GetTitle()), e.title) << e.id;
        EXPECT_EQ(entry.GetFlags(), e.flags) << e.id;
        EXPECT_EQ(entry.GetMinutes(), e.minutes) << e.id;
        EXPECT_EQ(entry.GetOrder(), e.order) << e.id;
        EXPECT_EQ(entry.Conditions().size(), e.conditions) << e.id;
    }
    EXPECT_EQ(EntryOf(12).Conditions()[0]->GetExpert(), SourceId("CCCC"));
    EXPECT_EQ(EntryOf(22).Conditions()[0]->GetBlocked(), 1);
}

TEST_F(ChannelSubscriptionTest, AnAliasWithBracketsDoesNotSubscribe)
{
    ChannelSubscription model(world.kernel, world.database);
    // The brackets are part of the title here. They must not be read back as an offset, which
    // would make the channel look subscribed.
    model.SetParameters(Row(model, 3), W("НТВ [+5:00]"), 0, {});
    EXPECT_EQ(U(model.ItemText(Row(model, 3))), "НТВ [+5:00]");
    EXPECT_TRUE(model.Apply().empty());
    EXPECT_FALSE(EntryOf(3).IsSubscribed());
    EXPECT_EQ(EntryOf(3).GetMinutes(), 0);
    EXPECT_EQ(U(EntryOf(3).GetTitle()), "НТВ [+5:00]");
}

TEST_F(ChannelSubscriptionTest, SubscribingKeepsTheOrderTheUserSet)
{
    ChannelSubscription model(world.kernel, world.database);
    model.MoveDown(0);
    EXPECT_EQ(Subscribed(model), (Lines {"СТС [+0:00]", "Первый канал [+1:00]"}));
    // "НТВ" has order 2: after both.
    model.Subscribe(Row(model, 3));
    EXPECT_EQ(Subscribed(model), (Lines {"СТС [+0:00]", "Первый канал [+1:00]", "НТВ [+0:00]"}));
    // This gives "СТС", "НТВ", "Первый канал", so the drop that follows takes row 0 behind the
    // last row.
    model.MoveUp(2);
    model.Drop(0, 2); // "СТС" after "НТВ"
    EXPECT_EQ(Subscribed(model), (Lines {"НТВ [+0:00]", "Первый канал [+1:00]", "СТС [+0:00]"}));
    model.Drop(2, std::nullopt); // onto the node: first
    EXPECT_EQ(Subscribed(model), (Lines {"СТС [+0:00]", "НТВ [+0:00]", "Первый канал [+1:00]"}));
    model.Drop(1, 1); // onto itself: nothing
    model.Apply();
    // Apply numbers the entries by the order reached through the moves, not by the one they were
    // opened with.
    EXPECT_EQ(EntryOf(12).GetOrder(), 0);
    EXPECT_EQ(EntryOf(3).GetOrder(), 1);
    EXPECT_EQ(EntryOf(1).GetOrder(), 2);
}

TEST_F(ChannelSubscriptionTest, FindScansTheAlphabeticalNodeAndFindNextGoesOnAmongSiblings)
{
    ChannelSubscription model(world.kernel, world.database);
    // "Все каналы по алфавиту" is group 0, "Москва" 1, "Центральные" 2.
    using Place = ChannelSubscription::Place;
    // A place is a group and a channel index within it. The text is lower-cased before the search,
    // so "КАН" finds "Первый канал", third in the alphabetical group.
    const auto place = model.Find(W("КАН"));
    ASSERT_TRUE(place);
    EXPECT_EQ(*place, (Place {0, 2})); // "Первый канал [+1:00]"
    EXPECT_EQ(model.GetSearchText(), W("кан"));
    // A search that runs out of matches also clears the stored text, so a further FindNext needs a
    // new Find.
    EXPECT_FALSE(model.FindNext(place)) << "no later match";
    EXPECT_TRUE(model.GetSearchText().empty());

    ASSERT_TRUE(model.Find(W("т")));
    // An index of -1 stands for the group's own node, so the scan starts at its first channel,
    // "НТВ".
    EXPECT_EQ(*model.FindNext(Place {2, -1}), (Place {2, 0})) << "a node scans its channels";
    // "Первый канал" at index 1 has no "т" and is skipped, which leads to "СТС" at index 2.
    EXPECT_EQ(*model.FindNext(Place {2, 0}), (Place {2, 2})) << "siblings of a zone's channel";
    EXPECT_EQ(*model.FindNext(std::nullopt), (Place {0, 1})) << "nothing selected: the alphabetical node";
    EXPECT_FALSE(model.Find(W("Звезда")));
    EXPECT_TRUE(model.GetSearchText().empty());
}

TEST_F(ChannelSubscriptionTest, ButtonsFollowTheSelection)
{
    ChannelSubscription model(world.kernel, world.database);
    using Selection = ChannelSubscription::Selection;
    EXPECT_FALSE(model.ButtonsFor(0, false, std::nullopt).subscribe);
    // Leaves a search text behind, which is what turns the find-next button on below.
    model.Find(W("нтв"));
    const auto node = model.ButtonsFor(0, true, std::nullopt);
    EXPECT_TRUE(node.findNext);
    EXPECT_FALSE(node.subscribe || node.info);

    // Both flags of the selection are set, yet up and down stay off: they serve the list of
    // subscribed channels, asked for with 1 as the first argument.
    const auto free = model.ButtonsFor(0, true, Selection {Row(model, 3), true, true});
    EXPECT_TRUE(free.subscribe);
    EXPECT_FALSE(free.unsubscribe || free.configure || free.up || free.down);
    model.SetParameters(Row(model, 12), W("СТС Love"), 0, {});
    const auto mine = model.ButtonsFor(1, true, Selection {Row(model, 12), true, false});
    EXPECT_TRUE(mine.unsubscribe && mine.configure && mine.up);
    EXPECT_FALSE(mine.down || mine.subscribe);
    // The original title is added only when the user's differs from it; "Первый канал" below gets
    // no such part.
    EXPECT_EQ(U(mine.infoText), "Центральные\nНазвание: СТС Love  Оригинально: СТС");
    EXPECT_EQ(U(model.InfoText(Row(model, 1))), "Центральные\nНазвание: Первый канал");
}

TEST_F(ChannelSubscriptionTest, ClosingWithoutApplyKeepsTheAddedEntriesAndTheConditions)
{
    {
        // The inner scope destroys the model without Apply, so the checks after it see only what
        // opening did to the database.
        ChannelSubscription model(world.kernel, world.database);
        model.Subscribe(Row(model, 3));
    }
    EXPECT_NE(world.database.FindLocale(10), nullptr);
    EXPECT_FALSE(EntryOf(3).IsSubscribed());
    EXPECT_EQ(EntryOf(1).Conditions().size(), 1u);
}

} // namespace
