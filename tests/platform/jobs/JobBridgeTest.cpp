/*
 * Drives a ManualJobBridge with real job threads and checks what becomes of messages and their
 * payloads. Jobs post or send to a target's id, the messages queue up, and the test's own thread
 * plays the user-interface thread and runs the handlers by pumping. Where a job has to be blocked
 * in a send, the test first waits with WaitUntilQueued, so the order of events does not depend on
 * timing. RecordingTarget notes what arrived and on which thread, and Tracked payloads count their
 * deletions, which shows who let go of a payload and when.
 */
#include "platform/jobs/ManualJobBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/jobs/MessageHold.h"
#include "platform/jobs/ModelLock.h"
#include "tests/platform/jobs/JobThread.h"

namespace kd {
namespace {

using test::JobThread;
using test::kBound;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A payload that counts its deletions.
struct Tracked {
    explicit Tracked(std::atomic<int>& deaths, std::string text = {}) : deaths(deaths), text(std::move(text)) {}
    ~Tracked() { ++deaths; }
    // The counter belongs to the test and must outlive the payload. It is atomic because a payload
    // may be deleted on the job's thread or on the test's.
    std::atomic<int>& deaths;
    std::string text;
};

// A copy of what the handler saw, because the payload may be deleted as soon as the handler has
// returned.
struct Received {
    std::uint32_t message;
    std::int32_t code;
    std::int32_t value;
    std::string text;
    std::thread::id thread;
};

// Has no lock: handlers run on the thread that pumps, and the tests read the records on that same
// thread.
class RecordingTarget : public MessageTarget {
public:
    void HandleJobMessage(JobMessage& message) override
    {
        std::string text;
        // Get gives null for a type other than the stored one, so a message without a payload, or
        // with one of another type, is recorded with an empty text.
        if (const auto* s = message.payload.Get<std::string>())
            text = *s;
        else if (const auto* t = message.payload.Get<Tracked>())
            text = t->text;
        // Recorded before the hook runs, so the entry stands even if the hook throws or takes the
        // payload.
        received.push_back({message.message, message.code, message.value, text, std::this_thread::get_id()});
        if (onMessage)
            onMessage(message);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Received& r : received)
            texts.push_back(r.text);
        return texts;
    }

    std::vector<Received> received;
    std::function<void(JobMessage&)> onMessage;
};

JobMessage Text(ThreadDataCode code, std::string text)
{
    return JobMessage::Data(code, std::make_unique<std::string>(std::move(text)));
}

JobMessage TrackedMessage(ThreadDataCode code, std::atomic<int>& deaths, std::string text = {})
{
    return JobMessage::Data(code, std::make_unique<Tracked>(deaths, std::move(text)));
}

TEST(JobBridge, MessagesOfAJobArriveInOrderOnTheUiThread)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    RecordingTarget page;
    const TargetRegistration frameId = bridge.Register(frame);
    const TargetRegistration pageId = bridge.Register(page);
    // A handler's own post joins the end of the queue and runs in the same pump.
    frame.onMessage = [&](JobMessage& m) {
        if (m.value == 10001)
            bridge.Post(pageId.Id(), Text(ThreadDataCode::DuplicateSearchProgress, "PROGRESS=100"));
    };

    // Holds back the job's last post until the first pump has returned. Without it the released
    // sender could queue "b" while that pump still runs, and the counts below would vary.
    std::promise<void> pumped;
    JobThread<bool> job([&, pumpedFuture = pumped.get_future()] {
        bridge.Post(frameId.Id(), Text(ThreadDataCode::StatusText, "a"));
        bridge.Post(frameId.Id(), JobMessage::DataValue(ThreadDataCode::DownloadResult, 10001));
        JobMessage delivery = Text(ThreadDataCode::ProgramsDelivery, "merge");
        const bool delivered = bridge.Send(frameId.Id(), delivery);
        EXPECT_TRUE(test::ReadyInTime(pumpedFuture));
        bridge.Post(frameId.Id(), Text(ThreadDataCode::StatusText, "b"));
        return delivered;
    });

    ASSERT_TRUE(bridge.WaitUntilQueued(3, kBound));
    EXPECT_THAT(frame.received, IsEmpty()); // nothing runs before the pump
    // The job's three messages and the one that the handler for 10001 posts to the page make four;
    // "b" falls to the second pump.
    EXPECT_EQ(bridge.Pump(), 4u);
    pumped.set_value();
    EXPECT_TRUE(job.Result());
    EXPECT_EQ(bridge.Pump(), 1u);

    ASSERT_EQ(frame.received.size(), 4u);
    EXPECT_THAT(frame.Texts(), ElementsAre("a", "", "merge", "b"));
    // 6 is the number of DownloadResult and the 4 below that of ProgramsDelivery, so renumbering
    // the codes would fail here.
    EXPECT_EQ(frame.received[1].code, 6);
    EXPECT_EQ(frame.received[1].value, 10001);
    EXPECT_EQ(frame.received[2].code, 4);
    for (const Received& r : frame.received) {
        EXPECT_EQ(r.message, WM_THREAD_DATA);
        EXPECT_EQ(r.thread, std::this_thread::get_id());
    }
    EXPECT_THAT(page.Texts(), ElementsAre("PROGRESS=100"));
}

// The record a job keeps and the receiver only reads during the send, like
// the loaded-file records of a programme delivery.
struct DeliveryWithJobRecords {
    explicit DeliveryWithJobRecords(std::atomic<int>& deaths) : tracked(deaths) {}
    // Points to a vector on the job's stack, so it may be read only while the sender is blocked in
    // Send.
    const std::vector<int>* jobRecords = nullptr;
    Tracked tracked;
};

TEST(JobBridge, SendBlocksTheJobUntilTheHandlerHasReturned)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);
    std::atomic<int> deaths{0};
    std::atomic<bool> sendReturned{false};
    // Plain ints are enough: the job reads readByHandler after its send has returned, and the test
    // reads readBySender after it has the job's result.
    int readBySender = 0;
    int readByHandler = 0;
    frame.onMessage = [&](JobMessage& m) {
        EXPECT_FALSE(sendReturned.load());
        const auto* delivery = m.payload.Get<DeliveryWithJobRecords>();
        ASSERT_NE(delivery, nullptr);
        for (int record : *delivery->jobRecords)
            readByHandler += record;
        EXPECT_EQ(deaths.load(), 0);
    };

    JobThread<bool> job([&] {
        const std::vector<int> records{1, 2, 3};
        auto delivery = std::make_unique<DeliveryWithJobRecords>(deaths);
        delivery->jobRecords = &records;
        JobMessage message = JobMessage::Data(ThreadDataCode::ProgramsDelivery, std::move(delivery));
        const bool delivered = bridge.Send(frameId.Id(), message);
        sendReturned = true;
        // The receiver's payload is gone before the job goes on.
        EXPECT_FALSE(message.payload.HasValue());
        EXPECT_EQ(deaths.load(), 1);
        readBySender = readByHandler;
        return delivered;
    });

    ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
    // The message is queued but not pumped, so the job must still be inside Send.
    EXPECT_FALSE(job.EndedNow());
    EXPECT_EQ(bridge.Pump(), 1u);
    EXPECT_TRUE(job.Result());
    // 1 + 2 + 3, summed by the handler through the job's own pointer.
    EXPECT_EQ(readBySender, 6);
}

TEST(JobBridge, AHeldTargetsMessagesWaitInOrderWhileOthersPass)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    RecordingTarget page;
    const TargetRegistration frameId = bridge.Register(frame);
    const TargetRegistration pageId = bridge.Register(page);
    // Two holds on the same target, kept in optionals so that the test can end each one at a
    // chosen point.
    std::optional<MessageHold> outer(std::in_place, bridge, frameId.Id());
    std::optional<MessageHold> inner(std::in_place, bridge, frameId.Id());

    bridge.Post(frameId.Id(), Text(ThreadDataCode::StatusText, "before"));
    JobThread<bool> job([&] {
        JobMessage message = Text(ThreadDataCode::ProgramsDelivery, "delivery");
        return bridge.Send(frameId.Id(), message);
    });
    ASSERT_TRUE(bridge.WaitUntilQueued(2, kBound));
    // Queued behind the frame's two held messages, yet the next pump runs it, because a hold
    // delays only its own target.
    bridge.Post(pageId.Id(), Text(ThreadDataCode::DuplicateSearchProgress, "PROGRESS=50"));

    // Only the page's message passes; the sender keeps waiting.
    EXPECT_EQ(bridge.Pump(), 1u);
    EXPECT_THAT(page.Texts(), ElementsAre("PROGRESS=50"));
    EXPECT_THAT(frame.Texts(), IsEmpty());
    EXPECT_FALSE(job.EndedNow());

    // Holds nest: the first release lets nothing through.
    inner.reset();
    EXPECT_EQ(bridge.Pump(), 0u);
    EXPECT_FALSE(job.EndedNow());

    outer.reset();
    // The posted message and then the waiting send, in the order in which they were queued.
    EXPECT_EQ(bridge.Pump(), 2u);
    EXPECT_THAT(frame.Texts(), ElementsAre("before", "delivery"));
    EXPECT_TRUE(job.Result());
}

TEST(JobBridge, AHeldTargetThatGoesReleasesItsWaitingSender)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    std::optional<TargetRegistration> frameId(bridge.Register(frame));
    // This hold is released after the registration has ended, so letting go of a target that no
    // longer exists must do no harm.
    const MessageHold hold(bridge, frameId->Id());
    std::atomic<int> deaths{0};
    // The id is copied, because frameId is emptied while the job may still be using it.
    JobThread<bool> job([&, id = frameId->Id()] {
        JobMessage message = TrackedMessage(ThreadDataCode::ProgramsDelivery, deaths);
        const bool delivered = bridge.Send(id, message);
        // Not delivered: the payload is still the sender's.
        EXPECT_TRUE(message.payload.HasValue());
        return delivered;
    });
    ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
    // Ends the registration while the hold still stands. The sender has to be released by this
    // alone, as nothing is pumped in this test.
    frameId.reset();
    EXPECT_FALSE(job.Result());
    EXPECT_THAT(frame.Texts(), IsEmpty());
}

TEST(JobBridge, AHandlerMayKeepTheSentPayload)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);
    std::atomic<int> deaths{0};
    // Declared after deaths, so the kept payload is deleted before the counter it adds to.
    std::unique_ptr<Tracked> kept;
    // Take moves the ownership out of the message, so nothing is left to delete when the handler
    // returns, and the payload outlives the send.
    frame.onMessage = [&](JobMessage& m) { kept = m.payload.Take<Tracked>(); };

    JobThread<bool> job([&] {
        JobMessage message = TrackedMessage(ThreadDataCode::AdvicesDelivery, deaths, "advices");
        return bridge.Send(frameId.Id(), message);
    });
    ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
    bridge.Pump();
    EXPECT_TRUE(job.Result());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text, "advices");
    EXPECT_EQ(deaths.load(), 0);
}

TEST(JobBridge, SendOnTheUiThreadRunsTheHandlerAtOnce)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);
    std::atomic<int> deaths{0};

    JobMessage message = TrackedMessage(ThreadDataCode::StartTimeCorrections, deaths, "shifts");
    // This is the thread that pumps. If the send were queued here, it would block the only thread
    // able to run it.
    EXPECT_TRUE(bridge.Send(frameId.Id(), message));
    EXPECT_THAT(frame.Texts(), ElementsAre("shifts"));
    // The payload is deleted by the time Send returns, although message itself is still in scope.
    EXPECT_EQ(deaths.load(), 1);
    EXPECT_EQ(bridge.Queued(), 0u);
}

TEST(JobBridge, SendToAGoneTargetLeavesThePayloadWithTheSender)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    TargetRegistration frameId = bridge.Register(frame);
    const TargetId id = frameId.Id();
    std::atomic<int> deaths{0};

    // Gone while the send waits: the job is released at once.
    JobThread<bool> waiting([&] {
        JobMessage message = TrackedMessage(ThreadDataCode::ProgramsDelivery, deaths);
        const bool delivered = bridge.Send(id, message);
        EXPECT_TRUE(message.payload.HasValue());
        EXPECT_EQ(deaths.load(), 0);
        return delivered;
    });
    ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
    // The job is blocked in Send at this point and comes back with false, without a pump.
    frameId.Reset();
    EXPECT_FALSE(waiting.Result());
    EXPECT_EQ(deaths.load(), 1); // freed by the sender's own message
    EXPECT_EQ(bridge.Queued(), 0u);

    // Gone before the send, from a job and from the user-interface thread.
    JobThread<bool> late([&] {
        JobMessage message = TrackedMessage(ThreadDataCode::ProgramsDelivery, deaths);
        const bool delivered = bridge.Send(id, message);
        EXPECT_TRUE(message.payload.HasValue());
        return delivered;
    });
    EXPECT_FALSE(late.Result());
    JobMessage message = TrackedMessage(ThreadDataCode::ProgramsDelivery, deaths);
    EXPECT_FALSE(bridge.Send(id, message));
    EXPECT_TRUE(message.payload.HasValue());
    // None is refused like the id of a target that has gone. The same message serves again, since
    // a refused send leaves its payload in place.
    EXPECT_FALSE(bridge.Send(TargetId::None, message));

    EXPECT_EQ(bridge.Pump(), 0u);
    EXPECT_THAT(frame.received, IsEmpty());
}

TEST(JobBridge, PostToAGoneTargetDeletesThePayload)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    std::atomic<int> deaths{0};
    TargetRegistration frameId = bridge.Register(frame);
    const TargetId oldId = frameId.Id();

    bridge.Post(oldId, TrackedMessage(ThreadDataCode::ReviewsDelivery, deaths));
    EXPECT_EQ(bridge.Queued(), 1u);
    frameId.Reset();
    // Ending the registration also drops what was queued for it, together with the payload, before
    // any pump.
    EXPECT_EQ(deaths.load(), 1);
    EXPECT_EQ(bridge.Queued(), 0u);

    bridge.Post(oldId, TrackedMessage(ThreadDataCode::ReviewsDelivery, deaths));
    // With the target gone, Post has deleted the payload by the time it returns; it reports
    // nothing to the caller.
    EXPECT_EQ(deaths.load(), 2);

    // A target registered later never gets the old one's messages.
    RecordingTarget page;
    const TargetRegistration pageId = bridge.Register(page);
    // Were the old id given out again, the post below would reach the page.
    EXPECT_NE(pageId.Id(), oldId);
    bridge.Post(oldId, TrackedMessage(ThreadDataCode::ReviewsDelivery, deaths));
    EXPECT_EQ(deaths.load(), 3);
    EXPECT_EQ(bridge.Pump(), 0u);
    EXPECT_THAT(frame.received, IsEmpty());
    EXPECT_THAT(page.received, IsEmpty());
}

TEST(JobBridge, ARegistrationEndsWithItsLastOwner)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    RecordingTarget page;
    TargetRegistration moved = bridge.Register(frame);
    const TargetId frameId = moved.Id();
    TargetRegistration holder(std::move(moved));
    // A moved-from registration names no target, so its destructor cannot end the one that holder
    // now owns.
    EXPECT_EQ(moved.Id(), TargetId::None);

    bridge.Post(frameId, Text(ThreadDataCode::StatusText, "kept"));
    EXPECT_EQ(bridge.Pump(), 1u);

    holder = bridge.Register(page); // the frame's registration ends here
    bridge.Post(frameId, Text(ThreadDataCode::StatusText, "dropped"));
    bridge.Post(holder.Id(), Text(ThreadDataCode::StatusText, "page"));
    // The post to the frame's old id was dropped, so only the page's message is counted.
    EXPECT_EQ(bridge.Pump(), 1u);
    EXPECT_THAT(frame.Texts(), ElementsAre("kept"));
    EXPECT_THAT(page.Texts(), ElementsAre("page"));
}

TEST(JobBridge, ShutDownReleasesABlockedSenderAndRefusesLaterMessages)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);
    // Posted and sent payloads are counted apart because they end differently: the bridge deletes
    // the posted ones, while a refused send leaves its payload to the job.
    std::atomic<int> postedDeaths{0};
    std::atomic<int> sentDeaths{0};

    JobThread<bool> job([&] {
        bridge.Post(frameId.Id(), TrackedMessage(ThreadDataCode::StatusText, postedDeaths));
        JobMessage message = TrackedMessage(ThreadDataCode::ProgramsDelivery, sentDeaths);
        const bool delivered = bridge.Send(frameId.Id(), message);
        EXPECT_TRUE(message.payload.HasValue());
        EXPECT_EQ(sentDeaths.load(), 0);
        // Everything later is refused at once.
        EXPECT_FALSE(bridge.Send(frameId.Id(), message));
        bridge.Post(frameId.Id(), TrackedMessage(ThreadDataCode::StatusText, postedDeaths));
        // One payload was deleted with the queue at the shutdown, the other by the Post that was
        // refused just above.
        EXPECT_EQ(postedDeaths.load(), 2);
        return delivered;
    });

    // Two queued messages mean that the post and the send are both in, so the shutdown meets a
    // blocked sender.
    ASSERT_TRUE(bridge.WaitUntilQueued(2, kBound));
    bridge.ShutDown();
    EXPECT_FALSE(job.Result());
    // Freed with the job's own message when the job ended; the count was still 0 right after the
    // send had failed.
    EXPECT_EQ(sentDeaths.load(), 1);

    JobMessage message = Text(ThreadDataCode::StatusText, "late");
    EXPECT_FALSE(bridge.Send(frameId.Id(), message));
    EXPECT_EQ(bridge.Pump(), 0u);
    EXPECT_THAT(frame.received, IsEmpty());
}

TEST(JobBridge, ShutDownDuringAHandlerStillDeliversThatSend)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);
    std::atomic<int> firstDeaths{0};
    std::atomic<int> secondDeaths{0};
    // Shuts the bridge down while the first send is being handled and the second is still queued.
    // The running one counts as delivered, the queued one is refused.
    frame.onMessage = [&](JobMessage& m) {
        bridge.ShutDown();
        // The payload is still the handler's to use.
        EXPECT_EQ(firstDeaths.load(), 0);
        EXPECT_TRUE(m.payload.HasValue());
    };

    JobThread<bool> first([&] {
        JobMessage message = TrackedMessage(ThreadDataCode::ProgramsDelivery, firstDeaths, "first");
        return bridge.Send(frameId.Id(), message);
    });
    // Waiting here puts the first job's message ahead of the second's; started together, either
    // could come first.
    ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
    JobThread<bool> second([&] {
        JobMessage message = TrackedMessage(ThreadDataCode::AdvicesDelivery, secondDeaths, "second");
        return bridge.Send(frameId.Id(), message);
    });
    ASSERT_TRUE(bridge.WaitUntilQueued(2, kBound));

    // The second message is no longer in the queue when the first handler returns, so the pump
    // counts one.
    EXPECT_EQ(bridge.Pump(), 1u);
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(second.Result());
    EXPECT_THAT(frame.Texts(), ElementsAre("first"));
    EXPECT_EQ(firstDeaths.load(), 1);
    EXPECT_EQ(secondDeaths.load(), 1);
}

TEST(JobBridge, ASendWhileReadingTheModelIsRefused)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);
    ModelLock model;

    JobThread<bool> job([&] {
        JobMessage message = Text(ThreadDataCode::ProgramsDelivery, "delivery");
        {
            const ModelLock::ReadGuard reading(model);
            // A job that waited here with its read share could keep the user-interface thread from
            // pausing the model, while only that thread could release the job. The bridge throws
            // instead of risking that both wait for each other.
            EXPECT_THROW(bridge.Send(frameId.Id(), message), std::logic_error);
            EXPECT_TRUE(message.payload.HasValue());
            // The refusal comes before anything is queued and leaves the message whole, so the
            // same message can be sent again below.
            EXPECT_EQ(bridge.Queued(), 0u);
        }
        // Once the share is dropped, the user-interface thread may pause
        // while the job waits.
        return bridge.Send(frameId.Id(), message);
    });

    ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
    {
        // The job is waiting in its second send by now and holds no share, so the pause can be had
        // and the message handled under it.
        const ModelLock::PauseGuard paused(model);
        EXPECT_EQ(bridge.Pump(), 1u);
    }
    EXPECT_TRUE(job.Result());
    EXPECT_THAT(frame.Texts(), ElementsAre("delivery"));
}

TEST(JobBridge, AHandlerThatThrowsStillReleasesItsSender)
{
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);
    std::atomic<int> deaths{0};
    frame.onMessage = [](JobMessage&) { throw std::runtime_error("merge failed"); };

    JobThread<bool> job([&] {
        JobMessage message = TrackedMessage(ThreadDataCode::ProgramsDelivery, deaths);
        const bool delivered = bridge.Send(frameId.Id(), message);
        EXPECT_FALSE(message.payload.HasValue());
        return delivered;
    });
    ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
    // The handler's exception leaves through Pump, on the pumping thread. The job does not see it:
    // its send counts as delivered and the payload is gone.
    EXPECT_THROW(bridge.Pump(), std::runtime_error);
    EXPECT_TRUE(job.Result());
    EXPECT_EQ(deaths.load(), 1);
}

TEST(JobBridge, ConcurrentJobsKeepTheirOwnOrder)
{
    constexpr int kJobs = 4;
    constexpr int kMessages = 60;
    ManualJobBridge bridge;
    RecordingTarget frame;
    const TargetRegistration frameId = bridge.Register(frame);

    std::vector<std::unique_ptr<JobThread<int>>> jobs;
    for (int j = 0; j < kJobs; ++j) {
        // j is captured by value, because the loop changes it while the jobs already run.
        jobs.push_back(std::make_unique<JobThread<int>>([&bridge, &frameId, j] {
            int delivered = 0;
            for (int i = 0; i < kMessages; ++i) {
                JobMessage message = JobMessage::DataValue(ThreadDataCode::DownloadResult, i);
                // The job's number replaces the data code and the value stays the job's own
                // counter, so the order can be checked for each job separately.
                message.code = j; // which job
                // i = 4, 9 and so on up to 59 are sends, 12 for each job, and the rest are posts;
                // both kinds must keep to one common order.
                if (i % 5 == 4)
                    delivered += bridge.Send(frameId.Id(), message) ? 1 : 0;
                else
                    bridge.Post(frameId.Id(), std::move(message));
            }
            return delivered;
        }));
    }

    // Pumps until all 4 * 60 = 240 messages have arrived. A job stops at each of its sends until a
    // pump releases it, so a single pump could not be enough.
    while (frame.received.size() < static_cast<std::size_t>(kJobs * kMessages)) {
        ASSERT_TRUE(bridge.WaitUntilQueued(1, kBound));
        bridge.Pump();
    }
    std::vector<int> next(kJobs, 0);
    for (const Received& r : frame.received) {
        ASSERT_GE(r.code, 0);
        ASSERT_LT(r.code, kJobs);
        // The values of one job must come as 0, 1, 2 and so on, without a gap or a repeat. How the
        // jobs' messages mix is left open.
        EXPECT_EQ(r.value, next[r.code]++);
    }
    for (auto& job : jobs)
        EXPECT_EQ(job->Result(), kMessages / 5);
}

TEST(JobPayload, HandsOverOnlyAsItsOwnType)
{
    std::atomic<int> deaths{0};
    JobPayload payload(std::make_unique<Tracked>(deaths, "x"));
    EXPECT_EQ(payload.Get<std::string>(), nullptr);
    // Taking as the wrong type gives null and leaves the payload where it was, so a wrong guess
    // loses nothing.
    EXPECT_EQ(payload.Take<std::string>(), nullptr);
    EXPECT_TRUE(payload.HasValue());

    JobPayload moved(std::move(payload));
    EXPECT_FALSE(payload.HasValue());
    std::unique_ptr<Tracked> taken = moved.Take<Tracked>();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->text, "x");
    // The payload was handed over, so moved is empty and a second Take gives null.
    EXPECT_FALSE(moved.HasValue());
    EXPECT_EQ(moved.Take<Tracked>(), nullptr);
    taken.reset();
    EXPECT_EQ(deaths.load(), 1);

    {
        // Nobody takes this one, so the JobPayload deletes it at the end of the block.
        const JobPayload left(std::make_unique<Tracked>(deaths));
    }
    EXPECT_EQ(deaths.load(), 2);
}

} // namespace
} // namespace kd
