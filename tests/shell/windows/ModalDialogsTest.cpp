// The modal dialogs open inside each other, as a wizard with its cancel
// question open: the innermost is found, and cancelling them all ends every
// loop, the outer one too, which an end out of turn would leave running with
// its dialog gone from the screen.

#include "shell/windows/ModalDialogs.h"

#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include "tests/support/WxTestEnvironment.h"

namespace {

TEST(ModalDialogsTest, CancellingAllEndsTheQuestionAndThenTheDialogItWasAskedIn)
{
    wxDialog outer(nullptr, wxID_ANY, "outer");
    wxDialog question(nullptr, wxID_ANY, "question");
    EXPECT_EQ(ModalDialogs::Innermost(), nullptr);

    wxDialog* innermost = nullptr;
    int answer = 0;
    // The question, once asked, answers nothing that would end the outer
    // dialog: the outer one has to be ended from outside.
    wxTimer cancel;
    cancel.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        innermost = ModalDialogs::Innermost();
        ModalDialogs::CancelAll();
    });
    // The session ends while the question is open.
    outer.CallAfter([&] {
        cancel.StartOnce(50);
        answer = question.ShowModal();
    });
    bool stuck = false;
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        stuck = true;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->Exit();
    });
    watchdog.StartOnce(3000);

    const int result = outer.ShowModal();
    watchdog.Stop();
    EXPECT_EQ(innermost, &question);
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_FALSE(stuck) << "the outer dialog's loop kept running";
    EXPECT_FALSE(outer.IsShown());
    EXPECT_EQ(ModalDialogs::Innermost(), nullptr);
}

} // namespace
