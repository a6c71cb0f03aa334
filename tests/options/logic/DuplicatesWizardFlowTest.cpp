/*
 * Walks the state of a search for repeated broadcasts through its calls: Started, then OnText for
 * each message, then OnEnded. Stop may come in between; it records where the user wants to go, and
 * the move is handed out only after OnEnded. The page reads progress, texts and buttons from the
 * flow after each step.
 */
#include "options/logic/DuplicatesWizardFlow.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "options/logic/WizardButtons.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;
using State = DuplicatesWizardFlow::State;

TEST(DuplicatesWizardFlowTest, TheSearchTextsSetTheProgressAndTheCount)
{
    struct Case {
        const char* text;
        int progress;
        const char* count;
    };
    // The rows run on one flow, so their order matters: a text changes its own value and leaves
    // the other as the row before set it. Progress is capped, so 250 shows as 100, and an unknown
    // key changes nothing.
    const Case cases[] = {
        {"PROGRESS=0", 0, ""},         {"SELECTED=1", 0, "Найдено: 1"}, {"PROGRESS=37", 37, "Найдено: 1"},
        {"SELECTED=12", 37, "Найдено: 12"}, {"OTHER=5", 37, "Найдено: 12"}, {"PROGRESS=250", 100, "Найдено: 12"},
        {"PROGRESS=100", 100, "Найдено: 12"},
    };
    DuplicatesWizardFlow flow;
    flow.Started();
    EXPECT_EQ(flow.GetStatus(), W("Состояние процесса..."));
    for (const Case& c : cases) {
        flow.OnText(c.text);
        EXPECT_EQ(flow.GetProgress(), c.progress) << c.text;
        EXPECT_EQ(flow.GetCountText(), W(c.count)) << c.text;
    }
}

TEST(DuplicatesWizardFlowTest, TheEndOffersNextOrFinishesWithNothingFound)
{
    DuplicatesWizardFlow flow;
    flow.Started();
    EXPECT_EQ(flow.GetButtons(), WizardButtons::kBack);
    flow.OnEnded(true);
    EXPECT_EQ(flow.GetState(), State::Ended);
    EXPECT_EQ(flow.GetButtons(), WizardButtons::kBack | WizardButtons::kNext);
    EXPECT_EQ(flow.GetStatus(), W("Процесс поиска повторных трансляций завершён!"));
    EXPECT_FALSE(flow.IsNothingFound());
    EXPECT_TRUE(flow.AsksBeforeCancel());

    // The same flow is started again, so what the first search left must not leak into the second.
    flow.Started();
    flow.OnEnded(false);
    EXPECT_TRUE(flow.IsNothingFound());
    EXPECT_FALSE(flow.AsksBeforeCancel());
    // A new search clears the mark.
    flow.Started();
    EXPECT_FALSE(flow.IsNothingFound());
}

TEST(DuplicatesWizardFlowTest, AStoppedSearchCompletesTheMoveAtItsEndAndLeavesNoMark)
{
    for (const WizardLeave leave : {WizardLeave::Back, WizardLeave::Cancel}) {
        DuplicatesWizardFlow flow;
        flow.Started();
        flow.Stop(leave);
        // Between Stop and OnEnded no button is offered, since the move is already decided but the
        // search has not ended yet.
        EXPECT_EQ(flow.GetButtons(), 0u);
        EXPECT_EQ(flow.TakeStoppedMove(), std::nullopt);
        flow.OnText("SELECTED=3"); // late texts of the stopped search
        EXPECT_EQ(flow.GetCountText(), "");
        flow.OnEnded(false);
        EXPECT_FALSE(flow.IsNothingFound()); // stopped, not empty
        EXPECT_EQ(flow.TakeStoppedMove(), std::optional<WizardLeave>(leave));
        // Taking the move also clears it, so it cannot be carried out twice.
        EXPECT_EQ(flow.TakeStoppedMove(), std::nullopt);
        EXPECT_EQ(flow.GetState(), State::None);
    }
}

} // namespace
