#include "dialogs/logic/ProcessLog.h"

#include <gtest/gtest.h>

#include "core/CKdMovie.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

constexpr JobId kUpdate = 11;
constexpr JobId kPrograms = 12;
constexpr JobId kReviews = 13;

class ProcessLogTest : public ::testing::Test {
protected:
    ProcessLogTest()
    {
        update_ = *log_.AddProcess(kUpdate, JobKind::UpdateKernel, "update", nullptr);
        programs_ = *log_.AddProcess(kPrograms, JobKind::LoadPrograms, "programs", nullptr);
        film_.SearchLog().push_back("search");
        reviews_ = *log_.AddProcess(kReviews, JobKind::LoadReviews, "reviews", &film_);
    }
    std::vector<std::string> Lines(ProcessLog::RecordNumber number) const
    {
        const ProcessLog::Record* record = log_.Find(number);
        return record == nullptr ? std::vector<std::string> {} : log_.LinesOf(*record);
    }

    CKdMovie film_;
    ProcessLog log_;
    ProcessLog::RecordNumber update_ = 0, programs_ = 0, reviews_ = 0;
};

TEST_F(ProcessLogTest, LinesGoToTheRunningRecordOfTheirJobOrKind)
{
    EXPECT_FALSE(log_.AddProcess(kUpdate, JobKind::UpdateKernel, "again", nullptr));
    EXPECT_EQ(log_.AddProcessLine(kUpdate, "one"), update_);
    EXPECT_EQ(log_.AddProcessLineByKind(JobKind::LoadPrograms, "two"), programs_);
    EXPECT_FALSE(log_.AddProcessLineByKind(JobKind::AutoExport, "none"));
    EXPECT_FALSE(log_.AddProcessLine(99, "stranger"));
    EXPECT_EQ(Lines(update_), std::vector<std::string> {"one"});
    // A review job shows its film's search log.
    film_.SearchLog().push_back("more");
    EXPECT_EQ(Lines(reviews_), (std::vector<std::string> {"search", "more"}));
}

// A job that ends while the window is hidden leaves at once; one that ends
// while it is shown stays, with its last line, until the window closes; a
// review job keeps its film's log, so its film may go meanwhile.
TEST_F(ProcessLogTest, EndedJobsLeaveByTheWindowsVisibility)
{
    EXPECT_EQ(log_.RemoveProcess(kUpdate, false), ProcessLog::Removal::Deleted);
    EXPECT_EQ(log_.Find(update_), nullptr);

    ProcessLog::RecordNumber number = 0;
    EXPECT_EQ(log_.RemoveProcess(kPrograms, true, &number), ProcessLog::Removal::Finished);
    EXPECT_EQ(number, programs_);
    EXPECT_EQ(Lines(programs_).back(), W("Процесс завершён."));
    EXPECT_FALSE(log_.CanAbort(programs_));
    EXPECT_FALSE(log_.AddProcessLine(kPrograms, "late"));

    EXPECT_EQ(log_.RemoveProcess(kReviews, true), ProcessLog::Removal::Finished);
    film_.SearchLog().clear();
    EXPECT_EQ(Lines(reviews_), std::vector<std::string> {"search"});
    EXPECT_EQ(log_.RemoveProcess(kReviews, true), ProcessLog::Removal::None);

    // The programme job runs its next pass under a record of its own.
    const auto next = log_.AddProcess(kPrograms, JobKind::LoadPrograms, "programs", nullptr);
    ASSERT_TRUE(next);
    EXPECT_NE(*next, programs_);
    log_.Close();
    EXPECT_EQ(log_.Find(programs_), nullptr);
    EXPECT_NE(log_.Find(*next), nullptr);
}

TEST_F(ProcessLogTest, AbortAndStopAllNeverReachAJobThatEnded)
{
    EXPECT_EQ(log_.Abort(update_), kUpdate);
    EXPECT_EQ(log_.Find(update_), nullptr);
    EXPECT_FALSE(log_.Abort(update_));
    log_.RemoveProcess(kPrograms, true);
    EXPECT_FALSE(log_.Abort(programs_));

    log_.StopAll();
    EXPECT_EQ(log_.Find(programs_), nullptr);
    ASSERT_NE(log_.Find(reviews_), nullptr);
    EXPECT_FALSE(log_.Find(reviews_)->listed);
    // Still running: it takes lines and leaves when it ends.
    film_.SearchLog().clear();
    EXPECT_EQ(log_.AddProcessLine(kReviews, "x"), reviews_);
    EXPECT_EQ(log_.RemoveProcess(kReviews, true), ProcessLog::Removal::Deleted);
    EXPECT_TRUE(log_.GetRecords().empty());
}

} // namespace
