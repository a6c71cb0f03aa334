/*
 * Checks the page model that lets the user pick channels for a new database. The model is built
 * from the kernel's channels and the database's entries, and keeps one line per channel; its
 * nodes, the zones and an alphabetical one, hold only indexes into those lines. A subscription
 * made under one node therefore shows under the others too. Nothing in the tests expects the
 * database to change until Apply, which writes its channel list anew.
 */
#include "options/logic/NewDatabaseChannels.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/DialogKernel.h"

namespace {

using kd::test::DialogKernel;
using kd::test::U;
using kd::test::W;
using Lines = std::vector<std::string>;
using Place = NewDatabaseChannels::Place;

// Zone 0 "Аналоговые" sorts before the alphabetical node; "Мульт" is not
// available; "Дальний" has an id beyond 9999. The database names two
// channels, subscribed, by titles of its own.
class NewDatabaseChannelsTest : public ::testing::Test {
protected:
    NewDatabaseChannelsTest()
    {
        world.Zone(1, "Центральные").Zone(0, "Аналоговые");
        world.Channel(1, 1, "Первый канал").Channel(3, 1, "НТВ").Channel(20, 0, "Аналог ТВ");
        world.Channel(22, 1, "Мульт", false).Channel(12000, 1, "Дальний");
        world.Entry(3, true, 5, 0, "НТВ Мир");
        world.Entry(12000, true, 7, 0, "Дальний+");
    }

    // Writes each node as its title followed by the texts of its lines, so that one comparison
    // covers sorting, grouping and the subscription marks.
    static Lines Tree(const NewDatabaseChannels& model)
    {
        Lines lines;
        for (const auto& node : model.GetNodes()) {
            std::string line = U(node.title) + ":";
            for (const std::size_t l : node.lines)
                line += " " + U(model.LineText(l)) + ",";
            lines.push_back(line);
        }
        return lines;
    }
    // Subscribe, Unsubscribe and Toggle take a line index, not a channel id. An unknown id throws,
    // so the test fails here instead of changing a wrong line.
    static std::size_t LineOf(const NewDatabaseChannels& model, std::uint16_t id)
    {
        for (std::size_t i = 0; i < model.GetLines().size(); ++i)
            if (model.GetLines()[i].id == id)
                return i;
        throw std::out_of_range("no line");
    }

    DialogKernel world;
};

TEST_F(NewDatabaseChannelsTest, EveryAvailableChannelIsListedUnderItsZoneAndAlphabetically)
{
    const NewDatabaseChannels model(world.kernel, world.database, false);
    EXPECT_EQ(Tree(model), (Lines {"Аналоговые: Аналог ТВ,",
                                   "Все каналы по алфавиту: Аналог ТВ, Дальний+ [*], НТВ Мир [*], Первый канал,",
                                   "Центральные: Дальний+ [*], НТВ Мир [*], Первый канал,"}));
    EXPECT_TRUE(model.GetNodes()[1].alphabetical);
    EXPECT_FALSE(model.GetNodes()[0].alphabetical);
}

TEST_F(NewDatabaseChannelsTest, FullModeMarksEveryLineAndIsAskedForByThePathInAnyCase)
{
    const NewDatabaseChannels model(world.kernel, world.database, true);
    for (std::size_t i = 0; i < model.GetLines().size(); ++i)
        EXPECT_TRUE(model.LineText(i).ends_with(" [*]")) << U(model.LineText(i));
    // Only the end of the path counts: tvfull.kdm qualifies, full.kdm.bak does not.
    const std::pair<std::string, bool> paths[] = {
        {"/db/Full.KDM", true}, {"/db/tvfull.kdm", true}, {"/db/full.kdm.bak", false}, {"/db/mine.kdm", false}};
    for (const auto& [path, full] : paths)
        EXPECT_EQ(NewDatabaseChannels::IsFullModePath(path), full) << path;
}

TEST_F(NewDatabaseChannelsTest, ASubscriptionUnderAZoneReachesTheNewChannelListInAlphabeticalOrder)
{
    NewDatabaseChannels model(world.kernel, world.database, false);
    model.Subscribe(LineOf(model, 1));
    model.Unsubscribe(LineOf(model, 3));
    model.Toggle(LineOf(model, 20));
    EXPECT_EQ(Tree(model)[1], "Все каналы по алфавиту: Аналог ТВ [*], Дальний+ [*], НТВ Мир, Первый канал [*],");

    // A zone with id 0 before the alphabetical node does not stand in for it.
    model.Apply(world.database);
    Lines entries;
    for (const auto& entry : world.database.Locales())
        entries.push_back(std::to_string(entry->GetChannel()) + " " + U(entry->GetTitle()) + " "
                          + (entry->IsSubscribed() ? "+" : "-") + std::to_string(entry->GetOrder()) + " "
                          + std::to_string(entry->GetMinutes()));
    // Entries follow the alphabetical node and are numbered from 0 in that order. НТВ Мир is no
    // longer subscribed, but it keeps an entry and takes number 2.
    EXPECT_EQ(entries, (Lines {"20 Аналог ТВ +0 0", "12000 Дальний+ +1 0", "3 НТВ Мир -2 0", "1 Первый канал +3 0"}));

    // Made again from scratch when the page is left once more.
    model.Apply(world.database);
    // A second Apply replaces the entries; appending would give 8.
    EXPECT_EQ(world.database.Locales().size(), 4u);
    EXPECT_EQ(world.database.Locales().back()->GetOrder(), 3);
}

TEST_F(NewDatabaseChannelsTest, TheButtonsFollowTheSelectedLine)
{
    NewDatabaseChannels model(world.kernel, world.database, false);
    using B = NewDatabaseChannels::Buttons;
    // The three digits stand for subscribe, unsubscribe and find next, in that order.
    const auto buttons = [&](std::optional<Place> place) {
        const B b = model.ButtonsFor(place);
        return std::to_string(b.subscribe) + std::to_string(b.unsubscribe) + std::to_string(b.findNext);
    };
    EXPECT_EQ(buttons(std::nullopt), "000");
    EXPECT_EQ(buttons(Place {1, -1}), "000");  // a node
    EXPECT_EQ(buttons(Place {1, 0}), "100");   // Аналог ТВ
    EXPECT_EQ(buttons(Place {1, 1}), "010");   // Дальний+ [*]
    // Find leaves a search text behind, which is what enables find next, but only while something
    // is selected.
    model.Find(W("ТВ"));
    EXPECT_EQ(buttons(Place {1, -1}), "001");
    EXPECT_EQ(buttons(std::nullopt), "000");
}

TEST_F(NewDatabaseChannelsTest, FindSearchesTheFirstNodeAndFindNextGoesOnFromTheSelection)
{
    NewDatabaseChannels model(world.kernel, world.database, false);
    // The text is kept in lower case and matched without regard to case, so the capital А also
    // finds the small one in later lines.
    EXPECT_EQ(model.Find(W("А")), (Place {0, 0}));
    EXPECT_EQ(model.GetSearchText(), W("а"));
    // Position -1 is the node itself, so the search begins with its first line. НТВ Мир at
    // position 2 has no "а" and is passed over on the way from 1 to 3.
    EXPECT_EQ(model.FindNext(Place {1, -1}), (Place {1, 0}));
    EXPECT_EQ(model.FindNext(Place {1, 0}), (Place {1, 1}));
    EXPECT_EQ(model.FindNext(Place {1, 1}), (Place {1, 3}));
    // The search ends with the selected node, although Дальний+ in the next one would match, and a
    // miss clears the text.
    EXPECT_EQ(model.FindNext(Place {1, 3}), std::nullopt);
    EXPECT_TRUE(model.GetSearchText().empty());

    EXPECT_EQ(model.Find(W("мир")), std::nullopt);  // not under the first node
    EXPECT_TRUE(model.GetSearchText().empty());
}

} // namespace
