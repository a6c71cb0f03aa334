/*
 * Drives a process controller through whole scheduling, download, pause and shutdown sequences
 * without threads, windows or a real clock. The controller asks a fake factory for jobs, reports
 * to a fake host and passes deliveries to a fake data handler, and each fake records what it was
 * told so that a test can compare the outcome. The tests play the worker's side themselves by
 * handing messages to OnThreadData and job ends to OnThreadFinished. Time is one variable of the
 * fixture that the tests move by hand, and settings reach the controller through an in-memory
 * store and the app object.
 */
#include "shell/CKdProcessControl.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/ManualClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// 2024-03-03, a Sunday, 00:00 universal time.
constexpr std::time_t kSunday = 1709424000;
constexpr std::time_t kHour = 3600;
constexpr std::time_t kMinute = 60;
constexpr const char* kConnections = "Settings\\Connections";

// A job that does no work: it keeps the flags and counts that the controller's calls leave behind.
// Tests set ended and expert directly to put the job into a state that a real worker would reach
// by itself. The film is a plain pointer that the job does not own, so it may dangle once a test
// deletes the film.
class FakeJob : public WorkerJob {
public:
    FakeJob(JobKind kind, CKdMovie* film) : kind_(kind), film_(film) {}
    JobKind Kind() const override { return kind_; }
    bool Start() override { return started = true; }
    // Suspensions nest and the count before the call is returned: the first call gives 0 and
    // leaves paused at 1. A value of exactly 1 in a test therefore also proves that the job was
    // not suspended twice.
    int Suspend() override { return paused++; }
    // Undoes one suspension and returns the count before it. At zero it stays at zero, so an extra
    // resume cannot drive the count negative and cancel out a later suspension.
    int Resume() override { return paused > 0 ? paused-- : 0; }
    void Cancel() override { cancelled = true; }
    bool HasEnded() const override { return ended; }
    CKdMovie* GetFilm() const override { return film_; }
    std::shared_ptr<const CKdExpert> GetCurrentExpert() const override { return expert; }

    bool started = false;
    bool cancelled = false;
    bool ended = false;
    int paused = 0;
    std::shared_ptr<const CKdExpert> expert;

private:
    JobKind kind_;
    CKdMovie* film_;
};

// Hands out FakeJob objects and keeps a shared reference to each in made. A job that the
// controller has dropped from its list can thus still be inspected, and the number of jobs created
// can be told from the number listed now.
class FakeFactory : public ProcessJobFactory {
public:
    bool HasUpdateServer() const override { return hasServer; }
    std::shared_ptr<WorkerJob> MakeUpdateJob() override { return Make(JobKind::UpdateKernel, nullptr); }
    std::shared_ptr<WorkerJob> MakeProgramsJob() override { return Make(JobKind::LoadPrograms, nullptr); }
    std::shared_ptr<WorkerJob> MakeReviewsJob(CKdMovie& film, bool) override
    {
        return Make(JobKind::LoadReviews, &film);
    }
    std::shared_ptr<WorkerJob> MakeAutoExportJob(std::vector<std::shared_ptr<CKdAutoExport>>) override
    {
        return Make(JobKind::AutoExport, nullptr);
    }

    // Counts the jobs created since the test began, including those already cancelled or replaced.
    // CountListed in the fixture counts the controller's current list instead, so the two differ
    // once a job has been made again.
    int Count(JobKind kind) const
    {
        int n = 0;
        for (const auto& job : made)
            n += job->Kind() == kind;
        return n;
    }

    std::vector<std::shared_ptr<FakeJob>> made;
    bool hasServer = true;

private:
    std::shared_ptr<WorkerJob> Make(JobKind kind, CKdMovie* film)
    {
        made.push_back(std::make_shared<FakeJob>(kind, film));
        return made.back();
    }
};

// Stands in for the user interface. Process records are kept by job id: shown holds those
// currently running, lines their log text. Message boxes return the preset answer at once, while
// delayed messages go to a separate list, so a test can tell a blocking question from a later
// notice.
class FakeHost : public ProcessHost {
public:
    void StartSchedulerTimer() override { timer = true; }
    void StopSchedulerTimer() override { timer = false; }
    void ClearStatus() override { ++statusCleared; }
    void ShowStatus(const std::string& text) override { statuses.push_back(text); }
    int ShowMessage(const std::string& text, unsigned style) override
    {
        messages.push_back({text, style});
        return answer;
    }
    void ShowMessageLater(const std::string& text, unsigned style) override { later.push_back({text, style}); }
    void AddProcess(JobId job, JobKind, const std::string& caption, CKdMovie*) override { shown[job] = caption; }
    void RemoveProcess(JobId job) override { shown.erase(job); }
    // Leaves shown like RemoveProcess but also notes the id in finished. That difference lets a
    // test see whether the controller closed a record as completed or simply took it away.
    void FinishProcess(JobId job) override
    {
        shown.erase(job);
        finished.push_back(job);
    }
    void AddProcessLine(JobId job, const std::string& text) override { lines[job].push_back(text); }
    void AddProcessLineByKind(JobKind, const std::string& text) override { updateLines.push_back(text); }
    std::time_t GetNextPlannedDownload() const override { return planned; }
    void SetNextPlannedDownload(std::time_t when) override { planned = when; }
    std::vector<CKdMovie*> GetReviewQueue() const override { return queue; }
    void DequeueFilm(CKdMovie& film, bool append) override { dequeued.push_back({&film, append}); }
    void OnReviewSearchStarted(CKdMovie&) override {}
    void OnReviewSearchEnded(CKdMovie&) override {}
    // Returns one empty entry rather than an empty list, so the controller sees one export as due.
    // The fake factory ignores the list's contents, so the null entry is not followed there.
    std::vector<std::shared_ptr<CKdAutoExport>> CopyDueAutoExports(bool) override { return {nullptr}; }
    bool RunLoadProgramsDialog() override { return true; }

    bool timer = false;
    int statusCleared = 0;
    // The reply that ShowMessage gives to every question. With 6 a module update goes ahead; the
    // test that declines sets 7.
    int answer = 6;
    std::vector<std::pair<std::string, unsigned>> messages;
    std::vector<std::pair<std::string, unsigned>> later;
    std::vector<std::string> statuses;
    std::vector<JobId> finished;
    std::map<JobId, std::string> shown;
    std::map<JobId, std::vector<std::string>> lines;
    std::vector<std::string> updateLines;
    std::time_t planned = 0;
    // Plain pointers to films owned by the test. DequeueFilm only records its call and does not
    // shorten this list, so a test that deletes a film and goes on starting jobs has to clear the
    // queue itself.
    std::vector<CKdMovie*> queue;
    std::vector<std::pair<CKdMovie*, bool>> dequeued;
};

// Records which handler received a delivery, in order of arrival. It shares the model lock and the
// app with the controller, which lets it observe the state the controller set up around each call.
class FakeData : public ThreadDataHandler {
public:
    explicit FakeData(kd::ModelLock& lock, CKdApp& app) : lock_(lock), app_(app) {}
    void ApplyUpdatedKernel(std::unique_ptr<CKdKernel>) override { calls.push_back("kernel"); }
    void RaiseNewVersionAlert(const std::string& version) override { calls.push_back("version " + version); }
    bool MergePrograms(std::unique_ptr<ProgramsDelivery>) override
    {
        Merge("programs");
        return programsChange;
    }
    void MergeReviews(std::unique_ptr<ReviewsDelivery>) override { Merge("reviews"); }
    void MergeAdvices(std::unique_ptr<AdvicesDelivery>) override { Merge("advices"); }
    void ApplyStartTimeCorrections(std::unique_ptr<StartTimeCorrections>) override { Merge("shifts"); }
    void ApplyAutoExportResults(std::unique_ptr<AutoExportResults>) override { calls.push_back("exports"); }

    std::vector<std::string> calls;
    // The answer of MergePrograms: false stands for a delivery that arrived but brought nothing
    // new.
    bool programsChange = true;

private:
    // Merges run with the jobs kept off the model and the busy state on.
    void Merge(const std::string& what)
    {
        // The suffix is "guarded" when this thread holds the model lock paused and the app is busy
        // at the moment of the call; if either is missing it is "open". Checking afterwards would
        // not do, as both are released again once the delivery is handled.
        calls.push_back(what + (lock_.IsPausedByThisThread() && app_.IsBusy() ? " guarded" : " open"));
    }
    kd::ModelLock& lock_;
    CKdApp& app_;
};

class ProcessControlTest : public ::testing::Test {
protected:
    ProcessControlTest()
    {
        // Noon universal time is 15:00 in the fixture's zone, three hours ahead. Tests that do not
        // move the clock start from here.
        Now(kSunday + 12 * kHour);
        // The last module update lies 30 days back, so an update is due as soon as a test starts
        // downloads. Tests that want none overwrite this number. The cast fits, as the value stays
        // below the 32-bit limit of 2147483647.
        store_.SetNumber("Downloads", "KernelLastUpdate", static_cast<std::int32_t>(kSunday - 30 * 24 * kHour));
    }

    void Now(std::time_t now) { now_ = now; }
    // Writes one connection setting and reloads the app, because a value put into the store alone
    // is not yet in the app's loaded settings.
    void Set(const char* name, std::int32_t value)
    {
        store_.SetNumber(kConnections, name, value);
        app_.LoadSettings();
    }
    // Finds the first listed job of a kind, or null when there is none. The downcast is valid
    // because the fake factory creates every job as a FakeJob. The returned pointer shares
    // ownership, so the job can still be examined and reported as finished after it has left the
    // list.
    std::shared_ptr<FakeJob> Listed(JobKind kind) const
    {
        for (const auto& job : control_.GetJobs())
            if (job->Kind() == kind)
                return std::static_pointer_cast<FakeJob>(job);
        return nullptr;
    }
    int CountListed(JobKind kind) const
    {
        int n = 0;
        for (const auto& job : control_.GetJobs())
            n += job->Kind() == kind;
        return n;
    }
    // Makes a film that is waiting for a review search, the state from which the controller may
    // start a review job. The caller owns it and must keep it alive while the host's queue points
    // to it.
    static std::unique_ptr<CKdMovie> QueuedFilm()
    {
        auto film = std::make_unique<CKdMovie>();
        film->SetSearchState(CKdMovie::kSearchQueued, false);
        return film;
    }

    // The POSIX form counts the offset westwards, so "MSK-3" means three hours ahead of universal
    // time: 05:00 universal is 08:00 local.
    kd::test::ScopedZone zone_ {"MSK-3"};
    // Declared before the clock that is built on it. Now changes just this variable, and the clock
    // follows it without being told.
    std::time_t now_ = 0;
    const kd::test::ManualClock clock_ {now_};
    kd::MemorySettingsStore store_;
    CKdApp app_{store_, "/nowhere"};
    kd::ModelLock lock_;
    FakeFactory factory_;
    FakeHost host_;
    FakeData data_{lock_, app_};
    // Declared last because it is built from the objects above it. Members are destroyed in
    // reverse order, so the controller goes first, while the lock, app and fakes it refers to
    // still exist.
    CKdProcessControl control_{app_, lock_, factory_, host_, data_};
};

TEST_F(ProcessControlTest, DownloadWindowFollowsDaysAndHours)
{
    struct Case {
        const char* what;
        std::int32_t days;
        bool ranges;
        std::int32_t start, finish;
        std::time_t now;
        bool inside;
    };
    // Days are a bit mask that starts with Monday at 1 and reaches Sunday at 64; 0 sets no limit.
    // Hours are minutes after local midnight, so 570 is 9 * 60 + 30 and 1035 is 17 * 60 + 15. Both
    // ends belong to the range, which is why 08:00-08:00 is open for that single minute and closed
    // at 07:59 and 08:01.
    const Case cases[] = {
        {"no limits", 0, false, 0, 0, kSunday + 5 * kHour, true},
        {"Sunday only, on Sunday", 64, false, 0, 0, kSunday + 12 * kHour, true},
        {"Sunday only, on Monday", 64, false, 0, 0, kSunday + 36 * kHour, false},
        // Monday 01:30 in Moscow is still Sunday in universal time.
        {"weekday taken in universal time", 64, false, 0, 0, kSunday + 22 * kHour + 30 * kMinute, true},
        {"Monday only, Monday morning local", 1, false, 0, 0, kSunday + 22 * kHour + 30 * kMinute, false},
        {"08:00-08:00 at 08:00", 0, true, 480, 480, kSunday + 5 * kHour, true},
        {"08:00-08:00 at 08:01", 0, true, 480, 480, kSunday + 5 * kHour + kMinute, false},
        {"08:00-08:00 at 07:59", 0, true, 480, 480, kSunday + 5 * kHour - kMinute, false},
        {"09:30-17:15 at 17:15", 0, true, 570, 1035, kSunday + 14 * kHour + 15 * kMinute, true},
        {"09:30-17:15 at 09:29", 0, true, 570, 1035, kSunday + 6 * kHour + 29 * kMinute, false},
    };
    // Each row overwrites the same settings and reloads them before asking. Range 2 stays enabled
    // throughout, so in the rows without hour limits it is the TimeRanges switch alone that takes
    // it out of play.
    for (const Case& c : cases) {
        store_.SetNumber(kConnections, "DayRanges", c.days);
        store_.SetNumber(kConnections, "TimeRanges", c.ranges);
        store_.SetNumber(kConnections, "TimeRange2", 1);
        store_.SetNumber(kConnections, "TimeRange2Start", c.start);
        store_.SetNumber(kConnections, "TimeRange2Finish", c.finish);
        app_.LoadSettings();
        EXPECT_EQ(control_.InDownloadWindow(c.now), c.inside) << c.what;
    }

    // A disabled range does not open the window.
    store_.SetNumber(kConnections, "TimeRanges", 1);
    // Both ranges are off now, and range 1 would cover the whole day, 0 to 1439, if it counted.
    // The last row of the table left DayRanges at 0, so the refusal cannot come from the weekday.
    store_.SetNumber(kConnections, "TimeRange2", 0);
    store_.SetNumber(kConnections, "TimeRange1", 0);
    store_.SetNumber(kConnections, "TimeRange1Start", 0);
    store_.SetNumber(kConnections, "TimeRange1Finish", 1439);
    app_.LoadSettings();
    EXPECT_FALSE(control_.InDownloadWindow(kSunday + 5 * kHour));
}

TEST_F(ProcessControlTest, SchedulerStartsInsideTheWindowAndStopsOutsideIt)
{
    // Downloads 08:00-20:00 local (05:00-17:00 universal time).
    store_.SetNumber(kConnections, "TimeRanges", 1);
    store_.SetNumber(kConnections, "TimeRange1", 1);
    store_.SetNumber(kConnections, "TimeRange1Start", 480);
    store_.SetNumber(kConnections, "TimeRange1Finish", 1200);
    app_.LoadSettings();
    auto film = QueuedFilm();
    host_.queue = {film.get()};

    // Start-up: the programme job only, no download.
    control_.StartProcesses(false);
    ASSERT_EQ(control_.GetJobs().size(), 1u);
    EXPECT_EQ(control_.GetJobs().front()->Kind(), JobKind::LoadPrograms);
    EXPECT_FALSE(app_.IsDownloadRequested());
    // An idle programme job is in the controller's list but has no record in the process manager;
    // the record appears once a download is requested.
    EXPECT_TRUE(host_.shown.empty());

    Now(kSunday + 6 * kHour); // 09:00 local
    control_.StartAllProcesses();
    EXPECT_TRUE(host_.timer);
    EXPECT_TRUE(app_.IsDownloadRequested());
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 1);
    EXPECT_EQ(CountListed(JobKind::LoadPrograms), 1);
    EXPECT_EQ(control_.GetJobs().front()->Kind(), JobKind::LoadPrograms);
    ASSERT_EQ(CountListed(JobKind::LoadReviews), 1);
    EXPECT_EQ(film->GetSearchState(), CKdMovie::kSearchStarted);
    // One record each for the programme, update and review jobs. The programme job is the one from
    // start-up, now shown because a download was requested.
    EXPECT_EQ(host_.shown.size(), 3u);
    EXPECT_EQ(host_.shown[Listed(JobKind::LoadPrograms)->GetId()], W("Загрузка программ телепередач и анонсов"));

    // A tick inside the window changes nothing.
    control_.OnSchedulerTick();
    // Three creations in total confirm that the start-up programme job was reused and that the
    // tick duplicated nothing.
    EXPECT_EQ(factory_.made.size(), 3u);

    // 20:01 local: every job is stopped and the processes count as stopped.
    std::vector<std::shared_ptr<FakeJob>> first = factory_.made;
    // One minute past the end of the range, since 20:00 itself still counts as inside. The jobs
    // were copied beforehand so that one made during the tick does not enter the check for
    // cancelled jobs.
    Now(kSunday + 17 * kHour + kMinute);
    control_.OnSchedulerTick();
    for (const auto& job : first)
        EXPECT_TRUE(job->cancelled);
    EXPECT_TRUE(app_.IsStopped());
    EXPECT_FALSE(app_.IsDownloadRequested());
    // Leaving the window sets no time for a next download, unlike aborting the programme job,
    // which moves the plan to a few minutes ahead.
    EXPECT_EQ(host_.planned, 0);
    // The programme job is there again, idle.
    ASSERT_EQ(control_.GetJobs().size(), 1u);
    EXPECT_EQ(control_.GetJobs().front()->Kind(), JobKind::LoadPrograms);
    EXPECT_TRUE(host_.shown.empty());

    // Next morning inside the window: stopped processes stay stopped until started again.
    Now(kSunday + 30 * kHour);
    control_.OnSchedulerTick();
    EXPECT_FALSE(app_.IsDownloadRequested());
    EXPECT_EQ(control_.GetJobs().size(), 1u);

    // Starting in the window works inside it only.
    Now(kSunday + 42 * kHour); // 21:00 local
    control_.StartProcessesInWindow();
    EXPECT_TRUE(app_.IsStopped());
    // The clock goes back to 09:00 local on Monday, where the same call succeeds. It also clears
    // the stopped state, which the scheduler tick at that hour did not do.
    Now(kSunday + 30 * kHour);
    control_.StartProcessesInWindow();
    EXPECT_FALSE(app_.IsStopped());
    EXPECT_TRUE(app_.IsDownloadRequested());
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 1);
}

TEST_F(ProcessControlTest, ConnectionsAndWaitsLimitTheJobs)
{
    auto film = QueuedFilm();
    auto later = QueuedFilm();
    later->SetRetryTime(now_ - 9 * kMinute); // DurationTryAgain 10 not yet passed
    // The waiting film comes first in the queue, so the controller has to pass over it to reach
    // the one that is ready.
    host_.queue = {later.get(), film.get()};

    Set("MaxConnections", 1);
    control_.StartProcesses(true);
    // The update job takes the only connection; the programme job does not count.
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 1);
    EXPECT_EQ(CountListed(JobKind::LoadPrograms), 1);
    EXPECT_EQ(CountListed(JobKind::LoadReviews), 0);

    // A second start fills up what the first left open without repeating the update or programme
    // job. Two of the four connections remain free afterwards, so the later film is held back by
    // its retry time and not by the limit.
    Set("MaxConnections", 4);
    control_.StartProcesses(true);
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 1);
    EXPECT_EQ(CountListed(JobKind::LoadPrograms), 1);
    ASSERT_EQ(CountListed(JobKind::LoadReviews), 1);
    EXPECT_EQ(Listed(JobKind::LoadReviews)->GetFilm(), film.get());
    EXPECT_EQ(later->GetSearchState(), CKdMovie::kSearchQueued);
}

TEST_F(ProcessControlTest, UpdateWaitsForItsDurations)
{
    // Two waits have to be over before an update starts: 600 minutes since the last successful one
    // and 10 since the last attempt. The steps below move one of them at a time, with 599 against
    // 600 and 5 against 10 minutes, to show that each holds the update back and ends exactly on
    // its limit.
    Set("DurationExperts", 600);
    // Written to the store without reloading the app. The update check must read this number
    // afresh, otherwise the 30-day-old value from the fixture would start a job here.
    store_.SetNumber("Downloads", "KernelLastUpdate", static_cast<std::int32_t>(now_ - 599 * kMinute));
    control_.StartProcesses(true);
    EXPECT_EQ(factory_.Count(JobKind::UpdateKernel), 0);

    store_.SetNumber("Downloads", "KernelLastUpdate", static_cast<std::int32_t>(now_ - 600 * kMinute));
    app_.SetLastUpdateAttempt(now_ - 5 * kMinute);
    control_.StartProcesses(true);
    EXPECT_EQ(factory_.Count(JobKind::UpdateKernel), 0);

    app_.SetLastUpdateAttempt(now_ - 10 * kMinute);
    control_.StartProcesses(true);
    EXPECT_EQ(factory_.Count(JobKind::UpdateKernel), 1);

    // A failed update leaves KernelLastUpdate and stamps the attempt.
    const auto update = Listed(JobKind::UpdateKernel);
    Now(now_ + kHour);
    control_.OnThreadFinished(kd::ThreadResult::Failed, update.get());
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 0);
    EXPECT_EQ(app_.GetLastUpdateAttempt(), now_);
    // The clock moved on by an hour since the value was written, so the hour is taken off to get
    // the unchanged number. The last success is now 660 minutes old, which means that the next
    // refusal can come only from the fresh attempt stamp.
    EXPECT_EQ(store_.GetNumber("Downloads", "KernelLastUpdate", 0), now_ - kHour - 600 * kMinute);

    control_.StartProcesses(true);
    const auto retry = Listed(JobKind::UpdateKernel);
    EXPECT_EQ(retry, nullptr);
    Now(now_ + 10 * kMinute);
    control_.StartProcesses(true);
    ASSERT_NE(Listed(JobKind::UpdateKernel), nullptr);
    control_.OnThreadFinished(kd::ThreadResult::Done, Listed(JobKind::UpdateKernel).get());
    EXPECT_EQ(store_.GetNumber("Downloads", "KernelLastUpdate", 0), now_);
}

TEST_F(ProcessControlTest, DownloadResultsPlanTheNextDownload)
{
    struct Case {
        bool requested;
        std::int32_t result;
        std::time_t plannedBefore;
        std::time_t plannedAfter;
    };
    const std::time_t now = now_;
    // The new plan is the result time plus a wait, 10 minutes for code 10003 and 60 for the others
    // shown. An earlier plan that is still ahead wins: 30 minutes stays 30, while 2 hours becomes
    // 60 minutes. A plan already in the past does not count as earlier, so one minute ago becomes
    // 10 minutes ahead. Without a requested download the plan is left alone.
    const Case cases[] = {
        {true, 0, 0, now + 60 * kMinute},
        {true, 10001, now + 2 * kHour, now + 60 * kMinute},
        {true, 10002, now + 30 * kMinute, now + 30 * kMinute},
        {true, 10003, now + 2 * kHour, now + 10 * kMinute},
        {true, 10003, now - kMinute, now + 10 * kMinute},
        {false, 10003, now + 2 * kHour, now + 2 * kHour},
    };
    for (const Case& c : cases) {
        app_.SetDownloadRequested(c.requested);
        host_.planned = c.plannedBefore;
        kd::JobMessage message = kd::JobMessage::DataValue(kd::ThreadDataCode::DownloadResult, c.result);
        control_.OnThreadData(message);
        EXPECT_EQ(host_.planned, c.plannedAfter) << c.result << " requested " << c.requested;
    }
}

TEST_F(ProcessControlTest, ADownloadTheUserStartedTellsHowItEnded)
{
    const auto finished = kd::ThreadResult::Done;
    const auto programmes = [] {
        return kd::JobMessage::Data(kd::ThreadDataCode::ProgramsDelivery, std::make_unique<ProgramsDelivery>());
    };
    const auto result = [](std::int32_t code) {
        return kd::JobMessage::DataValue(kd::ThreadDataCode::DownloadResult, code);
    };
    struct Case {
        const char* what;
        bool delivered;
        bool programsChange;
        std::int32_t code;
        const char* status;
        const char* message; // none when null
    };
    // Whether something new arrived is decided by the answer of the merge, not by the delivery as
    // such: the second row delivers and still ends with nothing new. The result code then chooses
    // between the two notices, where 10003 speaks of sources that could not be asked.
    const Case cases[] = {
        {"new programmes", true, true, 0, "Поиск телепрограмм завершён: получены новые телепрограммы.", nullptr},
        {"a delivery that changed nothing", true, false, 10002,
         "Поиск телепрограмм завершён: новых телепрограмм нет.", "Новые телепрограммы не обнаружены!"},
        {"nothing, a source failed", false, false, 10003, "Поиск телепрограмм завершён: новых телепрограмм нет.",
         "Новые телепрограммы не обнаружены: не все источники удалось опросить. Попробуйте повторить загрузку "
         "позже."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host_.statuses.clear();
        host_.later.clear();
        host_.finished.clear();
        control_.UpdatePrograms();
        ASSERT_TRUE(app_.IsDownloadRequested());
        EXPECT_EQ(host_.statuses, std::vector<std::string> {W("Идёт поиск новых телепрограмм...")});
        const auto job = Listed(JobKind::LoadPrograms);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(host_.shown.count(job->GetId()), 1u);
        data_.programsChange = c.programsChange;
        if (c.delivered) {
            kd::JobMessage delivery = programmes();
            control_.OnThreadData(delivery);
        }
        // The order matters: delivery, result code, then the end of the job. The closing status is
        // composed at the end from what the two messages before it left behind.
        kd::JobMessage code = result(c.code);
        control_.OnThreadData(code);
        control_.OnThreadFinished(finished, job.get());

        // The pass's record stays listed in the manager.
        EXPECT_EQ(host_.finished, std::vector<JobId> {job->GetId()});
        // One status from the start of the search and one from its end. The delivery and the
        // result code add none of their own.
        ASSERT_EQ(host_.statuses.size(), 2u);
        EXPECT_EQ(host_.statuses.back(), W(c.status));
        if (c.message == nullptr) {
            EXPECT_TRUE(host_.later.empty());
        } else {
            ASSERT_EQ(host_.later.size(), 1u);
            EXPECT_EQ(host_.later[0].first, W(c.message));
        }
    }

    // A pass of the scheduler, not the user's, ends without a word.
    host_.statuses.clear();
    host_.finished.clear();
    // Requests the download directly instead of through UpdatePrograms, so nothing marks the pass
    // as the user's.
    app_.SetDownloadRequested(true);
    const auto job = Listed(JobKind::LoadPrograms);
    control_.OnThreadFinished(finished, job.get());
    EXPECT_TRUE(host_.statuses.empty());
    EXPECT_TRUE(host_.finished.empty());
    // Nor does one the user stopped.
    control_.UpdatePrograms();
    host_.statuses.clear();
    host_.later.clear();
    const auto stopped = Listed(JobKind::LoadPrograms);
    ASSERT_TRUE(control_.AbortProcess(stopped->GetId()));
    // A new programme job and a second user download are under way when the end of the aborted job
    // arrives. The end must be matched to its own job; going by the kind alone would announce the
    // second search as finished too early.
    control_.StartProcesses(false);
    control_.UpdatePrograms();
    host_.statuses.clear();
    control_.OnThreadFinished(finished, stopped.get());
    EXPECT_TRUE(host_.statuses.empty());
    EXPECT_TRUE(host_.later.empty());
}

TEST_F(ProcessControlTest, AbortingTheProgrammeJobBringsThePlanForward)
{
    // An abort plans the next download 10 minutes ahead unless it is already due sooner: 2 hours
    // becomes 10 minutes, 5 minutes stays. The abort empties the job list, so each round starts a
    // new programme job.
    for (const auto& [before, after] : {std::pair{now_ + 2 * kHour, now_ + 10 * kMinute},
                                        std::pair{now_ + 5 * kMinute, now_ + 5 * kMinute}}) {
        control_.StartProcesses(false);
        app_.SetDownloadRequested(true);
        const auto programs = Listed(JobKind::LoadPrograms);
        ASSERT_NE(programs, nullptr);
        host_.planned = before;
        EXPECT_TRUE(control_.AbortProcess(programs->GetId()));
        EXPECT_EQ(host_.planned, after);
        EXPECT_TRUE(programs->cancelled);
        EXPECT_FALSE(app_.IsDownloadRequested());
        EXPECT_TRUE(control_.GetJobs().empty());
    }
    // A job that is not in the list is left alone, also once it has left it.
    FakeJob stranger(JobKind::LoadReviews, nullptr);
    EXPECT_FALSE(control_.AbortProcess(stranger.GetId()));
    EXPECT_FALSE(stranger.cancelled);
    control_.StartProcesses(false);
    const auto again = Listed(JobKind::LoadPrograms);
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(control_.AbortProcess(again->GetId()));
    // Cleared so that the second abort would show if it cancelled the job again. The shared
    // pointer held here keeps the job alive after the controller let it go.
    again->cancelled = false;
    EXPECT_FALSE(control_.AbortProcess(again->GetId()));
    EXPECT_FALSE(again->cancelled);
}

TEST_F(ProcessControlTest, ReviewJobEndSetsTheFilmsState)
{
    struct Case {
        kd::ThreadResult result;
        bool hasReview;
        std::uint16_t state;
        bool requeued;
    };
    // For a finished search the film's own review list decides between found and nothing found. A
    // failed or cancelled one counts as failed even if the film has a review, and the film goes
    // back to the end of the queue for another try.
    const Case cases[] = {
        {kd::ThreadResult::Done, false, CKdMovie::kSearchNothingFound, false},
        {kd::ThreadResult::Done, true, CKdMovie::kSearchFound, false},
        {kd::ThreadResult::Failed, true, CKdMovie::kSearchFailed, true},
        {kd::ThreadResult::Cancelled, false, CKdMovie::kSearchFailed, true},
    };
    for (const Case& c : cases) {
        auto film = QueuedFilm();
        if (c.hasReview)
            film->Reviews().push_back(std::make_unique<CKdReview>(film.get(), 1, "x", false));
        host_.queue = {film.get()};
        host_.dequeued.clear();
        control_.StartProcesses(true);
        const auto job = Listed(JobKind::LoadReviews);
        ASSERT_NE(job, nullptr);
        // Set to a nonzero time first, so that the zero expected below proves the end of the job
        // cleared it.
        film->SetRetryTime(now_);
        control_.OnThreadFinished(c.result, job.get());
        EXPECT_EQ(film->GetSearchState(), c.state);
        EXPECT_EQ(film->GetRetryTime(), 0);
        ASSERT_EQ(host_.dequeued.size(), 1u);
        EXPECT_EQ(host_.dequeued[0], std::make_pair(film.get(), c.requeued));
        EXPECT_EQ(CountListed(JobKind::LoadReviews), 0);
        EXPECT_EQ(host_.shown.count(job->GetId()), 0u);
        // Removes the update and programme jobs left over from this round. The queue must be
        // emptied too, because the film is deleted at the end of the loop body and the host keeps
        // only its address.
        control_.StopProcesses(true);
        host_.queue.clear();
    }
}

TEST_F(ProcessControlTest, StoppedReviewJobsEndWithoutTouchingTheirFilm)
{
    auto film = QueuedFilm();
    host_.queue = {film.get()};
    control_.StartProcesses(true);
    const auto job = Listed(JobKind::LoadReviews);
    ASSERT_NE(job, nullptr);

    // The film is being removed from the database: the job leaves the
    // process manager at once.
    control_.StopReviewProcess(5, *film);
    EXPECT_TRUE(job->cancelled);
    EXPECT_EQ(CountListed(JobKind::LoadReviews), 0);
    EXPECT_EQ(host_.shown.count(job->GetId()), 0u);
    // From here on the job's film pointer and the queue entry both point to a deleted film. The
    // late end must be recognised by the job's absence from the list before the film is looked at.
    film.reset();

    // Its end, reported later, names a job that left the list.
    control_.OnThreadFinished(kd::ThreadResult::Cancelled, job.get());
    EXPECT_TRUE(host_.dequeued.empty());
    EXPECT_EQ(host_.shown.count(job->GetId()), 0u);
}

TEST_F(ProcessControlTest, AReviewJobWhoseFilmLeftTheDatabaseEndsWithoutIt)
{
    auto film = QueuedFilm();
    host_.queue = {film.get()};
    control_.StartProcesses(true);
    const auto job = Listed(JobKind::LoadReviews);
    ASSERT_NE(job, nullptr);

    // Removed with its programmes, the film went from the queue as well.
    host_.queue.clear();
    film.reset();
    // Here the job is still listed, so its absence cannot serve as the sign. The controller has to
    // look for the film's address in the queue and, not finding it, drop the job without reading
    // the film.
    control_.OnThreadFinished(kd::ThreadResult::Done, job.get());
    EXPECT_TRUE(host_.dequeued.empty());
    EXPECT_EQ(CountListed(JobKind::LoadReviews), 0);
}

TEST_F(ProcessControlTest, AProgrammeJobThatEndedIsMadeAgain)
{
    control_.StartProcesses(false);
    const auto first = Listed(JobKind::LoadPrograms);
    ASSERT_NE(first, nullptr);
    control_.StartProcesses(false);
    EXPECT_EQ(factory_.Count(JobKind::LoadPrograms), 1);

    first->ended = true;
    control_.StartProcesses(false);
    EXPECT_EQ(factory_.Count(JobKind::LoadPrograms), 2);
    EXPECT_EQ(CountListed(JobKind::LoadPrograms), 1);
    // Holding the first job keeps its address from being reused, so the comparison really tells
    // two jobs apart.
    EXPECT_NE(Listed(JobKind::LoadPrograms), first);
}

TEST_F(ProcessControlTest, UpdateModulesMakesRoomAndRefusesASecondUpdate)
{
    std::vector<std::unique_ptr<CKdMovie>> films;
    for (int i = 0; i < 3; ++i) {
        films.push_back(QueuedFilm());
        host_.queue.push_back(films.back().get());
    }
    // A last update of just now keeps the scheduler from starting one by itself, so the update
    // seen below is the one asked for through UpdateModules.
    store_.SetNumber("Downloads", "KernelLastUpdate", static_cast<std::int32_t>(now_));
    Set("MaxConnections", 4);
    control_.StartProcesses(true);
    // Three review jobs and the programme job make four, equal to MaxConnections. The requested
    // update takes its place by cancelling the last job in the list.
    ASSERT_EQ(control_.GetJobs().size(), 4u);
    const auto last = std::static_pointer_cast<FakeJob>(control_.GetJobs().back());

    control_.UpdateModules();
    EXPECT_TRUE(last->cancelled);
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 1);
    EXPECT_EQ(host_.messages.back().second, 36u);

    control_.UpdateModules();
    EXPECT_EQ(host_.messages.back(), std::make_pair(W("Модули уже загружаются!"), 64u));
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 1);

    // Declined: nothing changes.
    control_.StopProcesses(true);
    host_.answer = 7;
    control_.UpdateModules();
    EXPECT_TRUE(control_.GetJobs().empty());

    // Without the server's address nothing is asked: the message says where
    // the address is set.
    host_.answer = 6;
    factory_.hasServer = false;
    // Counted first so that exactly one further message can be expected: the notice replaces the
    // question instead of following it.
    const std::size_t asked = host_.messages.size();
    control_.UpdateModules();
    ASSERT_EQ(host_.messages.size(), asked + 1);
    EXPECT_NE(host_.messages.back().first.find(W("\"ServerRoot\" раздела \"Downloads\"")), std::string::npos);
    EXPECT_EQ(host_.messages.back().second, 48u);
    EXPECT_TRUE(control_.GetJobs().empty());
}

TEST_F(ProcessControlTest, PauseKeepsJobsAndTheModelStill)
{
    control_.StartProcesses(true); // update and programme jobs, download requested
    app_.SetDownloadRequested(false);
    // Switched on by hand so that the pause has a running timer to stop and the resume something
    // to restore.
    host_.timer = true;
    const auto update = Listed(JobKind::UpdateKernel);
    const auto programs = Listed(JobKind::LoadPrograms);

    control_.PauseProcesses(true);
    EXPECT_FALSE(host_.timer);
    EXPECT_TRUE(lock_.IsPausedByThisThread());
    // With true the update job is not suspended, although it gets the log line, while the
    // programme job is. With false, further down, the update job is suspended as well.
    EXPECT_EQ(update->paused, 0);
    EXPECT_EQ(programs->paused, 1);
    EXPECT_EQ(host_.lines[update->GetId()], std::vector<std::string>{W("Процесс приостановлен!")});
    // An idle programme job gets no log line.
    EXPECT_TRUE(host_.lines[programs->GetId()].empty());

    control_.ResumeProcesses(true);
    EXPECT_TRUE(host_.timer);
    EXPECT_FALSE(lock_.IsPausedByThisThread());
    EXPECT_EQ(programs->paused, 0);
    EXPECT_EQ(host_.lines[update->GetId()].back(), W("Процесс запущен снова!"));

    control_.PauseProcesses(false);
    EXPECT_EQ(update->paused, 1);
    // Resuming normally restarts the timer. When the processes are stopped the jobs are released
    // all the same, but the timer stays off.
    app_.SetStopped(true);
    control_.ResumeProcesses(false);
    EXPECT_FALSE(host_.timer);
    EXPECT_EQ(update->paused, 0);
}

TEST_F(ProcessControlTest, ThreadDataReachesItsHandlers)
{
    const auto text = [](kd::ThreadDataCode code, const std::string& s) {
        return kd::JobMessage::Data(code, std::make_unique<std::string>(s));
    };
    kd::JobMessage version = text(kd::ThreadDataCode::UpdaterLine, "APP_VERSION=3.1");
    kd::JobMessage count = text(kd::ThreadDataCode::UpdaterLine, "NUM_ENRTIES=12");
    kd::JobMessage line = text(kd::ThreadDataCode::UpdaterLine, "...");
    // A line without a payload must be passed over: it yields neither a version alert nor an empty
    // log line.
    kd::JobMessage none = kd::JobMessage::Data(kd::ThreadDataCode::UpdaterLine);
    for (kd::JobMessage* m : {&version, &count, &line, &none})
        control_.OnThreadData(*m);
    // The version line becomes an alert with the text after the equals sign. The count line
    // appears in neither list, and other text goes to the update job's log.
    EXPECT_EQ(data_.calls, std::vector<std::string>{"version 3.1"});
    EXPECT_EQ(host_.updateLines, std::vector<std::string>{"..."});

    data_.calls.clear();
    kd::JobMessage programs = kd::JobMessage::Data(kd::ThreadDataCode::ProgramsDelivery,
                                                   std::make_unique<ProgramsDelivery>());
    kd::JobMessage reviews =
        kd::JobMessage::Data(kd::ThreadDataCode::ReviewsDelivery, std::make_unique<ReviewsDelivery>());
    kd::JobMessage advices =
        kd::JobMessage::Data(kd::ThreadDataCode::AdvicesDelivery, std::make_unique<AdvicesDelivery>());
    kd::JobMessage kernel = kd::JobMessage::Data(kd::ThreadDataCode::UpdatedKernel, std::make_unique<CKdKernel>());
    for (kd::JobMessage* m : {&programs, &reviews, &advices, &kernel})
        control_.OnThreadData(*m);
    // The three merges change the model and run with the jobs held off; the kernel is handed over
    // outside the Merge helper, so its entry says nothing about the guard. Lock and busy state
    // must both be released afterwards.
    EXPECT_EQ(data_.calls,
              (std::vector<std::string>{"programs guarded", "reviews guarded", "advices guarded", "kernel"}));
    EXPECT_FALSE(lock_.IsPausedByThisThread());
    EXPECT_FALSE(app_.IsBusy());
}

TEST_F(ProcessControlTest, StartTimeCorrectionsRunTheDueExportsWithTheOthersPaused)
{
    // The app needs an entry in its export list for corrections to lead to an export. A null one
    // will do, since the fakes never look inside it.
    app_.GetAutoExports().push_back(nullptr);
    control_.StartProcesses(true);
    host_.timer = true;
    const auto programs = Listed(JobKind::LoadPrograms);

    kd::JobMessage shifts = kd::JobMessage::Data(kd::ThreadDataCode::StartTimeCorrections,
                                                 std::make_unique<StartTimeCorrections>());
    // The corrections are applied under the guard first, and only then is the export started, so
    // it works with the shifted times. The other jobs stay suspended and the timer off until the
    // export reports its end.
    control_.OnThreadData(shifts);
    EXPECT_EQ(data_.calls, std::vector<std::string>{"shifts guarded"});
    const auto exportJob = control_.GetAutoExportJob();
    ASSERT_NE(exportJob, nullptr);
    EXPECT_TRUE(std::static_pointer_cast<FakeJob>(exportJob)->started);
    EXPECT_EQ(programs->paused, 1);
    EXPECT_FALSE(host_.timer);
    // The export job reads the model: the model lock stays open.
    EXPECT_FALSE(lock_.IsPausedByThisThread());

    // One export job at a time.
    control_.RunDueAutoExports(true);
    EXPECT_EQ(factory_.Count(JobKind::AutoExport), 1);

    kd::JobMessage done =
        kd::JobMessage::Data(kd::ThreadDataCode::AutoExportDone, std::make_unique<AutoExportResults>());
    // The end message applies the results, forgets the export job and then undoes the pause: the
    // programme job's count returns to 0 and the timer runs again.
    control_.OnThreadData(done);
    EXPECT_EQ(data_.calls.back(), "exports");
    EXPECT_EQ(control_.GetAutoExportJob(), nullptr);
    EXPECT_EQ(programs->paused, 0);
    EXPECT_TRUE(host_.timer);
}

TEST_F(ProcessControlTest, JobsOfAReplacedModuleAreStopped)
{
    auto expert = std::make_shared<CKdExpert>("orvelo.dll", "", 1, 1, 1, 0x92);
    auto other = std::make_shared<CKdExpert>("lexikor.dll", "", 1, 1, 1, 0x92);
    auto film = QueuedFilm();
    auto second = QueuedFilm();
    host_.queue = {film.get(), second.get()};
    control_.StartProcesses(true);
    const auto programs = Listed(JobKind::LoadPrograms);
    // Gives the jobs their modules by hand. The programme job and the second review job share one,
    // the first review job uses another, and the update job has none.
    programs->expert = expert;
    std::vector<std::shared_ptr<FakeJob>> reviews;
    for (const auto& job : control_.GetJobs())
        if (job->Kind() == JobKind::LoadReviews)
            reviews.push_back(std::static_pointer_cast<FakeJob>(job));
    ASSERT_EQ(reviews.size(), 2u);
    reviews[0]->expert = other;
    reviews[1]->expert = expert;

    // The file name is passed in capitals while the module was created in lower case, so the match
    // has to ignore case. Jobs with another module or with none keep running.
    control_.StopProcessesUsingFile("ORVELO.DLL");
    EXPECT_TRUE(programs->cancelled);
    EXPECT_FALSE(reviews[0]->cancelled);
    EXPECT_TRUE(reviews[1]->cancelled);
    EXPECT_EQ(CountListed(JobKind::LoadPrograms), 0);
    EXPECT_EQ(CountListed(JobKind::LoadReviews), 1);
    EXPECT_EQ(CountListed(JobKind::UpdateKernel), 1);
}

} // namespace
