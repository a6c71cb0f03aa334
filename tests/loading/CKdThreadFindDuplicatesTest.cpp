/*
 * Runs the duplicate search as a job on a worker thread and checks what a window would receive
 * from it: progress texts, then a finishing message that carries the programmes found. The test
 * thread plays the window: after Start it alternates between waiting for queued messages and
 * pumping them into a RecordingPage until an end code has arrived. The fixture owns the programme
 * base, bridge, runner and model lock that the job is built on, so they have to outlive it.
 */
#include "loading/CKdThreadFindDuplicates.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/jobs/ManualJobBridge.h"
#include "tests/core/DatabaseFixture.h"

namespace {

using namespace std::chrono_literals;
using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::W;

class RecordingPage : public kd::MessageTarget {
public:
    void HandleJobMessage(kd::JobMessage& message) override
    {
        if (message.message == kd::WM_THREAD_FINISHED) {
            finished.push_back(message.code);
            if (auto found = message.payload.Take<CKdThreadFindDuplicates::Results>())
                results = *found;
        } else if (message.DataCode() == kd::ThreadDataCode::DuplicateSearchProgress) {
            texts.push_back(*message.payload.Get<std::string>());
        }
    }
    std::vector<std::int32_t> finished;
    std::vector<std::string> texts;
    CKdThreadFindDuplicates::Results results;
};

class FindDuplicatesJobTest : public ::testing::Test {
protected:
    void RunUntilEnded(RecordingPage& page)
    {
        // Messages reach the page only through Pump, so waiting alone would never end this loop.
        // At most 500 rounds of up to 10 ms keep a job that never ends from hanging the test; the
        // caller's checks fail instead.
        for (int i = 0; i < 500 && page.finished.empty(); ++i) {
            bridge_.WaitUntilQueued(1, 10ms);
            bridge_.Pump();
        }
    }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    const std::time_t day_ = DayOf(2024, 3, 13);
    CKdBase base_;
    kd::ManualJobBridge bridge_;
    JobRunner runner_;
    kd::ModelLock model_;
    JobEnvironment environment_ {bridge_, runner_, model_};
};

TEST_F(FindDuplicatesJobTest, PostsTheTextsAndHandsTheResultsOverWithItsEnd)
{
    // The sample is on channel 1 on 13 March. The same title returns there on 15 March at 21:00
    // and on channel 2 on 13 March at 22:00, so a search over all channels expects the channel 2
    // showing first. The sample itself is no result.
    CKdTopic* sample = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
    CKdTopic* later = AddTopic(base_, AddDays(day_, 2), At(AddDays(day_, 2), 21, 0), 1,
                               W("Солярис"));
    CKdTopic* elsewhere = AddTopic(base_, day_, At(day_, 22, 0), 2, W("Солярис"));
    AddTopic(base_, day_, At(day_, 21, 0), 1, W("Новости"));

    struct Case {
        bool allChannels;
        CKdThreadFindDuplicates::Results expected;
    };
    for (const Case& c : {Case {false, {later}}, Case {true, {elsewhere, later}}}) {
        RecordingPage page;
        const kd::TargetRegistration registration = bridge_.Register(page);
        const auto job = std::make_shared<CKdThreadFindDuplicates>(environment_, registration.Id(), *sample, base_,
                                                                   c.allChannels);
        ASSERT_TRUE(job->Start());
        RunUntilEnded(page);
        EXPECT_EQ(page.finished, std::vector<std::int32_t> {9});
        EXPECT_EQ(page.results, c.expected);
        ASSERT_FALSE(page.texts.empty());
        EXPECT_EQ(page.texts.front(), "PROGRESS=0");
        EXPECT_EQ(page.texts.back(), "PROGRESS=100");
        // The end code can be seen before the worker thread has finished, so the threads are
        // joined before HasEnded is asked.
        runner_.JoinAll();
        EXPECT_TRUE(job->HasEnded());
    }
}

TEST_F(FindDuplicatesJobTest, AStoppedSearchStillReportsItsEnd)
{
    CKdTopic* sample = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
    AddTopic(base_, day_, At(day_, 21, 0), 1, W("Солярис"));
    RecordingPage page;
    const kd::TargetRegistration registration = bridge_.Register(page);
    const auto job = std::make_shared<CKdThreadFindDuplicates>(environment_, registration.Id(), *sample, base_, true);
    job->Cancel(); // before the first programme is looked at
    ASSERT_TRUE(job->Start());
    RunUntilEnded(page);
    EXPECT_EQ(page.finished, std::vector<std::int32_t> {9});
    // A showing with the same title exists at 21:00, so an empty list proves that the cancel given
    // before Start was kept.
    EXPECT_TRUE(page.results.empty());
    EXPECT_EQ(page.texts, std::vector<std::string> {"PROGRESS=0"});
}

} // namespace
