/*
 * Runs a job thread that checks its cancel flag in a loop, cancels it from the test's thread and
 * expects the job to end as cancelled with the flag still set.
 */
#include "platform/jobs/CancelFlag.h"

#include <gtest/gtest.h>

#include <future>

#include "platform/jobs/CKdException.h"
#include "platform/jobs/JobMessageCodes.h"
#include "tests/platform/jobs/JobThread.h"

namespace kd {
namespace {

using test::JobThread;
using test::ReadyInTime;

TEST(CancelFlag, ACancelFromTheUiThreadEndsTheJobAtItsNextCheck)
{
    CancelFlag flag;
    std::promise<void> running;
    const std::future<void> runningFuture = running.get_future();
    JobThread<ThreadResult> job([&] {
        try {
            flag.ThrowIfCancelled();
            // Set after a first check has passed, so the cancel reaches a job that is known to be
            // running.
            running.set_value();
            for (;;)
                flag.ThrowIfCancelled();
        } catch (const CKdException&) {
            return ThreadResult::Cancelled;
        }
    });
    ASSERT_TRUE(ReadyInTime(runningFuture));
    EXPECT_FALSE(flag.IsCancelled());
    flag.Cancel();
    EXPECT_EQ(job.Result(), ThreadResult::Cancelled);
    EXPECT_TRUE(flag.IsCancelled());
}

} // namespace
} // namespace kd
