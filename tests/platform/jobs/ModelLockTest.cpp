/*
 * Drives the model lock with real job threads and checks who gets in, who waits and what each
 * thread is told about itself. Promises mark the steps: a job fulfils one once it holds its share
 * or its pause, and the test thread looks at the matching future. ReadyInTime is used for what
 * must come to pass, ReadyNow for what must not have happened yet. Promises are declared ahead of
 * the jobs that use them, so a job is joined before its promises go away.
 */
#include "platform/jobs/ModelLock.h"

#include <gtest/gtest.h>

#include <future>

#include "tests/platform/jobs/JobThread.h"

namespace kd {
namespace {

using test::JobThread;
using test::ReadyInTime;
using test::ReadyNow;

// A job that reads the model until it is told to stop reading.
class Reader {
public:
    explicit Reader(ModelLock& model)
        : job_([this, &model] {
              // Taken and released on the job thread, since the lock keeps track of which thread
              // reads.
              const ModelLock::ReadGuard reading(model);
              entered_.set_value();
              EXPECT_TRUE(ReadyInTime(leaveFuture_));
          })
    {
    }
    // Runs before job_ is destroyed; otherwise the body would still be waiting for leave_ while
    // the JobThread destructor waits for the body.
    ~Reader() { Leave(); }

    const std::future<void>& Entered() const { return enteredFuture_; }
    void Leave()
    {
        // A second set_value would throw, and the destructor calls Leave again after a test
        // already has.
        if (!left_) {
            left_ = true;
            leave_.set_value();
        }
    }

private:
    std::promise<void> entered_;
    std::future<void> enteredFuture_ = entered_.get_future();
    std::promise<void> leave_;
    std::future<void> leaveFuture_ = leave_.get_future();
    bool left_ = false;
    // Being last also makes it the first member destroyed, so the thread is joined while the
    // promises it uses are alive.
    JobThread<> job_; // last: started once the promises exist
};

TEST(ModelLock, APauseWaitsForReadersAndKeepsNewOnesOut)
{
    ModelLock model;
    Reader first(model);
    ASSERT_TRUE(ReadyInTime(first.Entered()));

    std::promise<void> paused;
    const std::future<void> pausedFuture = paused.get_future();
    std::promise<void> resume;
    JobThread<> ui([&, resumeFuture = resume.get_future()] {
        model.Pause();
        paused.set_value();
        EXPECT_TRUE(ReadyInTime(resumeFuture));
        model.Resume();
    });
    // Holds whatever the timing, because first has not left yet.
    EXPECT_FALSE(ReadyNow(pausedFuture));
    first.Leave();
    ASSERT_TRUE(ReadyInTime(pausedFuture));

    // Started after Pause has returned, so this reader meets a pause in force and not one still
    // waiting.
    Reader second(model);
    EXPECT_FALSE(ReadyNow(second.Entered()));
    resume.set_value();
    EXPECT_TRUE(ReadyInTime(second.Entered()));
}

TEST(ModelLock, NestedPausesEndWithTheLastResumeOfThePausingThread)
{
    ModelLock model;
    model.Pause();
    model.Pause();
    EXPECT_TRUE(model.IsPausedByThisThread());

    Reader reader(model);
    // One of two pauses is ended here, so the reader must stay out.
    model.Resume();
    EXPECT_TRUE(model.IsPausedByThisThread());
    // A resume of another thread is not this pause's end.
    JobThread<bool> other([&] {
        model.Resume();
        return model.IsPausedByThisThread();
    });
    // Result waits for the other thread, so its Resume is over before the reader is checked again.
    EXPECT_FALSE(other.Result());
    EXPECT_FALSE(ReadyNow(reader.Entered()));

    model.Resume();
    EXPECT_FALSE(model.IsPausedByThisThread());
    EXPECT_TRUE(ReadyInTime(reader.Entered()));
    model.Resume(); // without a pause: nothing
    reader.Leave();
}

TEST(ModelLock, ReadGuardsNestOnOneThread)
{
    ModelLock model;
    ModelLock other;
    std::promise<void> outerHeld;
    const std::future<void> outerHeldFuture = outerHeld.get_future();
    std::promise<void> innerDone;
    const std::future<void> innerDoneFuture = innerDone.get_future();
    std::promise<void> leave;
    JobThread<> job([&, leaveFuture = leave.get_future()] {
        EXPECT_FALSE(ModelLock::IsReadByThisThread());
        {
            const ModelLock::ReadGuard outer(model);
            outerHeld.set_value();
            {
                const ModelLock::ReadGuard inner(model);
                const ModelLock::ReadGuard another(other);
                EXPECT_TRUE(ModelLock::IsReadByThisThread());
            }
            // The inner guard's end leaves the outer share in place.
            EXPECT_TRUE(ModelLock::IsReadByThisThread());
            innerDone.set_value();
            EXPECT_TRUE(ReadyInTime(leaveFuture));
        }
        EXPECT_FALSE(ModelLock::IsReadByThisThread());
    });
    // The answer is per thread: the job may hold its guards at this moment, this thread holds
    // none.
    EXPECT_FALSE(ModelLock::IsReadByThisThread());

    ASSERT_TRUE(ReadyInTime(outerHeldFuture));
    std::promise<void> paused;
    const std::future<void> pausedFuture = paused.get_future();
    JobThread<> ui([&] {
        const ModelLock::PauseGuard pause(model);
        paused.set_value();
    });
    // Both inner guards are gone by now, so what still holds back the pause is the outer share.
    ASSERT_TRUE(ReadyInTime(innerDoneFuture));
    EXPECT_FALSE(ReadyNow(pausedFuture));
    leave.set_value();
    EXPECT_TRUE(ReadyInTime(pausedFuture));
}

} // namespace
} // namespace kd
