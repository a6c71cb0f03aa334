/*
 * Drives the base class of the jobs through TestJob, whose Run executes a body given by the test
 * or, without one, loops over checkpoints. The job runs on a real worker thread while the test
 * plays the window: messages stay in the manual bridge until it pumps them into a RecordingTarget.
 * A job remains running inside its last send until its finishing message is pumped, so the tests
 * start it, wait for the queue, pump, and then wait for the end. Locks and proxy settings are also
 * checked on jobs that are never started.
 */
#include "loading/CKdThread.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <latch>
#include <thread>
#include <vector>

#include "platform/jobs/ManualJobBridge.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// Upper limit for the timed waits. A passing test does not use it up, so it can be generous for
// slow machines.
constexpr auto kBound = 10s;

// Records what reached the window.
class RecordingTarget : public kd::MessageTarget {
public:
    void HandleJobMessage(kd::JobMessage& message) override
    {
        Seen seen{message.message, message.code, message.job, {}};
        if (auto* text = message.payload.Get<std::string>())
            seen.text = *text;
        seen_.push_back(seen);
    }
    struct Seen {
        std::uint32_t message;
        std::int32_t code;
        // Kept for comparison only. The job may be gone when it is read, so it must not be
        // dereferenced.
        const void* job;
        std::string text;
    };
    std::vector<Seen> seen_;
};

// A job whose body says where it is and then works through checkpoints.
class TestJob : public CKdThread {
public:
    using CKdThread::CKdThread;

    JobKind Kind() const override { return JobKind::LoadReviews; }

    // Opens when Run begins. A latch cannot be closed again, so each start needs a new TestJob.
    std::latch entered{1};
    std::latch lockHeld{1};
    // Runs on the job's thread and must be set before Start, because Run reads it without a lock.
    std::function<kd::ThreadResult(TestJob&)> body;
    int nice = 0;

    using CKdThread::LockJobKind;
    using CKdThread::CheckPoint;
    using CKdThread::ModuleCancelFlag;
    using CKdThread::Sleep;
    using CKdThread::PostText;
    using CKdThread::SendData;
    using CKdThread::TryLockExpert;

protected:
    kd::ThreadResult Run() override
    {
        // On Linux the nice value belongs to the thread, so it is read here with the job's own
        // thread id. The test's thread would get its own value instead.
        nice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        entered.count_down();
        if (body)
            return body(*this);
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (std::chrono::steady_clock::now() < deadline) {
            // The result of the call is not looked at and the loop itself only returns Done, so a
            // cancel has to leave Run from inside CheckPoint. An uncancelled job gives up after
            // the bound.
            CheckPoint();
            std::this_thread::sleep_for(1ms);
        }
        return kd::ThreadResult::Done;
    }
};

class ThreadTest : public ::testing::Test {
protected:
    ~ThreadTest() override
    {
        // A job may still be waiting in a send that nobody will pump. Shutting the bridge first
        // releases it; joining first could wait forever.
        bridge_.ShutDown();
        runner_.JoinAll();
    }

    std::shared_ptr<TestJob> MakeJob(kd::TargetId target, ConnectionSettings connection = {})
    {
        return std::make_shared<TestJob>(environment_, target, std::move(connection));
    }
    // Waits until the job's thread is done with it.
    static bool Ended(const CKdThread& job)
    {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (job.IsRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        return !job.IsRunning();
    }

    kd::test::TempFolder folder_{"kadrum-jobs"};
    kd::LockFolder locks_{folder_.Path() / "locks"};
    kd::ManualJobBridge bridge_;
    JobRunner runner_;
    kd::ModelLock model_;
    // Holds references to the members above it, so it is declared after them.
    JobEnvironment environment_{bridge_, runner_, model_, &locks_};
    RecordingTarget target_;
    // Declared last and so destroyed first: the window is unregistered while both the target and
    // the bridge still exist.
    kd::TargetRegistration registration_ = bridge_.Register(target_);
};

TEST_F(ThreadTest, CancelledJobEndsWithResultThreeAndItsFinishedMessage)
{
    // The second round cancels a paused job, which has to wake up and end without a Resume.
    for (const bool pausedFirst : {false, true}) {
        target_.seen_.clear();
        const auto job = MakeJob(registration_.Id());
        ASSERT_TRUE(job->Start());
        EXPECT_FALSE(job->Start());
        job->entered.wait();
        if (pausedFirst) {
            // Suspend returns the number of pauses in force before the call, so the first one
            // gives 0.
            EXPECT_EQ(job->Suspend(), 0);
        }
        job->Cancel();

        ASSERT_TRUE(bridge_.WaitUntilQueued(1, kBound));
        EXPECT_TRUE(job->IsRunning()); // waiting in its last send
        bridge_.Pump();
        ASSERT_TRUE(Ended(*job));
        ASSERT_EQ(target_.seen_.size(), 1u);
        EXPECT_EQ(target_.seen_[0].message, kd::WM_THREAD_FINISHED);
        EXPECT_EQ(target_.seen_[0].code, static_cast<int>(kd::ThreadResult::Cancelled));
        EXPECT_EQ(target_.seen_[0].job, job->Identity());
        // The identity is the address of the WorkerJob part, which need not equal that of the
        // whole object, so the expected pointer goes through the same cast.
        EXPECT_EQ(target_.seen_[0].job, static_cast<const void*>(static_cast<WorkerJob*>(job.get())));
    }
}

TEST_F(ThreadTest, CancelEndsALongWaitAndRaisesTheFlagTheModulesRead)
{
    const auto job = MakeJob(registration_.Id());
    job->body = [](TestJob& self) {
        // An hour is far beyond the bound, so the test can only pass if Cancel interrupts the
        // sleep. The Done below is then never reached.
        self.Sleep(std::chrono::hours(1));
        return kd::ThreadResult::Done;
    };
    ASSERT_TRUE(job->Start());
    job->entered.wait();
    EXPECT_EQ(*job->ModuleCancelFlag(), 0);
    job->Cancel();
    // Checked straight after Cancel without waiting: the flag is raised by the call itself, not
    // later by the job's thread.
    EXPECT_EQ(*job->ModuleCancelFlag(), 1);
    ASSERT_TRUE(bridge_.WaitUntilQueued(1, kBound));
    bridge_.Pump();
    ASSERT_TRUE(Ended(*job));
    ASSERT_EQ(target_.seen_.size(), 1u);
    EXPECT_EQ(target_.seen_[0].code, static_cast<int>(kd::ThreadResult::Cancelled));
}

TEST_F(ThreadTest, PausedJobWaitsAtItsCheckpointUntilResumed)
{
    const auto job = MakeJob(registration_.Id());
    job->body = [](TestJob& self) {
        self.CheckPoint();
        self.PostText(kd::ThreadDataCode::StatusText, "after");
        return kd::ThreadResult::Done;
    };
    // Counted: two pauses need two resumes.
    EXPECT_EQ(job->Suspend(), 0);
    EXPECT_EQ(job->Suspend(), 1);
    ASSERT_TRUE(job->Start());
    job->entered.wait();
    // Resume also returns the count before the call: 2 here, leaving one pause in force. The 50 ms
    // after it give a job that was freed too early time to post its text.
    EXPECT_EQ(job->Resume(), 2);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(bridge_.Queued(), 0u);
    EXPECT_EQ(job->Resume(), 1);
    // With no pause left, a further Resume changes nothing and returns 0.
    EXPECT_EQ(job->Resume(), 0);
    // The text and the finishing message. Posting the text does not wait for the window, so both
    // can be queued before the first Pump.
    ASSERT_TRUE(bridge_.WaitUntilQueued(2, kBound));
    bridge_.Pump();
    ASSERT_TRUE(Ended(*job));
    ASSERT_EQ(target_.seen_.size(), 2u);
    EXPECT_EQ(target_.seen_[0].text, "after");
    EXPECT_EQ(target_.seen_[1].code, static_cast<int>(kd::ThreadResult::Done));
}

TEST_F(ThreadTest, JobRunsBelowNormalPriority)
{
    const int mine = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    const auto job = MakeJob(registration_.Id());
    job->body = [](TestJob&) { return kd::ThreadResult::Done; };
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(bridge_.WaitUntilQueued(1, kBound));
    bridge_.Pump();
    ASSERT_TRUE(Ended(*job));
    // A higher nice value means a lower priority and 19 is the highest there is. If the test
    // already runs at 19, the job cannot go below it.
    if (mine < 19) {
        EXPECT_GT(job->nice, mine);
    }
}

TEST_F(ThreadTest, SecondJobOfAKindWaitsForTheNamedLock)
{
    // The test holds the lock under the name the job will ask for and so stands in for a first job
    // of that kind.
    std::optional<kd::NamedLock> first = kd::NamedLock::TryLock(locks_, "CKdThreadLoadPrograms");
    ASSERT_TRUE(first);
    const auto job = MakeJob(registration_.Id());
    job->body = [](TestJob& self) {
        kd::NamedLock lock = self.LockJobKind("CKdThreadLoadPrograms", [&self] {
            self.PostText(kd::ThreadDataCode::StatusText, "waiting");
        });
        self.lockHeld.count_down();
        return kd::ThreadResult::Done;
    };
    ASSERT_TRUE(job->Start());
    ASSERT_TRUE(bridge_.WaitUntilQueued(1, kBound));
    EXPECT_FALSE(job->lockHeld.try_wait());
    first.reset();
    // "waiting" has not been pumped yet, so a count of two means that the finishing message has
    // been added. By then the job has held the lock and opened the latch.
    ASSERT_TRUE(bridge_.WaitUntilQueued(2, kBound));
    EXPECT_TRUE(job->lockHeld.try_wait());
    bridge_.Pump();
    ASSERT_TRUE(Ended(*job));
    ASSERT_EQ(target_.seen_.size(), 2u);
    EXPECT_EQ(target_.seen_[0].text, "waiting"); // once, however long it waited
    EXPECT_EQ(target_.seen_[1].code, static_cast<int>(kd::ThreadResult::Done));
}

TEST_F(ThreadTest, CancelEndsTheWaitForTheNamedLock)
{
    std::optional<kd::NamedLock> first = kd::NamedLock::TryLock(locks_, "CKdThreadUpdateKernel");
    ASSERT_TRUE(first);
    const auto job = MakeJob(registration_.Id());
    job->body = [](TestJob& self) {
        // The lock stays with the test to the end, so only the cancel can break off this wait.
        self.LockJobKind("CKdThreadUpdateKernel", [] {});
        return kd::ThreadResult::Done;
    };
    ASSERT_TRUE(job->Start());
    job->entered.wait();
    job->Cancel();
    ASSERT_TRUE(bridge_.WaitUntilQueued(1, kBound));
    bridge_.Pump();
    ASSERT_EQ(target_.seen_.size(), 1u);
    EXPECT_EQ(target_.seen_[0].code, static_cast<int>(kd::ThreadResult::Cancelled));
}

TEST_F(ThreadTest, ExpertLockIsSkippedWhileHeld)
{
    const auto job = MakeJob(registration_.Id());
    {
        auto held = job->TryLockExpert("orvelo.dll");
        ASSERT_TRUE(held);
        // The lock does not count its owner: even the same job is refused a second time while it
        // holds it. A different module name is independent.
        EXPECT_FALSE(job->TryLockExpert("orvelo.dll"));
        EXPECT_TRUE(job->TryLockExpert("kinorev.dll"));
    }
    EXPECT_TRUE(job->TryLockExpert("orvelo.dll"));
    // A name with a folder step in it is refused although nobody holds it, so a module name cannot
    // place a lock outside the lock folder.
    EXPECT_FALSE(job->TryLockExpert("../orvelo.dll"));
}

TEST_F(ThreadTest, JobWhoseWindowIsGoneEndsWithoutTouchingIt)
{
    // The id is read before Reset, so the job gets the id of a window that did exist and is gone.
    const kd::TargetId gone = registration_.Id();
    registration_.Reset();
    const auto job = MakeJob(gone);
    job->body = [](TestJob& self) {
        self.PostText(kd::ThreadDataCode::StatusText, "lost");
        kd::JobMessage data = kd::JobMessage::Data(kd::ThreadDataCode::ReviewsDelivery,
                                                   std::make_unique<std::string>("kept by the job"));
        // A failed send leaves the payload in the message, so the job still owns its data and can
        // decide what to do with it.
        EXPECT_FALSE(self.SendData(data));
        EXPECT_TRUE(data.payload.HasValue());
        return kd::ThreadResult::Done;
    };
    ASSERT_TRUE(job->Start());
    // The job ends without a Pump, since there is no window its last message could wait for.
    ASSERT_TRUE(Ended(*job));
    bridge_.Pump();
    EXPECT_TRUE(target_.seen_.empty());
}

TEST_F(ThreadTest, SessionCarriesTheProxyOnlyAsConfigured)
{
    struct Case {
        ConnectionSettings connection;
        bool proxy;
        std::string user, password;
    };
    // With the proxy off nothing is carried over. With it on but the login off, user and password
    // stay empty. An empty user name does not clear the password.
    const Case cases[] = {
        {{false, "proxy", 3128, true, "u", "p"}, false, "", ""},
        {{true, "proxy", 3128, false, "u", "p"}, true, "", ""},
        {{true, "proxy", 3128, true, "", "p"}, true, "", "p"},
        {{true, "proxy", 3128, true, "u", "p"}, true, "u", "p"},
    };
    for (const Case& c : cases) {
        const auto job = MakeJob(registration_.Id(), c.connection);
        ASSERT_TRUE(job->OpenSession());
        ASSERT_NE(job->GetSession(), nullptr);
        const kd::HttpSettings& settings = job->GetSession()->Settings();
        EXPECT_EQ(settings.proxyEnabled, c.proxy);
        EXPECT_EQ(settings.proxyServer, c.proxy ? "proxy" : "");
        EXPECT_EQ(settings.proxyUser, c.user);
        EXPECT_EQ(settings.proxyPassword, c.password);
        EXPECT_EQ(job->GetProxyUser(), c.user);
        EXPECT_EQ(job->GetProxyPassword(), c.password);
        EXPECT_FALSE(settings.cancel->load());
        job->Cancel();
        // The session follows the job's cancel state, so a request in progress can notice a Cancel
        // made from another thread.
        EXPECT_TRUE(job->GetSession()->Cancelled());
    }
}

} // namespace
