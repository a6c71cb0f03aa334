#pragma once
// The running program on the demo week with a marked programme about to
// start: what the tests of the alert windows share.

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "core/CKdUpdate.h"
#include "dialogs/CKdAlertDialog.h"
#include "dialogs/CKdTopicsAlertDialog.h"
#include "shell/frame/CKdFrame.h"
#include "tests/shell/frame/ShellFixture.h"

namespace kd::test {

class AlertFixture : public ShellFixture {
protected:
    ~AlertFixture() override
    {
        // The fixture's clock again for the shut-down.
        SetClock([] { return FixtureNow(); });
        if (shell_ && shell_->GetDocument().GetDatabase() != nullptr)
            shell_->GetDocument().SetModified(false);
    }

    CKdBase& Database() { return *shell_->GetDocument().GetDatabase(); }

    // The first programme of a subscribed channel that starts after the
    // moment.
    CKdTopic* FirstStartingAfter(std::time_t moment)
    {
        CKdTopic* first = nullptr;
        for (const auto& topic : Database().Topics()) {
            const CKdLocale* locale = Database().FindLocale(topic->GetChannel());
            if (locale == nullptr || !locale->IsSubscribed() || topic->GetStart() <= moment)
                continue;
            if (first == nullptr || topic->GetStart() < first->GetStart())
                first = topic.get();
        }
        return first;
    }

    // The first programme of the demo week after the fixture's noon, marked
    // to be reminded of; the clock then stands two minutes before it.
    CKdTopic* MarkTheNextProgrammeDueInTwoMinutes()
    {
        CKdTopic* topic = FirstStartingAfter(FixtureNow());
        if (topic == nullptr)
            return nullptr;
        std::vector<CKdTopic*> changed;
        Database().SetMark(topic, 1, changed);
        const std::time_t now = topic->GetStart() - 120;
        SetClock([now] { return now; });
        return topic;
    }

    // New programmes of the programme's day and channel arrive while the
    // reminder is open and wait for it; "Показать" in the reminder brings
    // their window up, which is returned.
    CKdAlertDialog* ShowWithNewProgrammesWaiting(CKdFrame& frame, CKdAlertDialog& reminder, CKdTopic& topic)
    {
        std::vector<std::unique_ptr<CKdUpdate>> updates;
        updates.push_back(std::make_unique<CKdUpdate>(topic.GetDay(), topic.GetChannel()));
        frame.RaiseNewProgramsAlert(updates, {&topic}, &Database());
        EXPECT_EQ(frame.GetOpenAlertWindow(), &reminder);
        wxCommandEvent show(wxEVT_BUTTON, CKdTopicsAlertDialog::kShow.GetId());
        CKdTopicsAlertDialog::kShow.In(reminder).ProcessWindowEvent(show);
        Pump();
        return frame.GetOpenAlertWindow();
    }

};

} // namespace kd::test
