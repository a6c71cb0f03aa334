// The navigation tree's selection on the in-memory tree: what the grid and
// the dates bar get for a node, the carry-over from tab to tab, the path
// kept over an encyclopedia mode, the weekday and channel commands, the
// steps to the next and previous node, and the notifications of a tree
// being emptied, which never reach the grid.

#include <optional>
#include <string>
#include <vector>

#include "tests/views/TreeFixture.h"
#include "views/logic/TreeGridRequest.h"

namespace {

using namespace views_test;
using Request = RecordingTreeGrid::Request;
using Box = TreeGridRequest::ChannelBox;

class NavigationTreeTest : public TreeFixture {
protected:
    NavigationTreeTest()
    {
        AddWeeks();
        logic_.OnInitialUpdate();
    }
};

TEST(TreeGridRequestTest, WhatTheGridShowsForEachTabAndDepth)
{
    using Tabs = ProgrammeTreeTabs;
    const std::time_t today = DayOf(2024, 12, 31);
    const std::time_t monday = DayOf(2024, 12, 30);
    struct Case {
        int tab, depth;
        std::int64_t value, top, parent;
        bool fullWeek;
        TreeGridRequest expected;
    };
    const Case cases[] = {
        {Tabs::kNow, 1, 0, 0, 0, false, {0, 0, TreeGrid::kNow, today, 0, monday, Box::NodeChildren}},
        {Tabs::kNow, 2, 7, 0, 0, false, {7, 0, TreeGrid::kNow, today, 7, monday, Box::Unchanged}},
        {Tabs::kToday, 1, today, today, 0, false, {0, today, TreeGrid::kDay, today, 0, monday, Box::NodeChildren}},
        {Tabs::kToday, 2, 7, today, today, false, {7, today, TreeGrid::kDay, today, 7, monday, Box::Unchanged}},
        {Tabs::kByDays, 1, monday, monday, 0, false, {0, 0, TreeGrid::kDay, 0, 0, monday, Box::Unchanged}},
        {Tabs::kByDays, 1, monday, monday, 0, true, {0, monday, TreeGrid::kWeek, 0, 0, monday, Box::Unchanged}},
        {Tabs::kByDays, 2, today, monday, monday, false, {0, today, TreeGrid::kDay, today, 0, monday, Box::NodeChildren}},
        {Tabs::kByDays, 3, 7, monday, today, true, {7, today, TreeGrid::kDay, today, 7, monday, Box::ParentChildren}},
        {Tabs::kByChannels, 1, 7, 7, 0, false, {7, 0, TreeGrid::kWeek, 0, 7, 0, Box::Unchanged}},
        {Tabs::kByChannels, 2, monday, 7, 7, false, {7, monday, TreeGrid::kWeek, monday, 7, 0, Box::Unchanged}},
        {Tabs::kByChannels, 3, today, 7, monday, false, {7, today, TreeGrid::kDay, today, 7, 0, Box::Unchanged}},
        {Tabs::kByDays, 0, 0, 0, 0, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TreeGridRequest::For(c.tab, c.depth, c.value, c.top, c.parent, c.fullWeek, today), c.expected)
            << c.tab << "/" << c.depth;
}

TEST_F(NavigationTreeTest, ASelectedNodeFillsTheGridAndSetsTheDatesBar)
{
    // Opening selects nothing and asks nothing; the week box is filled and
    // the channel box emptied.
    EXPECT_EQ(tree_.GetSelection(), TreeNode());
    EXPECT_TRUE(grid_.requests.empty());
    EXPECT_EQ(bar_.weekFills, 1);
    EXPECT_TRUE(bar_.channels.empty());

    Show(Tabs::kByDays);
    tree_.Select(Find({"30.12 - 05.01.2025", "Вторник, 31 декабря", "Спорт"}));
    EXPECT_EQ(LastRequest(), (Request {7, Today(), TreeGrid::kDay}));
    EXPECT_EQ(bar_.channels, (std::vector<std::uint16_t> {1, 7}));
    EXPECT_EQ(bar_.channel, 7);
    EXPECT_EQ(bar_.week, Monday30());
    EXPECT_EQ(logic_.GetSelectedDay(), Today());
    // Monday, Tuesday and Wednesday of the week have programmes.
    for (int weekday = 1; weekday <= 7; ++weekday)
        EXPECT_EQ(logic_.HasWeekday(weekday), weekday >= 2 && weekday <= 4) << weekday;
    EXPECT_TRUE(logic_.IsSelectedWeekday(3));
    EXPECT_FALSE(logic_.IsSelectedWeekday(2));

    // A week node shows the whole week only with FullWeekInGrid.
    tree_.Select(Find({"06.01 - 12.01.2025"}));
    EXPECT_EQ(LastRequest(), (Request {0, 0, TreeGrid::kDay}));
    settings_.SetNumber(NavigationTree::kGridSection, NavigationTree::kFullWeekInGridName, 1);
    logic_.LoadSettings();
    tree_.Select(Find({"13.01 - 19.01.2025"}));
    EXPECT_EQ(LastRequest(), (Request {0, DayOf(2025, 1, 13), TreeGrid::kWeek}));
    EXPECT_EQ(bar_.week, DayOf(2025, 1, 13));

    // "По каналам" leaves the bar alone.
    const std::vector<std::uint16_t> channels = bar_.channels;
    ShowAt(Tabs::kByChannels, {"Культура", "30.12 - 05.01.2025", "Среда, 1 января"});
    EXPECT_EQ(LastRequest(), (Request {3, Wednesday1(), TreeGrid::kDay}));
    EXPECT_EQ(bar_.channels, channels);
    EXPECT_EQ(bar_.week, DayOf(2025, 1, 13));
}

TEST_F(NavigationTreeTest, TheSelectionIsCarriedFromTabToTab)
{
    struct Case {
        int from;
        std::vector<std::string> path;
        int to;
        const char* expected;
    };
    const Case cases[] = {
        {Tabs::kNow, {"Сейчас в эфире", "Спорт"}, Tabs::kByDays, "30.12 - 05.01.2025 / Вторник, 31 декабря / Спорт"},
        {Tabs::kNow, {"Сейчас в эфире", "Спорт"}, Tabs::kByChannels, "Спорт / 30.12 - 05.01.2025 / Вторник, 31 декабря"},
        {Tabs::kToday, {"Сегодня в эфире"}, Tabs::kByDays, "30.12 - 05.01.2025 / Вторник, 31 декабря"},
        {Tabs::kToday, {"Сегодня в эфире"}, Tabs::kByChannels, "Первый"},
        {Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря", "Культура"}, Tabs::kByChannels,
         "Культура / 30.12 - 05.01.2025 / Понедельник, 30 декабря"},
        {Tabs::kByDays, {"06.01 - 12.01.2025"}, Tabs::kByChannels, "Первый"},
        {Tabs::kByChannels, {"Спорт", "13.01 - 19.01.2025", "Вторник, 14 января"}, Tabs::kByDays,
         "13.01 - 19.01.2025 / Вторник, 14 января / Спорт"},
        {Tabs::kByChannels, {"Культура", "30.12 - 05.01.2025"}, Tabs::kByDays, "30.12 - 05.01.2025"},
        {Tabs::kByChannels, {"Первый"}, Tabs::kByDays, "23.12 - 29.12.2024"},
        {Tabs::kByDays, {"23.12 - 29.12.2024", "Пятница, 27 декабря"}, Tabs::kToday, "Сегодня в эфире"},
        {Tabs::kByChannels, {"Первый", "06.01 - 12.01.2025", "Вторник, 7 января"}, Tabs::kNow, "Сейчас в эфире"},
    };
    for (const Case& c : cases) {
        ShowAt(c.from, c.path);
        const std::size_t requests = grid_.requests.size();
        Show(c.to);
        EXPECT_EQ(Selected(), c.expected) << c.from << " -> " << c.to << " " << c.path.back();
        // One list for the new node; the tree being emptied asked nothing.
        EXPECT_EQ(grid_.requests.size(), requests + 1) << c.expected;
    }
}

TEST_F(NavigationTreeTest, ARebuildFindsWhatIsLeftOfTheSelectedPlace)
{
    // The channel is gone: its day is selected.
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря", "Культура"});
    base_.FindLocale(3)->SetFlags(0);
    logic_.OnChannelsChanged();
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря");
    EXPECT_EQ(tree_.imageListBuilds, 2);

    // A renamed channel is found again by its id.
    ShowAt(Tabs::kByChannels, {"Спорт", "13.01 - 19.01.2025", "Вторник, 14 января"});
    base_.FindLocale(7)->SetTitle(W("Спорт-2"));
    logic_.OnChannelsChanged();
    EXPECT_EQ(Selected(), "Спорт-2 / 13.01 - 19.01.2025 / Вторник, 14 января");
}

TEST_F(NavigationTreeTest, ThePlaceOfAnEncyclopediaVisitIsRestoredOnce)
{
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Среда, 1 января", "Культура"});
    host_.viewMode = 2;
    logic_.SwitchMode(std::nullopt);
    EXPECT_TRUE(tree_.IsEmpty());
    EXPECT_TRUE(tree_.tabs.empty());
    ASSERT_EQ(logic_.GetSavedPath().size(), 3u);
    EXPECT_EQ(U(logic_.GetSavedPath().front()), "Культура");
    // Another encyclopedia mode keeps the place first kept.
    host_.viewMode = 1;
    logic_.SwitchMode(std::nullopt);
    EXPECT_EQ(logic_.GetSavedPath().size(), 3u);

    host_.viewMode = 0;
    logic_.SwitchMode(std::nullopt);
    EXPECT_EQ(tree_.tabs.size(), 4u);
    EXPECT_EQ(tree_.tab, Tabs::kByDays);
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Среда, 1 января / Культура");
    EXPECT_TRUE(logic_.GetSavedPath().empty());
    EXPECT_EQ(tree_.focus, "tabs");

    // A path the tree of the tab shown does not hold: its first node.
    host_.viewMode = 1;
    logic_.SwitchMode(std::nullopt);
    host_.viewMode = 0;
    logic_.SwitchMode(Tabs::kByChannels);
    EXPECT_EQ(tree_.tab, Tabs::kByChannels);
    EXPECT_EQ(Selected(), "Первый");
    EXPECT_TRUE(logic_.GetSavedPath().empty());
}

TEST_F(NavigationTreeTest, WeekdayAndChannelCommandsPickTheNodeOfTheBar)
{
    Show(Tabs::kNow);
    EXPECT_EQ(bar_.week, Monday30());
    // Monday while "Сейчас" is shown: "По дням" and the Monday of the bar's
    // week; with all channels the day node itself.
    logic_.SelectWeekday(2);
    EXPECT_EQ(tree_.tab, Tabs::kByDays);
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря");
    EXPECT_EQ(LastRequest(), (Request {0, Monday30(), TreeGrid::kDay}));

    // The channel box applies to the day.
    bar_.channel = 3;
    logic_.SelectWeekday(-1);
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря / Культура");
    // Saturday has no data: the command is off, and the week's last day is taken.
    EXPECT_FALSE(logic_.HasWeekday(7));
    logic_.SelectWeekday(7);
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Среда, 1 января / Культура");
    // A channel the day lacks leaves the day node.
    logic_.SelectWeekday(3);
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Вторник, 31 декабря");

    // Another week keeps the weekday of the selected day.
    bar_.week = DayOf(2025, 1, 6);
    bar_.channel = 0;
    logic_.SelectWeekday(0);
    EXPECT_EQ(Selected(), "06.01 - 12.01.2025 / Вторник, 7 января");

    // On "Сейчас" the channel is looked up under the root, else the root's
    // last child is taken.
    Show(Tabs::kNow);
    bar_.channel = 7;
    logic_.SelectWeekday(-1);
    EXPECT_EQ(Selected(), "Сейчас в эфире / Спорт");
    Show(Tabs::kNow);
    bar_.channel = 1;
    logic_.SelectWeekday(-1);
    EXPECT_EQ(Selected(), "Сейчас в эфире / Спорт");

    // Turning the dates bar on leaves "По каналам" for "По дням".
    Show(Tabs::kByChannels);
    logic_.SetDatesToolBar(true);
    EXPECT_EQ(tree_.tab, Tabs::kByDays);
    EXPECT_TRUE(logic_.IsDatesToolBarOn());
}

TEST_F(NavigationTreeTest, TodayAndADayAreSelectedOnTheirTabs)
{
    settings_.SetNumber(NavigationTree::kGeneralSection, NavigationTree::kTreeViewModeName, Tabs::kByDays);
    // A tree not yet set up for a database keeps the stored tab.
    NavigationTree(tree_, settings_).SaveTreeMode();
    logic_.OnInitialUpdate();
    EXPECT_EQ(tree_.tab, Tabs::kByDays);
    EXPECT_EQ(tree_.GetSelection(), TreeNode());
    logic_.SelectToday();
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Вторник, 31 декабря");

    Show(Tabs::kNow);
    logic_.SelectDay(Tuesday14(), true);
    EXPECT_EQ(tree_.tab, Tabs::kByDays);
    EXPECT_EQ(Selected(), "13.01 - 19.01.2025 / Вторник, 14 января");
    logic_.SelectDay(0, true);
    EXPECT_EQ(tree_.tab, Tabs::kToday);
    EXPECT_EQ(Selected(), "Сегодня в эфире");

    logic_.OnNow();
    EXPECT_EQ(tree_.tab, Tabs::kNow);
    EXPECT_EQ(Selected(), "Сейчас в эфире");
    logic_.SaveTreeMode();
    EXPECT_EQ(settings_.GetNumber(NavigationTree::kGeneralSection, NavigationTree::kTreeViewModeName, -1), Tabs::kNow);
}

TEST_F(NavigationTreeTest, NextAndPreviousStepAcrossDaysWeeksAndChannels)
{
    struct Case {
        int tab;
        std::vector<std::string> from;
        bool forward;
        const char* expected; // nullptr: no step
    };
    const Case cases[] = {
        {Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря", "Спорт"}, true,
         "30.12 - 05.01.2025 / Вторник, 31 декабря / Первый"},
        {Tabs::kByDays, {"30.12 - 05.01.2025", "Среда, 1 января", "Культура"}, true,
         "06.01 - 12.01.2025 / Вторник, 7 января / Первый"},
        {Tabs::kByDays, {"30.12 - 05.01.2025", "Среда, 1 января"}, true, "06.01 - 12.01.2025 / Вторник, 7 января"},
        {Tabs::kByDays, {"13.01 - 19.01.2025", "Вторник, 14 января", "Спорт"}, true, nullptr},
        {Tabs::kByDays, {"06.01 - 12.01.2025", "Вторник, 7 января", "Первый"}, false,
         "30.12 - 05.01.2025 / Среда, 1 января / Культура"},
        {Tabs::kByDays, {"23.12 - 29.12.2024", "Пятница, 27 декабря", "Первый"}, false, nullptr},
        {Tabs::kByChannels, {"Первый", "06.01 - 12.01.2025", "Вторник, 7 января"}, true,
         "Культура / 30.12 - 05.01.2025 / Понедельник, 30 декабря"},
        {Tabs::kByChannels, {"Спорт", "30.12 - 05.01.2025"}, false, "Культура / 30.12 - 05.01.2025"},
    };
    for (const Case& c : cases) {
        ShowAt(c.tab, c.from);
        const std::string before = Selected();
        const bool moved = c.forward ? logic_.SelectNextItem() : logic_.SelectPreviousItem();
        EXPECT_EQ(moved, c.expected != nullptr) << before;
        EXPECT_EQ(Selected(), c.expected != nullptr ? c.expected : before);
    }
}

TEST_F(NavigationTreeTest, ThePlaceForTheHistoryIsTheSelectedPath)
{
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Вторник, 31 декабря", "Спорт"});
    const NavigationTree::Place place = logic_.GetPlace();
    EXPECT_EQ(place.tab, Tabs::kByDays);
    ASSERT_EQ(place.texts.size(), 3u);
    EXPECT_EQ(U(place.texts[0]), "Спорт");
    EXPECT_EQ(U(place.texts[2]), "30.12 - 05.01.2025");
    EXPECT_EQ(place.values, (std::vector<std::int64_t> {7, Today(), Monday30()}));
}

} // namespace
