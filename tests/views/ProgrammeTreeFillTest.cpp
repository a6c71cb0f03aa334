// The four programme trees on a database around a year boundary: their
// levels, texts, pictures and values, the order of channels, the week
// grouping, the on-air and archive rules, and their completion after a
// merge with the insert positions and the selection kept.

#include <string>
#include <vector>

#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "tests/views/TreeFixture.h"
#include "views/logic/ProgrammeTreeFill.h"
#include "views/logic/ProgrammeTreeTexts.h"
#include "views/logic/TreeImageLayout.h"

namespace {

using namespace views_test;

// Exercises the tree logic from stored programmes to visible nodes, with an in-memory tree and a
// recording grid standing in for the controls. Tests that fill a tree put channel-days into base_,
// run logic_.OnInitialUpdate() and then Show() with a tab, which builds the nodes. Programmes
// added after that reach the tree through RefreshAfterMerge(), which is handed the touched
// channel-days. Results are read back from tree_ as an indented dump or node by node, from grid_
// as the list requested for the selected node, and from bar_ for the channel and week boxes.
class ProgrammeTreeFillTest : public TreeFixture {};

TEST_F(ProgrammeTreeFillTest, WeekAndDayTexts)
{
    // One day with the text of the week it lies in and its own text.
    struct Case {
        std::time_t day;
        const char* week;
        const char* text;
    };
    const Case cases[] = {
        {DayOf(2024, 3, 11), "11.03 - 17.03.2024", "Понедельник, 11 марта"},
        {DayOf(2024, 3, 17), "11.03 - 17.03.2024", "Воскресенье, 17 марта"},
        {DayOf(2025, 1, 2), "30.12 - 05.01.2025", "Четверг, 2 января"},
        {DayOf(2024, 12, 31), "30.12 - 05.01.2025", "Вторник, 31 декабря"},
    };
    for (const Case& c : cases) {
        // Weeks run Monday to Sunday, so Sunday 17 March still belongs to the week of the 11th.
        // Only the end of the range carries a year, and it is Sunday's: 31.12.2024 and 02.01.2025
        // both give "30.12 - 05.01.2025".
        EXPECT_EQ(U(ProgrammeTreeTexts::FormatWeekRangeText(c.day)), c.week);
        EXPECT_EQ(U(ProgrammeTreeTexts::FormatDayText(c.day)), c.text);
    }
}

TEST_F(ProgrammeTreeFillTest, ByDaysGroupsDaysIntoWeeksAcrossTheYear)
{
    AddWeeks();
    // A channel-day without programmes makes no node.
    base_.Units().push_back(std::make_unique<CKdUnit>(DayOf(2025, 1, 20), 1));
    logic_.OnInitialUpdate();
    Show(Tabs::kByDays);
    // The bare channel-day of 20 January leaves no trace, not even its week "20.01 - 26.01.2025".
    // The week over New Year is one node holding days of both years, in date order.
    EXPECT_EQ(U(tree_.Dump()), "23.12 - 29.12.2024\n"
                               "  Пятница, 27 декабря\n"
                               "    Первый\n"
                               "30.12 - 05.01.2025\n"
                               "  Понедельник, 30 декабря\n"
                               "    Первый\n"
                               "    Культура\n"
                               "    Спорт\n"
                               "  Вторник, 31 декабря\n"
                               "    Первый\n"
                               "    Спорт\n"
                               "  Среда, 1 января\n"
                               "    Культура\n"
                               "06.01 - 12.01.2025\n"
                               "  Вторник, 7 января\n"
                               "    Первый\n"
                               "13.01 - 19.01.2025\n"
                               "  Вторник, 14 января\n"
                               "    Спорт\n");
    // Values and pictures: the week's Monday, the day, the channel id and
    // its logo at 36 plus its kernel position.
    const auto* week = MemoryTree::At(Find({"30.12 - 05.01.2025"}));
    EXPECT_EQ(week->data, Monday30());
    EXPECT_EQ(week->image, TreeImageLayout::kRoot);
    const auto* day = MemoryTree::At(Find({"30.12 - 05.01.2025", "Среда, 1 января"}));
    EXPECT_EQ(day->data, Wednesday1());
    // Day pictures come in pairs, plain and selected, indexed by weekday with Monday as 1:
    // Wednesday is 2 * 3 + 20 = 26 and 27 when selected, Friday 2 * 5 + 20 = 30.
    EXPECT_EQ(day->image, 2 * 3 + 20);
    EXPECT_EQ(day->selectedImage, 2 * 3 + 21);
    EXPECT_EQ(MemoryTree::At(Find({"23.12 - 29.12.2024", "Пятница, 27 декабря"}))->image, 2 * 5 + 20);
    const auto* sport = MemoryTree::At(Find({"30.12 - 05.01.2025", "Вторник, 31 декабря", "Спорт"}));
    EXPECT_EQ(sport->data, 7);
    EXPECT_EQ(sport->image, TreeImageLayout::kFirstLogo + 1);
    // A channel node need not have a logo: here -1 takes the place of an index from kFirstLogo up.
    EXPECT_EQ(MemoryTree::At(Find({"30.12 - 05.01.2025", "Среда, 1 января", "Культура"}))->image, -1);
}

TEST_F(ProgrammeTreeFillTest, ByChannelsPutsWeeksAndDaysUnderEachChannel)
{
    AddWeeks();
    logic_.OnInitialUpdate();
    Show(Tabs::kByChannels);
    EXPECT_EQ(U(tree_.Dump()), "Первый\n"
                               "  23.12 - 29.12.2024\n"
                               "    Пятница, 27 декабря\n"
                               "  30.12 - 05.01.2025\n"
                               "    Понедельник, 30 декабря\n"
                               "    Вторник, 31 декабря\n"
                               "  06.01 - 12.01.2025\n"
                               "    Вторник, 7 января\n"
                               "Культура\n"
                               "  30.12 - 05.01.2025\n"
                               "    Понедельник, 30 декабря\n"
                               "    Среда, 1 января\n"
                               "Спорт\n"
                               "  30.12 - 05.01.2025\n"
                               "    Понедельник, 30 декабря\n"
                               "    Вторник, 31 декабря\n"
                               "  13.01 - 19.01.2025\n"
                               "    Вторник, 14 января\n");
    // The week node carries its Monday, the 13th, although the channel's only day in that week is
    // Tuesday the 14th.
    EXPECT_EQ(MemoryTree::At(Find({"Спорт", "13.01 - 19.01.2025"}))->data, DayOf(2025, 1, 13));
}

TEST_F(ProgrammeTreeFillTest, NowListsTheChannelsOnTheAir)
{
    const std::time_t now = At(Today(), 12, 0);
    // The filled tree takes its look-ahead from the host, while IsOnAir below gets it as an
    // argument. Both must be 60 minutes for the table and the dump to agree.
    host_.ranges.after = 60;
    struct Case {
        std::uint16_t channel;
        const char* title;
        std::time_t start;
        std::time_t finish;
        bool onAir;
    };
    // One programme per channel, each on a channel of its own.
    const Case cases[] = {
        {101, "без конца, через 30 минут", now + 30 * 60, 0, true},
        {102, "без конца, 120:59 назад", now - 7259, 0, true},
        {103, "без конца, 121 минуту назад", now - 121 * 60, 0, false},
        {104, "идёт", now - 600, now + 600, true},
        {105, "окончена", now - 3600, now - 1, false},
        {106, "через 60:59", now + 3659, now + 7200, true},
        {107, "через 61 минуту", now + 61 * 60, now + 7200, false},
    };
    // The limits work on whole minutes: a start 3659 s ahead counts as 60 minutes and is in, 3660
    // s is 61 and out. Without a finish a programme stays on the air for 120 minutes after its
    // start, so 7259 s ago is in and 7260 s is out. With a known finish it is out as soon as that
    // has passed, here by one second.
    for (const Case& c : cases) {
        base_.Locales().push_back(std::make_unique<CKdLocale>(c.channel, W(c.title), 0, true, c.channel));
        CKdTopic* topic = kd::test::AddTopic(base_, Today(), c.start, c.channel, W(c.title));
        topic->SetFinish(c.finish);
        EXPECT_EQ(ProgrammeTreeFill::IsOnAir(*topic, now, 60), c.onAir) << c.title;
    }
    // Excluded programmes are not on the air; yesterday's channel-days count.
    kd::test::AddTopic(base_, Today(), now, 1, W("исключена"))->SetFlags(CKdTopic::kExcluded);
    // Filed under Monday's channel-day but started at 11:59 on Tuesday, so a fill that walked
    // today's channel-days alone would lose Спорт.
    kd::test::AddTopic(base_, Monday30(), now - 60, 7, W("вчерашний день"));
    logic_.OnInitialUpdate();
    Show(Tabs::kNow);
    // Первый is absent because its only programme is excluded. Channels follow the user's order,
    // not the start times: the one starting in 30 minutes stands before the one already running.
    EXPECT_EQ(U(tree_.Dump()), "Сейчас в эфире\n"
                               "  Спорт\n"
                               "  без конца, через 30 минут\n"
                               "  без конца, 120:59 назад\n"
                               "  идёт\n"
                               "  через 60:59\n");
    EXPECT_TRUE(MemoryTree::At(Find({"Сейчас в эфире"}))->expanded);
    EXPECT_EQ(Selected(), "Сейчас в эфире");
}

TEST_F(ProgrammeTreeFillTest, TodayHidesEndedChannelsOnlyWithHideArchive)
{
    Add(Today(), 1, 9, 0, 10, 0);   // ended
    Add(Today(), 7, 11, 0, 13, 0);  // on
    // Without a finish it can't be told to have ended, so Культура stays in both passes. The
    // two-hour limit of the "now" tree does not apply here.
    Add(Today(), 3, 8, 0);          // no finish
    Add(Monday30(), 1, 9, 0, 10, 0); // another day
    logic_.OnInitialUpdate();
    for (const bool hide : {false, true}) {
        // The switch lives in the grid's settings section, so the tree and the grid obey the same
        // value. It is written, then loaded, and only then is the tree filled.
        settings_.SetNumber(NavigationTree::kGridSection, NavigationTree::kHideArchiveName, hide ? 1 : 0);
        logic_.LoadSettings();
        Show(Tabs::kToday);
        EXPECT_EQ(U(tree_.Dump()), std::string("Сегодня в эфире\n") + (hide ? "" : "  Первый\n") + "  Культура\n  Спорт\n")
            << hide;
        // An empty TreeNode stands for the level above the top nodes, so its first child is the
        // root, which carries today's date.
        EXPECT_EQ(tree_.GetData(tree_.GetFirstChild(TreeNode())), Today());
    }
}

TEST_F(ProgrammeTreeFillTest, AMergeAddsNodesWhereTheyBelongAndKeepsTheSelection)
{
    AddWeeks();
    logic_.OnInitialUpdate();
    Show(Tabs::kByDays);
    tree_.Select(Find({"30.12 - 05.01.2025", "Вторник, 31 декабря", "Спорт"}));
    // Both counters are read after Select(), so that only what the merge causes is measured.
    const int selections = tree_.selections;
    const std::size_t requests = grid_.requests.size();

    // A new day inside a week, a new channel on a day, a new week, and a
    // channel the user did not subscribe to.
    const std::time_t thursday = DayOf(2025, 1, 2);
    const std::time_t tuesday21 = DayOf(2025, 1, 21);
    Add(thursday, 7, 9, 0);
    Add(Today(), 3, 7, 0);
    Add(tuesday21, 1, 7, 0);
    Add(thursday, 5, 7, 0);
    // The lookups come after the Add calls, which create these channel-days.
    const std::vector<CKdUnit*> touched {base_.FindUnit(thursday, 7), base_.FindUnit(Today(), 3),
                                         base_.FindUnit(tuesday21, 1), base_.FindUnit(thursday, 5)};
    logic_.RefreshAfterMerge(touched);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(Children({}), (Texts {"23.12 - 29.12.2024", "30.12 - 05.01.2025", "06.01 - 12.01.2025",
                                    "13.01 - 19.01.2025", "20.01 - 26.01.2025"}));
    // Thursday goes after Wednesday 1 January by date, not by day number, which would put it
    // before the 30th.
    EXPECT_EQ(Children({"30.12 - 05.01.2025"}),
              (Texts {"Понедельник, 30 декабря", "Вторник, 31 декабря", "Среда, 1 января", "Четверг, 2 января"}));
    EXPECT_EQ(Children({"30.12 - 05.01.2025", "Вторник, 31 декабря"}), (Texts {"Первый", "Культура", "Спорт"}));
    // Channel 5 was touched on the same day, yet only the subscribed Спорт gets a node.
    EXPECT_EQ(Children({"30.12 - 05.01.2025", "Четверг, 2 января"}), (Texts {"Спорт"}));
    EXPECT_EQ(Children({"20.01 - 26.01.2025"}), (Texts {"Вторник, 21 января"}));
    EXPECT_EQ(MemoryTree::At(Find({"30.12 - 05.01.2025", "Четверг, 2 января"}))->image, 2 * 4 + 20);
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Вторник, 31 декабря / Спорт");
    // The node stayed selected throughout. The merge did not select it afresh, which would have
    // raised the count.
    EXPECT_EQ(tree_.selections, selections);
    // The grid shows the selected node's list again; the week box is refilled.
    ASSERT_EQ(grid_.requests.size(), requests + 1);
    // A channel under a day asks for that channel on that day.
    EXPECT_EQ(LastRequest(), (RecordingTreeGrid::Request {7, Today(), TreeGrid::kDay}));
    EXPECT_EQ(bar_.weekFills, 2);
    EXPECT_TRUE(logic_.IsReady());
}

TEST_F(ProgrammeTreeFillTest, AMergeIntoAnEmptyTreeSelectsItsFirstNode)
{
    logic_.OnInitialUpdate();
    Show(Tabs::kNow);
    // This tree keeps its root when nothing is on the air, so later channels have a parent to go
    // under.
    EXPECT_EQ(U(tree_.Dump()), "Сейчас в эфире\n");
    Add(Today(), 3, 11, 0, 13, 0);
    Add(Today(), 1, 11, 0, 13, 0);
    logic_.RefreshAfterMerge({base_.FindUnit(Today(), 3)});
    // Первый is merged second but must be inserted before Культура, as the user's order wants.
    logic_.RefreshAfterMerge({base_.FindUnit(Today(), 1)});
    EXPECT_EQ(U(tree_.Dump()), "Сейчас в эфире\n  Первый\n  Культура\n");
    EXPECT_EQ(bar_.channels, (std::vector<std::uint16_t> {1, 3}));

    Show(Tabs::kByChannels);
    // The tree was just filled, so the next Show has old nodes to remove as well as nothing to
    // add.
    base_.Units().clear();
    base_.Topics().clear();
    Show(Tabs::kByChannels);
    EXPECT_TRUE(tree_.IsEmpty());
    // With no node to select, the grid is still told to show an empty list, so it doesn't keep the
    // previous one.
    EXPECT_EQ(LastRequest(), (RecordingTreeGrid::Request {0, 0, TreeGrid::kEmpty}));
    Add(Today(), 7, 9, 0);
    logic_.RefreshAfterMerge({base_.FindUnit(Today(), 7)});
    EXPECT_EQ(Selected(), "Спорт");
    // A channel at the top level has no day above it: the request is for a week with day 0.
    EXPECT_EQ(LastRequest(), (RecordingTreeGrid::Request {7, 0, TreeGrid::kWeek}));
}

} // namespace
