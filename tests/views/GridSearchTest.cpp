// The grid's search of its rows: the stages the tree's search asks for
// around the focus row, and the search of the current list with its wrap
// questions and notice.

#include <string>
#include <vector>

#include "tests/support/RecordingMessageBox.h"
#include "tests/views/GridFixture.h"
#include "views/logic/TreeGrid.h"

namespace {

using namespace views_test;
using Box = kd::test::RecordingMessageBox::Shown;

class GridSearchTest : public GridFixture {
protected:
    GridSearchTest()
    {
        UseFilters({Filter(CKdFilter::DefaultColumns())});
        // Rows 0, 2 and 4 match.
        const char* titles[] = {"Новости", "Фильм", "Новости", "Сериал", "Новости"};
        // The starts run from 8:00 to 12:00 in the order added, so topics_[i] is the programme in
        // row i, which the checks on a hit rely on.
        for (int i = 0; i < 5; ++i)
            topics_.push_back(Add(Wednesday(), 8 + i, 0, 8 + i, 50, titles[i]));
        grid_.ShowProgrammes(0, Wednesday(), ProgrammeGrid::kDay, nullptr, true, false);
    }

    // The row a search left the focus on, -1 when it found nothing.
    int FindInList(int focus, bool forward, int stage)
    {
        // Sets the focus directly, so each search starts where the case says and not at the hit
        // before it.
        widget_.focusRow = focus;
        // The pattern is in capitals and the titles are not, so a hit also shows that case is
        // ignored with these flags.
        const bool found = grid_.FindInList(W("НОВОСТИ"), false, forward, false, stage);
        return found ? widget_.focusRow : -1;
    }

    std::vector<CKdTopic*> topics_;
    kd::test::RecordingMessageBox messages_;
};

TEST_F(GridSearchTest, TheStagesOfTheTreesSearchAroundTheFocusRow)
{
    struct Case {
        int focus;
        bool forward;
        int stage;
        int expected;
    };
    // Rows ahead start beside the focus and do not wrap: forward from 2 finds 4, from 4 nothing.
    // Without a focus (-1) the search starts at row 0, or at row 4 going backward. The other side
    // holds the rows behind the focus: backward from 1 these are rows 2 to 4, and the hit is 4,
    // not 2, because the search comes up from the end.
    const Case cases[] = {
        {0, true, TreeGrid::kRowsAhead, 2},
        {2, true, TreeGrid::kRowsAhead, 4},
        {4, true, TreeGrid::kRowsAhead, -1},
        {-1, true, TreeGrid::kRowsAhead, 0},
        {0, true, TreeGrid::kRowsOtherSide, -1},
        {3, true, TreeGrid::kRowsOtherSide, 0},
        {1, true, TreeGrid::kRowsOtherSideFromEnd, 0},
        {3, true, TreeGrid::kRowsFromFirst, 0},
        {4, false, TreeGrid::kRowsAhead, 2},
        {0, false, TreeGrid::kRowsAhead, -1},
        {-1, false, TreeGrid::kRowsAhead, 4},
        {0, false, TreeGrid::kRowsOtherSideFromEnd, 4},
        {4, false, TreeGrid::kRowsOtherSideFromEnd, -1},
        {-1, false, TreeGrid::kRowsOtherSide, -1},
        {4, false, TreeGrid::kRowsOtherSide, -1},
        {1, false, TreeGrid::kRowsOtherSide, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindInList(c.focus, c.forward, c.stage), c.expected)
            << c.focus << (c.forward ? " forward " : " backward ") << c.stage;
    // A hit goes to the dossier with what matched, the focus on the title.
    FindInList(0, true, TreeGrid::kRowsAhead);
    EXPECT_EQ(dossier_.shown, topics_[2]);
    EXPECT_EQ(dossier_.hit, topics_[2]);
    EXPECT_EQ(widget_.focusColumn, 6);
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(GridSearchTest, TheListSearchWrapsOnlyWhenTheUserAgrees)
{
    const Box toStart {W("Достигнут конец списка. Искать с начала?"), kMbYesNo | kMbIconQuestion};
    const Box toEnd {W("Достигнуто начало списка. Искать с конца?"), kMbYesNo | kMbIconQuestion};
    const Box nothing {W("Ни одна передача не найдена!"), kMbIconInformation};

    widget_.focusRow = 4;
    // No row after 4 is left, so the search must ask, and a no keeps the focus where it was.
    messages_.QueueAnswer(kIdNo);
    grid_.FindPattern(W("новости"), false, true, false);
    EXPECT_EQ(messages_.Boxes(), (std::vector<Box> {toStart}));
    EXPECT_EQ(widget_.focusRow, 4);
    messages_.Clear();
    messages_.QueueAnswer(kIdYes);
    grid_.FindPattern(W("новости"), false, true, false);
    EXPECT_EQ(widget_.focusRow, 0);

    messages_.Clear();
    messages_.QueueAnswer(kIdYes);
    // Starts from row 0, where the search before left the focus, so going backward there is
    // nothing ahead and the wrap ends on row 4.
    grid_.FindPattern(W("новости"), false, false, false);
    EXPECT_EQ(messages_.Boxes(), (std::vector<Box> {toEnd}));
    EXPECT_EQ(widget_.focusRow, 4);

    messages_.Clear();
    widget_.focusRow = 1;
    messages_.QueueAnswer(kIdYes);
    // Row 1 has rows after it, but none match, so the question comes first; the notice follows
    // only when the search from the start fails too.
    grid_.FindPattern(W("погода"), false, true, false);
    EXPECT_EQ(messages_.Boxes(), (std::vector<Box> {toStart, nothing}));

    // An empty list has nothing to wrap to.
    messages_.Clear();
    grid_.ShowProgrammes(0, AddDays(Wednesday(), 1), ProgrammeGrid::kDay, nullptr, true, false);
    // No answer is queued, as the notice must come without a question before it.
    grid_.FindPattern(W("новости"), false, true, false);
    EXPECT_EQ(messages_.Boxes(), (std::vector<Box> {nothing}));
}

} // namespace
