/*
 * Drives UpdateWizardFlow the way the update page would, without a real job. Started begins a run,
 * OnLine feeds it text lines or bare steps, and OnEnded reports success or failure; from these the
 * flow derives status text, progress, buttons and whether the wizard may finish. Retry answers the
 * question after a failure. Stop followed by OnStopped handles leaving the page while a job is
 * still running.
 */
#include "options/logic/UpdateWizardFlow.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "options/logic/WizardButtons.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;
using State = UpdateWizardFlow::State;

constexpr unsigned kBack = WizardButtons::kBack;
constexpr unsigned kNext = WizardButtons::kNext;
constexpr unsigned kFinish = WizardButtons::kFinish;

TEST(UpdateWizardFlowTest, TheLinesMoveTheBarOnlyOnceTheCountIsKnown)
{
    struct Case {
        const char* line; // null: a step without a text
        int upper;
        int position;
        const char* status;
    };
    // The rows feed one flow in sequence, so each builds on the one before. Steps and texts before
    // the count leave the bar at 0, and the count itself neither moves the bar nor changes the
    // status. Afterwards a text moves it to 1 and a step without text to 2, while the success line
    // between them changes neither position nor status.
    const Case cases[] = {
        {"Соединяемся с server...", 10, 0, "Соединяемся с server..."}, // step 0 before the count
        {nullptr, 10, 0, "Соединяемся с server..."},
        {"NUM_ENRTIES=7", 10, 0, "Соединяемся с server..."},
        {"Загружаем библиотеку логотипов...", 10, 1, "Загружаем библиотеку логотипов..."},
        {"...библиотека обновлена успешно!", 10, 1, "Загружаем библиотеку логотипов..."}, // never shown
        {nullptr, 10, 2, "Загружаем библиотеку логотипов..."},
    };
    UpdateWizardFlow flow;
    flow.Started();
    for (const Case& c : cases) {
        const std::string line = c.line ? W(c.line) : std::string();
        flow.OnLine(c.line ? &line : nullptr);
        EXPECT_EQ(flow.GetProgress().GetUpper(), c.upper) << (c.line ? c.line : "(none)");
        EXPECT_EQ(flow.GetProgress().GetPosition(), c.position) << (c.line ? c.line : "(none)");
        EXPECT_EQ(flow.GetStatus(), W(c.status));
    }
    // The bar stands at 2, so twenty more steps would take it to 22 without a limit.
    for (int i = 0; i < 20; ++i)
        flow.OnLine(nullptr);
    EXPECT_EQ(flow.GetProgress().GetPosition(), 10); // never past the top
}

TEST(UpdateWizardFlowTest, OnlyBackWhileTheJobRunsAndFinishOnlyAfterAnUpdate)
{
    UpdateWizardFlow flow;
    flow.Started();
    EXPECT_EQ(flow.GetButtons(), kBack);
    EXPECT_FALSE(flow.CanFinish());

    // A version announced while running changes nothing until the end.
    const std::string version = "APP_VERSION=";
    flow.OnLine(&version);
    EXPECT_EQ(flow.GetButtons(), kBack);
    flow.OnEnded(true);
    EXPECT_EQ(flow.GetState(), State::Succeeded);
    EXPECT_TRUE(flow.CanFinish());
    // An empty version still leads to the version page.
    EXPECT_TRUE(flow.HasVersion());
    EXPECT_EQ(flow.GetVersion(), "");
    EXPECT_EQ(flow.GetButtons(), kBack | kNext);
    EXPECT_EQ(flow.GetStatus(), W("Процесс обновления завершён!"));
    // Success fills the bar even though no steps were counted in this run.
    EXPECT_EQ(flow.GetProgress().GetPosition(), flow.GetProgress().GetUpper());

    UpdateWizardFlow plain;
    plain.Started();
    plain.OnEnded(true);
    // Without an announced version there is no further page, so Finish takes the place of Next.
    EXPECT_EQ(plain.GetButtons(), kBack | kFinish);
    // Coming back to the page starts another update: no Finish until it ends.
    plain.Started();
    EXPECT_FALSE(plain.CanFinish());
    EXPECT_EQ(plain.GetButtons(), kBack);
}

TEST(UpdateWizardFlowTest, AFailureOffersARetryAndADeclinedOneCancelsWithoutTheQuestion)
{
    UpdateWizardFlow flow;
    flow.Started();
    const std::string count = "NUM_ENRTIES=2";
    flow.OnLine(&count);
    // Moves the bar off 0, which gives the position check after the retry something to detect.
    flow.OnLine(nullptr);
    flow.OnEnded(false);
    EXPECT_EQ(flow.GetState(), State::Failed);
    EXPECT_FALSE(flow.CanFinish());
    // Accepting the retry puts the flow straight back into the running state with an empty bar,
    // without another call to Started.
    flow.Retry(true);
    EXPECT_TRUE(flow.IsRunning());
    EXPECT_EQ(flow.GetProgress().GetPosition(), 0);
    EXPECT_TRUE(flow.AsksBeforeCancel());

    flow.OnEnded(false);
    // Declining ends in a state of its own, so that cancelling can skip the question that a
    // running job brings up.
    flow.Retry(false);
    EXPECT_EQ(flow.GetState(), State::Declined);
    EXPECT_FALSE(flow.AsksBeforeCancel());
    EXPECT_FALSE(flow.CanFinish());
}

TEST(UpdateWizardFlowTest, LeavingStopsTheJobAndMovesOnceItHasEnded)
{
    for (const WizardLeave leave : {WizardLeave::Back, WizardLeave::Next, WizardLeave::Cancel}) {
        UpdateWizardFlow flow;
        flow.Started();
        // Stop only notes where to go; the move has to wait until OnStopped hands the direction
        // back.
        flow.Stop(leave);
        EXPECT_EQ(flow.GetButtons(), 0u); // nothing to press while it stops
        // The end of a job that finished meanwhile completes nothing of itself.
        flow.OnEnded(true);
        EXPECT_FALSE(flow.CanFinish());
        // The direction is given out once and the state is reset with it, so the second call
        // returns nothing and the page cannot move twice.
        EXPECT_EQ(flow.OnStopped(), std::optional<WizardLeave>(leave));
        EXPECT_EQ(flow.GetState(), State::None);
        EXPECT_EQ(flow.OnStopped(), std::nullopt);
    }
    // Once the job has ended, Stop must not store a direction or undo the success, so Finish stays
    // possible.
    UpdateWizardFlow ended;
    ended.Started();
    ended.OnEnded(true);
    ended.Stop(WizardLeave::Back); // nothing runs: nothing to stop
    EXPECT_EQ(ended.OnStopped(), std::nullopt);
    EXPECT_TRUE(ended.CanFinish());
}

} // namespace
