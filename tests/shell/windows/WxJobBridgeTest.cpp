/*
 * Exercises the bridge that carries messages from job threads to targets on the UI thread. Post
 * leaves a message in the queue and goes on, whereas Send waits until its message is handled or
 * the bridge shuts down. Delivery happens when the test's own thread, which plays the UI thread,
 * runs the pending calls, so a test must run them before it looks at the target. Bridge and target
 * are declared before the registration, which therefore ends first.
 */
#include "shell/windows/WxJobBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/eventfilter.h>

#include "platform/jobs/MessageTarget.h"
#include "tests/platform/jobs/JobThread.h"
#include "tests/shell/windows/PendingCalls.h"
#include "tests/support/WxTestEnvironment.h"

namespace {

using kd::JobMessage;
using kd::ThreadDataCode;
using kd::test::JobThread;
using kd::test::RunPendingCalls;
using kd::test::RunPendingCallsUntil;
using ::testing::ElementsAre;
using ::testing::Each;
using ::testing::IsEmpty;

class RecordingTarget : public kd::MessageTarget {
public:
    void HandleJobMessage(JobMessage& message) override
    {
        // Noted before the throw, so a message whose handler fails still appears among the values.
        values.push_back(message.value);
        threads.push_back(std::this_thread::get_id());
        if (message.value == throwOn)
            throw std::runtime_error("a failing handler");
    }

    std::vector<int> values;
    std::vector<std::thread::id> threads;
    // Matches none of the numbers sent, which start at 0, so by default nothing throws.
    int throwOn = -1;
};

JobMessage Numbered(int value) { return JobMessage::DataValue(ThreadDataCode::DownloadResult, value); }

// Counts the CallAfter calls that wx runs while it lives.
class CallAfterCounter : public wxEventFilter {
public:
    // wx keeps a pointer to the filter, which is why the destructor takes it out again.
    CallAfterCounter() { wxEvtHandler::AddFilter(this); }
    ~CallAfterCounter() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        // This is the event type that wx queues for CallAfter.
        if (event.GetEventType() == wxEVT_ASYNC_METHOD_CALL)
            ++calls;
        // Lets the event go on to its normal handling; any other result would keep the call from
        // running.
        return Event_Skip;
    }

    int calls = 0;
};

TEST(WxJobBridgeTest, PostsAndSendsOfAJobAreHandledInOrderOnTheUiThread)
{
    WxJobBridge bridge;
    RecordingTarget target;
    const kd::TargetRegistration registration = bridge.Register(target);

    JobThread<std::vector<int>> job([&] {
        for (int i = 1; i <= 3; ++i)
            bridge.Post(registration.Id(), Numbered(i));
        JobMessage sent = Numbered(4);
        EXPECT_TRUE(bridge.Send(registration.Id(), sent));
        // Handled by the time Send returns.
        std::vector<int> seen = target.values;
        // Posted after the copy is taken: with a fifth message under way, the UI thread could
        // append to the values while this thread reads them.
        bridge.Post(registration.Id(), Numbered(5));
        return seen;
    });
    // Send needs this thread to run the calls, so waiting for the job without running them would
    // leave both threads stuck. The last post may be handled after the job has ended, hence the
    // second condition.
    ASSERT_TRUE(RunPendingCallsUntil([&] { return job.EndedNow() && target.values.size() == 5; }));

    // The sent message did not overtake the posts: 1, 2 and 3 were handled before 4.
    EXPECT_THAT(job.Result(), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(target.values, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_THAT(target.threads, Each(std::this_thread::get_id()));
}

TEST(WxJobBridgeTest, ABurstOfPostsIsHandledByOneCall)
{
    WxJobBridge bridge;
    RecordingTarget target;
    const kd::TargetRegistration registration = bridge.Register(target);
    const CallAfterCounter counter;

    {
        JobThread<> job([&] {
            for (int i = 0; i < 50; ++i)
                bridge.Post(registration.Id(), Numbered(i));
        });
    }
    // The count of one holds when all fifty posts are queued before the first call runs; a call
    // running in between would empty the queue and let a later post ask for another.
    ASSERT_TRUE(RunPendingCallsUntil([&] { return target.values.size() == 50; }));
    // Runs whatever is left, so that a surplus call would show in the count.
    RunPendingCalls();
    EXPECT_EQ(counter.calls, 1);

    // The next message asks for a call of its own.
    bridge.Post(registration.Id(), Numbered(50));
    ASSERT_TRUE(RunPendingCallsUntil([&] { return target.values.size() == 51; }));
    EXPECT_EQ(counter.calls, 2);
}

TEST(WxJobBridgeTest, TheRestOfTheQueueIsHandledAfterAHandlerFailed)
{
    WxJobBridge bridge;
    RecordingTarget target;
    target.throwOn = 1;
    const kd::TargetRegistration registration = bridge.Register(target);
    for (int i = 1; i <= 3; ++i)
        bridge.Post(registration.Id(), Numbered(i));

    // The exception of message 1 passes through the event loop to the caller; messages 2 and 3
    // must still be handled by a later run.
    EXPECT_THROW(wxTheApp->ProcessPendingEvents(), std::runtime_error);
    ASSERT_TRUE(RunPendingCallsUntil([&] { return target.values.size() == 3; }));
    EXPECT_THAT(target.values, ElementsAre(1, 2, 3));
}

TEST(WxJobBridgeTest, ACallStillQueuedWhenTheBridgeIsGoneDoesNothing)
{
    RecordingTarget target;
    {
        // The inner scope ends the bridge while its call is queued; the target outlives it and
        // would record a wrong delivery.
        WxJobBridge bridge;
        kd::TargetRegistration registration = bridge.Register(target);
        bridge.Post(registration.Id(), Numbered(1));
    }
    RunPendingCalls();
    EXPECT_THAT(target.values, IsEmpty());
}

TEST(WxJobBridgeTest, AfterShutDownNothingIsDelivered)
{
    WxJobBridge bridge;
    RecordingTarget target;
    const kd::TargetRegistration registration = bridge.Register(target);

    // A sender still waiting is released as well.
    JobThread<bool> waiting([&] {
        JobMessage sent = Numbered(1);
        return bridge.Send(registration.Id(), sent);
    });
    // The job may reach Send before or after this. The result is false either way, as no pending
    // calls run in between to deliver the message.
    bridge.ShutDown();
    EXPECT_FALSE(waiting.Result());

    // Once shut down, a post is dropped and a send returns false without waiting, though its
    // target is still registered.
    JobThread<bool> late([&] {
        bridge.Post(registration.Id(), Numbered(2));
        JobMessage sent = Numbered(3);
        return bridge.Send(registration.Id(), sent);
    });
    EXPECT_FALSE(late.Result());
    RunPendingCalls();
    EXPECT_THAT(target.values, IsEmpty());
}

} // namespace
