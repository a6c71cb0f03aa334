// The programme search across the tree's days and weeks: the grid's own row
// search first and last, the walk over the nodes with the wrap questions,
// the scope filter, and the programmes it must pass over.

#include <string>
#include <vector>

#include "core/CKdTopic.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/views/TreeFixture.h"
#include "views/logic/CKdFilter.h"

namespace {

using namespace views_test;
using Search = RecordingTreeGrid::Search;
using Searches = std::vector<Search>;
using Box = kd::test::RecordingMessageBox::Shown;

const std::string kToStart = W("Достигнут конец списка. Искать с начала?");
const std::string kToEnd = W("Достигнуто начало списка. Искать с конца?");
const std::string kNothing = W("Ни одна передача не найдена!");

class ProgrammeTreeSearchTest : public TreeFixture {
protected:
    ProgrammeTreeSearchTest()
    {
        AddWeeks();
        // The film only on Friday 27 December; the same title elsewhere on
        // a channel the user did not subscribe to and excluded.
        Add(Friday27(), 1, 21, 0, 23, 0, "Солярис");
        Add(Tuesday7(), 5, 21, 0, 23, 0, "Солярис");
        Add(Tuesday14(), 7, 21, 0, 23, 0, "Солярис")->SetFlags(CKdTopic::kExcluded);
        logic_.OnInitialUpdate();
    }

    bool FindText(const char* pattern, bool forward, const CKdFilter* scope = nullptr)
    {
        grid_.searches.clear();
        return logic_.FindPattern(W(pattern), false, forward, false, scope);
    }

    kd::test::RecordingMessageBox messages_;
};

TEST_F(ProgrammeTreeSearchTest, AHitInTheGridsListEndsTheSearch)
{
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря"});
    grid_.hits = {true};
    EXPECT_TRUE(FindText("Новости", true));
    EXPECT_EQ(grid_.searches, (Searches {{true, TreeGrid::kRowsAhead}}));
    EXPECT_EQ(U(grid_.lastPattern), "Новости");
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря");
}

TEST_F(ProgrammeTreeSearchTest, ForwardTheNextDayWithAHitIsShown)
{
    // From a channel node the search goes on after its day.
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря", "Первый"});
    EXPECT_TRUE(FindText("ФУТБОЛ", true));
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Вторник, 31 декабря");
    EXPECT_EQ(LastRequest(), (RecordingTreeGrid::Request {0, Today(), TreeGrid::kDay}));
    // The grid's focus goes to the first hit of the day's list.
    EXPECT_EQ(grid_.searches, (Searches {{true, TreeGrid::kRowsAhead}, {true, TreeGrid::kRowsFromFirst}}));
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(ProgrammeTreeSearchTest, FromAChannelTheOtherChannelsOfItsDayComeFirst)
{
    // The grid listed Первый only; Культура's film of the same day is found
    // without a question.
    Add(Monday30(), 3, 21, 0, 23, 0, "Сталкер");
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря", "Первый"});
    EXPECT_TRUE(FindText("сталкер", true));
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря");
    EXPECT_EQ(grid_.searches, (Searches {{true, TreeGrid::kRowsAhead}, {true, TreeGrid::kRowsFromFirst}}));
    EXPECT_TRUE(messages_.Boxes().empty());

    // Backward from the last channel of the day as well.
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря", "Спорт"});
    EXPECT_TRUE(FindText("сталкер", false));
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря");
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(ProgrammeTreeSearchTest, AtTheEndTheSearchAsksToStartAgain)
{
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Среда, 1 января"});
    // Declined: nothing more is searched or said, the selection stays.
    messages_.QueueAnswer(kIdNo);
    EXPECT_FALSE(FindText("солярис", true));
    EXPECT_EQ(messages_.Boxes(), (std::vector<Box> {{kToStart, kMbYesNo | kMbIconQuestion}}));
    EXPECT_EQ(grid_.searches.size(), 1u);
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Среда, 1 января");

    messages_.Clear();
    messages_.QueueAnswer(kIdYes);
    EXPECT_TRUE(FindText("солярис", true));
    EXPECT_EQ(Selected(), "23.12 - 29.12.2024 / Пятница, 27 декабря");
    EXPECT_EQ(messages_.Boxes().size(), 1u);
}

TEST_F(ProgrammeTreeSearchTest, NothingAnywhereSearchesTheRestOfTheListAndSaysSo)
{
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря"});
    messages_.QueueAnswer(kIdYes);
    EXPECT_FALSE(FindText("нет такой", true));
    EXPECT_EQ(messages_.Boxes(), (std::vector<Box> {{kToStart, kMbYesNo | kMbIconQuestion}, {kNothing, kMbIconInformation}}));
    EXPECT_EQ(grid_.searches, (Searches {{true, TreeGrid::kRowsAhead}, {true, TreeGrid::kRowsOtherSide}}));
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря");

    // From the first day nothing is asked; a hit before the focus row ends it.
    messages_.Clear();
    ShowAt(Tabs::kByDays, {"23.12 - 29.12.2024", "Пятница, 27 декабря"});
    grid_.hits = {false, true};
    EXPECT_TRUE(FindText("нет такой", true));
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(ProgrammeTreeSearchTest, BackwardShowsTheLastHitOfTheDayFound)
{
    // Programmes of the unsubscribed channel and excluded ones are passed over.
    ShowAt(Tabs::kByDays, {"13.01 - 19.01.2025", "Вторник, 14 января", "Спорт"});
    EXPECT_TRUE(FindText("солярис", false));
    EXPECT_EQ(Selected(), "23.12 - 29.12.2024 / Пятница, 27 декабря");
    EXPECT_EQ(grid_.searches, (Searches {{false, TreeGrid::kRowsAhead}, {false, TreeGrid::kRowsOtherSideFromEnd}}));
    EXPECT_TRUE(messages_.Boxes().empty());

    // Backward from the first day the question is the other one.
    messages_.QueueAnswer(kIdNo);
    EXPECT_FALSE(FindText("нет такой", false));
    EXPECT_EQ(messages_.Boxes(), (std::vector<Box> {{kToEnd, kMbYesNo | kMbIconQuestion}}));
}

TEST_F(ProgrammeTreeSearchTest, AScopeFilterLimitsTheProgrammesAndIsChosenInTheGrid)
{
    CKdFilter sport(W("Спорт"));
    sport.Channels() = {7};
    sport.SetInclude(CKdFilter::List::Channels, true);
    ShowAt(Tabs::kByDays, {"30.12 - 05.01.2025", "Понедельник, 30 декабря"});
    // "Новости" of other channels on Tuesday do not count; Спорт's on
    // Tuesday 14 January do.
    Add(Today(), 7, 22, 0, 23, 0, "Футбол");
    EXPECT_TRUE(FindText("новости", true, &sport));
    EXPECT_EQ(Selected(), "13.01 - 19.01.2025 / Вторник, 14 января");
    EXPECT_EQ(grid_.filterTitles, (std::vector<std::string> {"Спорт first"}));
    EXPECT_TRUE(FindText("новости", false, &sport));
    EXPECT_EQ(Selected(), "30.12 - 05.01.2025 / Понедельник, 30 декабря");
    EXPECT_EQ(grid_.filterTitles.back(), "Спорт last");
}

TEST_F(ProgrammeTreeSearchTest, ByChannelsTheUnitIsAChannelsWeek)
{
    ShowAt(Tabs::kByChannels, {"Спорт", "30.12 - 05.01.2025", "Понедельник, 30 декабря"});
    messages_.QueueAnswer(kIdYes);
    EXPECT_TRUE(FindText("солярис", true));
    EXPECT_EQ(Selected(), "Первый / 23.12 - 29.12.2024");
    EXPECT_EQ(LastRequest(), (RecordingTreeGrid::Request {1, DayOf(2024, 12, 23), TreeGrid::kWeek}));
}

TEST_F(ProgrammeTreeSearchTest, FromTheTreesOfTheMomentTheSearchGoesToTheDays)
{
    Show(Tabs::kNow);
    messages_.QueueAnswer(kIdYes);
    EXPECT_TRUE(FindText("солярис", true));
    EXPECT_EQ(tree_.tab, Tabs::kByDays);
    EXPECT_EQ(Selected(), "23.12 - 29.12.2024 / Пятница, 27 декабря");
}

} // namespace
