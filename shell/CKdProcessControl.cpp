/*
 * Starts, pauses, stops and settles the background loading jobs. StartProcesses discards ended
 * programme jobs and refills jobs_ through the factory, holding back new review jobs once the
 * connection limit is reached. Running jobs answer with messages: OnThreadData hands their
 * payloads to the data handler, and OnThreadFinished settles the job's entry, flags and update
 * times. The stopped and download-requested flags live in CKdApp and carry decisions from one
 * scheduler step to the next. The scheduled export is kept apart in autoExportJob_, and the jobs
 * in jobs_ are suspended while it runs.
 */
#include "shell/CKdProcessControl.h"

#include <algorithm>
#include <utility>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/TvDate.h"
#include "platform/text/Cp1251.h"
#include "shell/BusyScope.h"

namespace {

// These values are the Win32 message box flags: 36 is the question icon, 32, plus the Yes and No
// buttons, 4. kIdYes is the answer that the Yes button returns.
constexpr unsigned kStyleInformation = 64;
constexpr unsigned kStyleQuestionYesNo = 36;
constexpr unsigned kStyleExclamation = 48;
constexpr int kIdYes = 6;
constexpr int kReviewProcessKind = 5;

std::string Text(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

constexpr const char* kUpdateCaption = "Загрузка модулей, библиотек и изображений";
constexpr const char* kProgramsCaption = "Загрузка программ телепередач и анонсов";
constexpr const char* kReviewsCaption = "Загрузка рецензий на ";
constexpr const char* kPaused = "Процесс приостановлен!";
constexpr const char* kResumed = "Процесс запущен снова!";
constexpr const char* kModulesLoading = "Модули уже загружаются!";
constexpr const char* kModulesQuestion =
    "С официального сайта Kadrum будут загружены обновлённые модули. Продолжать?";
// The server address is a setting of ours, with no page in the options.
constexpr const char* kNoUpdateServer =
    "Адрес сервера обновлений Kadrum не задан, модули загрузить неоткуда. Укажите его в параметре "
    "\"ServerRoot\" раздела \"Downloads\" файла настроек Kadrum.conf.";
constexpr const char* kProgramsLoading = "Загрузка программ уже включена!";
constexpr const char* kDownloadStarted = "Идёт поиск новых телепрограмм...";
constexpr const char* kDownloadEndedNew = "Поиск телепрограмм завершён: получены новые телепрограммы.";
constexpr const char* kDownloadEndedNothing = "Поиск телепрограмм завершён: новых телепрограмм нет.";
constexpr const char* kNothingNew = "Новые телепрограммы не обнаружены!";
constexpr const char* kNothingNewFailed =
    "Новые телепрограммы не обнаружены: не все источники удалось опросить. Попробуйте повторить загрузку позже.";

// The prefix is cut off before the alert: "APP_VERSION=5.1" hands on "5.1".
constexpr std::string_view kAppVersionPrefix = "APP_VERSION=";
// Lines that begin with this text, letter for letter, are swallowed: they give neither an alert
// nor a process line.
constexpr std::string_view kEntryCountPrefix = "NUM_ENRTIES=";

// Whole minutes from `from` to `to`, truncated.
std::int64_t MinutesSince(std::time_t from, std::time_t to) { return static_cast<std::int64_t>(to - from) / 60; }

// Range ends are minutes since midnight, so 545 is 9:05. Both ends belong to the range, and
// seconds are not looked at: a range that finishes at 600 still holds at 10:00:59.
bool Inside(int hour, int minute, const CKdApp::TimeRange& range)
{
    const int startHour = range.start / 60, startMinute = range.start % 60;
    const int finishHour = range.finish / 60, finishMinute = range.finish % 60;
    const bool afterStart = hour > startHour || (hour == startHour && minute >= startMinute);
    const bool beforeFinish = hour < finishHour || (hour == finishHour && minute <= finishMinute);
    return afterStart && beforeFinish;
}

} // namespace

CKdProcessControl::CKdProcessControl(CKdApp& app, kd::ModelLock& modelLock, ProcessJobFactory& factory,
                                     ProcessHost& host, ThreadDataHandler& data)
    : app_(app), modelLock_(modelLock), factory_(factory), host_(host), data_(data)
{
}

// The lock is only referenced here, so pauses that PauseProcesses took and nobody resumed are
// given back one by one; otherwise the lock would stay paused after this object is gone.
CKdProcessControl::~CKdProcessControl()
{
    for (; modelPauses_ > 0; --modelPauses_)
        modelLock_.Resume();
}

std::string CKdProcessControl::Caption(const WorkerJob& job)
{
    switch (job.Kind()) {
    case JobKind::UpdateKernel:
        return Text(kUpdateCaption);
    case JobKind::LoadPrograms:
        return Text(kProgramsCaption);
    case JobKind::LoadReviews: {
        std::string caption = Text(kReviewsCaption);
        // A review job without a film gets the bare heading, with no title after it.
        if (const CKdMovie* film = job.GetFilm())
            caption += kd::ToUpper(film->GetRussianTitles());
        return caption;
    }
    default:
        return {};
    }
}

bool CKdProcessControl::InDownloadWindow() const { return InDownloadWindow(CurrentTime()); }

bool CKdProcessControl::InDownloadWindow(std::time_t now) const
{
    // A mask of 0 sets no limit on days. The day is checked before the hours, so a day that is not
    // in the mask refuses whatever the time ranges say.
    const std::uint32_t days = app_.GetDayRanges();
    if (days != 0) {
        std::tm universal{};
        gmtime_r(&now, &universal);
        // tm_wday counts from Sunday as 0, the mask from Monday as bit 0. Monday gives (1 + 6) % 7
        // = 0, Sunday gives 6, and Saturday gives 5, so a mask of 0x20 admits Saturday alone.
        const int mondayFirst = (universal.tm_wday + 6) % 7;
        if ((days & (1u << mondayFirst)) == 0)
            return false;
    }
    if (!app_.GetTimeRanges())
        return true;
    std::tm local{};
    localtime_r(&now, &local);
    // Ranges are numbered from 1, and one match is enough. When the time limit is on but no range
    // is enabled, the loop finds nothing and the answer is no.
    for (int number = 1; number <= CKdApp::kTimeRangeCount; ++number) {
        const CKdApp::TimeRange range = app_.GetTimeRange(number);
        if (range.enabled && Inside(local.tm_hour, local.tm_min, range))
            return true;
    }
    return false;
}

// Compares addresses only and never reads through the pointer, so a late message may name a job
// that has already been destroyed.
CKdProcessControl::JobList::iterator CKdProcessControl::Find(const void* job)
{
    return std::find_if(jobs_.begin(), jobs_.end(), [job](const std::shared_ptr<WorkerJob>& entry) {
        return static_cast<const void*>(entry.get()) == job;
    });
}

// Gives the first job of the kind as a borrowed pointer; the list keeps the ownership, so it must
// not be used after the job's entry is erased.
WorkerJob* CKdProcessControl::FindKind(JobKind kind) const
{
    for (const auto& job : jobs_)
        if (job->Kind() == kind)
            return job.get();
    return nullptr;
}

// Leaves jobs_ alone: the callers take the entry out themselves and hold a shared pointer
// meanwhile, because erasing the entry could destroy the job that is referenced here.
void CKdProcessControl::Dismiss(WorkerJob& job)
{
    host_.RemoveProcess(job.GetId());
    job.Cancel();
}

// The order matters: ended jobs go first, then the request flag is settled, then the programme job
// is made, and reviews take the connections that remain. A missing programme job is started even
// when downloads are not allowed, but then it is not shown by the host.
bool CKdProcessControl::StartProcesses(bool allowed)
{
    const std::time_t now = CurrentTime();
    // A programme job that ended of a failure is made again.
    std::erase_if(jobs_, [this](const std::shared_ptr<WorkerJob>& job) {
        const bool ended = job->Kind() == JobKind::LoadPrograms && job->HasEnded();
        if (ended)
            host_.RemoveProcess(job->GetId());
        return ended;
    });
    int count = 0;
    // The programme job is not counted here. It is added further down only while a download is
    // requested, so an idle one takes no place from the reviews.
    for (const auto& job : jobs_)
        if (job->Kind() == JobKind::LoadReviews || job->Kind() == JobKind::UpdateKernel)
            ++count;
    const bool hasUpdate = FindKind(JobKind::UpdateKernel) != nullptr;
    // The pointer stays good while jobs are added below: a growing vector moves its shared
    // pointers, not the jobs they own.
    WorkerJob* programs = FindKind(JobKind::LoadPrograms);

    if (allowed) {
        if (!hasUpdate) {
            // With no stored time the default 0 makes the update look decades old, so only the
            // wait since the last attempt can hold it back.
            const std::time_t lastUpdate = app_.GetSettings().GetNumber("Downloads", "KernelLastUpdate", 0);
            // Two waits must both be over: the long one since the last successful update and the
            // shorter-purpose one since the last attempt, which keeps a failing update from
            // starting again at every step.
            if (MinutesSince(lastUpdate, now) >= app_.GetDurationExperts()
                && MinutesSince(app_.GetLastUpdateAttempt(), now) >= app_.GetDurationTryAgain()) {
                std::shared_ptr<WorkerJob> job = factory_.MakeUpdateJob();
                if (job && job->Start()) {
                    jobs_.push_back(job);
                    host_.AddProcess(job->GetId(), job->Kind(), Caption(*job), nullptr);
                    ++count;
                }
            }
        }
        if (!app_.IsDownloadRequested()) {
            // A plan of 0 means that none is set and counts as due at once; StopProcesses relies
            // on this when it clears the plan.
            const std::time_t planned = host_.GetNextPlannedDownload();
            if (planned == 0 || planned <= now)
                app_.SetDownloadRequested(true);
        }
    } else {
        app_.SetDownloadRequested(false);
    }

    if (programs == nullptr) {
        std::shared_ptr<WorkerJob> job = factory_.MakeProgramsJob();
        if (job && job->Start()) {
            // The programme job goes to the front because UpdateModules makes room from the back,
            // which leaves it as the last to be dropped.
            jobs_.insert(jobs_.begin(), job);
            if (app_.IsDownloadRequested()) {
                host_.AddProcess(job->GetId(), job->Kind(), Caption(*job), nullptr);
                ++count;
            }
        }
    } else if (app_.IsDownloadRequested()) {
        host_.AddProcess(programs->GetId(), programs->Kind(), Caption(*programs), nullptr);
        ++count;
    }

    if (allowed) {
        const bool autoLoadImages = app_.GetSettings().GetNumber("Settings\\Connections", "AutoLoadImages", 1) != 0;
        for (CKdMovie* film : host_.GetReviewQueue()) {
            // The limit holds back reviews only; the update and programme jobs above start
            // regardless. With a limit of 3 and both of those counted, one review job is started.
            if (count >= app_.GetMaxConnections())
                break;
            // A retry time of 0, as EndReviewSearch sets it, lies so far back that the wait is
            // over. Films in another search state are passed over, so one already started gets no
            // second job.
            if (film == nullptr || film->GetSearchState() != CKdMovie::kSearchQueued
                || MinutesSince(film->GetRetryTime(), now) < app_.GetDurationTryAgain())
                continue;
            std::shared_ptr<WorkerJob> job = factory_.MakeReviewsJob(*film, autoLoadImages);
            if (!job || !job->Start())
                continue;
            jobs_.push_back(job);
            host_.AddProcess(job->GetId(), job->Kind(), Caption(*job), film);
            ++count;
            {
                // The pause covers just the change of the film's state and ends with the block,
                // before the host is told.
                const kd::ModelLock::PauseGuard pause(modelLock_);
                film->SetSearchState(CKdMovie::kSearchStarted, true);
            }
            host_.OnReviewSearchStarted(*film);
        }
    }
    return true;
}

// StopAllProcesses sets the stopped flag, so the ticks after it take the first branch with allowed
// false and the full stop is not repeated every time. Coming back into the window does not clear
// the flag here; StartAllProcesses does.
void CKdProcessControl::OnSchedulerTick()
{
    if (InDownloadWindow() || app_.IsStopped())
        StartProcesses(!app_.IsStopped());
    else
        StopAllProcesses();
}

void CKdProcessControl::StopProcesses(bool all)
{
    // A stopped pass ends untold: the user stopped it or left the hours.
    userDownload_.reset();
    if (all) {
        JobList stopped;
        // The list is emptied before any job is cancelled, so a finish message that arrives later
        // finds no entry in jobs_ and is ignored.
        stopped.swap(jobs_);
        for (const auto& job : stopped)
            Dismiss(*job);
        // With the plan cleared, the next allowed step requests a download immediately instead of
        // waiting for the old time.
        host_.SetNextPlannedDownload(0);
    } else {
        const auto it = std::find_if(jobs_.begin(), jobs_.end(),
                                     [](const auto& job) { return job->Kind() == JobKind::LoadPrograms; });
        if (it != jobs_.end()) {
            const std::shared_ptr<WorkerJob> job = *it;
            jobs_.erase(it);
            Dismiss(*job);
        }
    }
    RestoreExperts();
    host_.ClearStatus();
}

bool CKdProcessControl::AbortProcess(JobId job)
{
    const auto it = std::find_if(jobs_.begin(), jobs_.end(),
                                 [job](const std::shared_ptr<WorkerJob>& entry) { return entry->GetId() == job; });
    if (it == jobs_.end())
        return false;
    const std::shared_ptr<WorkerJob> held = *it;
    const std::time_t now = CurrentTime();
    if (held->Kind() == JobKind::LoadPrograms) {
        userDownload_.reset();
        // The plan must lie ahead when the request flag is dropped below. Otherwise the next
        // allowed step would find the download due and request again what the user has just
        // aborted.
        PlanNextDownload(app_.GetDurationTryAgain(), now);
        RestoreExperts();
        app_.SetDownloadRequested(false);
    } else if (held->Kind() == JobKind::UpdateKernel) {
        // An abort counts as an attempt, so the scheduler waits the retry time before it makes
        // another update job.
        app_.SetLastUpdateAttempt(now);
    }
    held->Cancel();
    jobs_.erase(it);
    return true;
}

void CKdProcessControl::StopProcessesUsingFile(std::string_view moduleFile)
{
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        // This copy keeps the job alive through Dismiss and the erase. Only erase supplies the
        // next position when an entry goes, hence the continue past the increment.
        const std::shared_ptr<WorkerJob> job = *it;
        if (job->Kind() == JobKind::LoadPrograms)
            RestoreExperts();
        if (job->Kind() == JobKind::LoadPrograms || job->Kind() == JobKind::LoadReviews) {
            // A job with no current expert is not using the module and stays in the list.
            const std::shared_ptr<const CKdExpert> expert = job->GetCurrentExpert();
            if (expert && expert->IsModule(moduleFile, true)) {
                Dismiss(*job);
                it = jobs_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void CKdProcessControl::StopReviewProcess(int kind, const CKdMovie& film)
{
    if (kind != kReviewProcessKind)
        return;
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [&film](const auto& job) {
        // Films are matched by address, not by title, so another film of the same name keeps its
        // job.
        return job->Kind() == JobKind::LoadReviews && job->GetFilm() == &film;
    });
    if (it == jobs_.end())
        return;
    const std::shared_ptr<WorkerJob> job = *it;
    jobs_.erase(it);
    // Its film is going away: the job is told to stop as well.
    Dismiss(*job);
}

void CKdProcessControl::SuspendJobs(bool keepUpdate)
{
    host_.StopSchedulerTimer();
    for (const auto& job : jobs_) {
        // A programme job that runs without a request is not shown by the host, so it gets no
        // line. ResumeJobs uses the same test.
        if (app_.IsDownloadRequested() || job->Kind() != JobKind::LoadPrograms)
            host_.AddProcessLine(job->GetId(), Text(kPaused));
        if (!(keepUpdate && job->Kind() == JobKind::UpdateKernel))
            job->Suspend();
    }
}

void CKdProcessControl::ResumeJobs(bool keepUpdate)
{
    for (const auto& job : jobs_) {
        if (app_.IsDownloadRequested() || job->Kind() != JobKind::LoadPrograms)
            host_.AddProcessLine(job->GetId(), Text(kResumed));
        if (!(keepUpdate && job->Kind() == JobKind::UpdateKernel))
            job->Resume();
    }
    // While everything is stopped the timer stays off; StartAllProcesses turns it on again.
    if (!app_.IsStopped())
        host_.StartSchedulerTimer();
}

// Calls may nest: each adds one pause of the model lock, and modelPauses_ remembers how many are
// owed. Pair each call with ResumeProcesses, passing the same keepUpdate so that the same jobs are
// resumed.
void CKdProcessControl::PauseProcesses(bool keepUpdate)
{
    SuspendJobs(keepUpdate);
    modelLock_.Pause();
    ++modelPauses_;
}

void CKdProcessControl::ResumeProcesses(bool keepUpdate)
{
    // The lock is released before the jobs go on, the reverse of PauseProcesses. A call with no
    // pause outstanding leaves the lock alone but still resumes the jobs and the timer.
    if (modelPauses_ > 0) {
        --modelPauses_;
        modelLock_.Resume();
    }
    ResumeJobs(keepUpdate);
}

void CKdProcessControl::RunDueAutoExports(bool periodic)
{
    // One export runs at a time: autoExportJob_ stays set until AutoExportDone arrives, and a call
    // made meanwhile does nothing.
    if (autoExportJob_ || app_.GetAutoExports().empty())
        return;
    std::vector<std::shared_ptr<CKdAutoExport>> due = host_.CopyDueAutoExports(periodic);
    if (due.empty())
        return;
    std::shared_ptr<WorkerJob> job = factory_.MakeAutoExportJob(std::move(due));
    if (!job)
        return;
    // The export reads the model while the other jobs wait at their
    // checkpoints; the model lock stays open to it.
    SuspendJobs(false);
    if (job->Start()) {
        // The job is deliberately kept out of jobs_, so SuspendJobs, StopProcesses and the
        // connection count do not touch it. On a failed start no end message would resume the
        // others, so the else branch does it.
        autoExportJob_ = std::move(job);
    } else {
        ResumeJobs(false);
    }
}

void CKdProcessControl::StartAllProcesses()
{
    host_.StartSchedulerTimer();
    app_.SetStopped(false);
    StartProcesses(true);
}

void CKdProcessControl::StopAllProcesses()
{
    // The flag is set first. The closing StartProcesses(false) then clears the download request
    // and puts a fresh programme job into the emptied list.
    app_.SetStopped(true);
    const BusyScope busy(app_);
    StopProcesses(true);
    StartProcesses(false);
}

void CKdProcessControl::StartProcessesInWindow()
{
    if (InDownloadWindow())
        StartAllProcesses();
}

void CKdProcessControl::UpdateModules()
{
    if (FindKind(JobKind::UpdateKernel) != nullptr) {
        host_.ShowMessage(Text(kModulesLoading), kStyleInformation);
        return;
    }
    if (!factory_.HasUpdateServer()) {
        host_.ShowMessage(Text(kNoUpdateServer), kStyleExclamation);
        return;
    }
    if (host_.ShowMessage(Text(kModulesQuestion), kStyleQuestionYesNo) != kIdYes)
        return;
    // An empty list ends it whatever MaxConnections holds.
    while (!jobs_.empty() && static_cast<std::int64_t>(jobs_.size()) >= app_.GetMaxConnections()) {
        // Room is made for one more job, newest first. With a limit of 3 and three jobs listed,
        // the last is dropped and the update job becomes the third.
        const std::shared_ptr<WorkerJob> last = jobs_.back();
        jobs_.pop_back();
        Dismiss(*last);
    }
    std::shared_ptr<WorkerJob> job = factory_.MakeUpdateJob();
    if (job && job->Start()) {
        jobs_.push_back(job);
        host_.AddProcess(job->GetId(), job->Kind(), Caption(*job), nullptr);
    }
    // The step that this runs finds the update job in the list and does not make a second one. It
    // also lifts a stop, whether or not the update could be started.
    StartAllProcesses();
}

void CKdProcessControl::UpdatePrograms()
{
    if (app_.IsDownloadRequested()) {
        host_.ShowMessage(Text(kProgramsLoading), kStyleInformation);
        // A pass that the scheduler began becomes the user's, so its end will be told. An existing
        // record is kept, since a new one would forget programmes or failures already noted.
        if (!userDownload_)
            userDownload_ = UserDownload {};
        StartAllProcesses();
        return;
    }
    if (host_.RunLoadProgramsDialog()) {
        // Raising the flag here lets the step below start at once, without regard to the planned
        // time.
        app_.SetDownloadRequested(true);
        userDownload_ = UserDownload {};
        host_.ShowStatus(Text(kDownloadStarted));
        StartAllProcesses();
    }
}

// Puts each expert's not-before time back to its stored value, undoing what was set for a single
// pass. It runs under a model-lock pause and does nothing while there is no kernel.
void CKdProcessControl::RestoreExperts()
{
    const std::shared_ptr<CKdKernel>& kernel = app_.GetKernel();
    if (!kernel)
        return;
    const kd::ModelLock::PauseGuard pause(modelLock_);
    for (const auto& expert : kernel->GetExperts())
        if (expert)
            expert->SetNotBefore(expert->GetStoredNotBefore());
}

void CKdProcessControl::PlanNextDownload(std::int32_t minutes, std::time_t now)
{
    const std::time_t planned = now + static_cast<std::time_t>(minutes) * 60;
    const std::time_t next = host_.GetNextPlannedDownload();
    // Only a plan that is past or later than the new one is replaced; an earlier one still ahead
    // stays. At now = 1000 with 10 minutes the new plan is 1600: a next of 1300 is kept, while 0
    // or 2000 becomes 1600.
    if (next < now || next > planned)
        host_.SetNextPlannedDownload(planned);
}

void CKdProcessControl::OnThreadData(kd::JobMessage& message)
{
    using kd::ThreadDataCode;
    switch (message.DataCode()) {
    case ThreadDataCode::UpdatedKernel:
        if (auto kernel = message.payload.Take<CKdKernel>())
            data_.ApplyUpdatedKernel(std::move(kernel));
        break;
    case ThreadDataCode::UpdaterLine: {
        const std::unique_ptr<std::string> text = message.payload.Take<std::string>();
        if (!text)
            break;
        // The view points into the string that text owns, so text has to live until the end of
        // this case.
        const std::string_view line = *text;
        if (line.starts_with(kAppVersionPrefix))
            data_.RaiseNewVersionAlert(std::string(line.substr(kAppVersionPrefix.size())));
        else if (!line.starts_with(kEntryCountPrefix))
            host_.AddProcessLineByKind(JobKind::UpdateKernel, *text);
        break;
    }
    case ThreadDataCode::ProgramsDelivery:
        if (auto delivery = message.payload.Take<ProgramsDelivery>()) {
            const BusyScope busy(app_);
            const kd::ModelLock::PauseGuard pause(modelLock_);
            // The merge stands first in the condition so that it runs for scheduled passes too;
            // only the note of new programmes depends on a user's pass.
            if (data_.MergePrograms(std::move(delivery)) && userDownload_)
                userDownload_->newProgrammes = true;
        }
        break;
    case ThreadDataCode::ReviewsDelivery:
        if (auto delivery = message.payload.Take<ReviewsDelivery>()) {
            const BusyScope busy(app_);
            const kd::ModelLock::PauseGuard pause(modelLock_);
            data_.MergeReviews(std::move(delivery));
        }
        break;
    case ThreadDataCode::DownloadResult:
        if (app_.IsDownloadRequested()) {
            // These three values lead to the regular interval. Any other, such as 5, leads to the
            // retry interval and marks a user's pass as failed.
            const bool planned = message.value == 0 || message.value == 10001 || message.value == 10002;
            PlanNextDownload(planned ? app_.GetDurationPrograms() : app_.GetDurationTryAgain(), CurrentTime());
            if (!planned && userDownload_)
                userDownload_->failed = true;
        }
        break;
    case ThreadDataCode::AdvicesDelivery:
        if (auto delivery = message.payload.Take<AdvicesDelivery>()) {
            const BusyScope busy(app_);
            const kd::ModelLock::PauseGuard pause(modelLock_);
            data_.MergeAdvices(std::move(delivery));
        }
        break;
    case ThreadDataCode::StartTimeCorrections:
        if (auto corrections = message.payload.Take<StartTimeCorrections>()) {
            const BusyScope busy(app_);
            {
                // The inner block ends the pause before the exports are started, because the
                // export job needs the model lock open.
                const kd::ModelLock::PauseGuard pause(modelLock_);
                data_.ApplyStartTimeCorrections(std::move(corrections));
            }
            RunDueAutoExports(false);
        }
        break;
    case ThreadDataCode::AutoExportDone: {
        if (auto results = message.payload.Take<AutoExportResults>())
            data_.ApplyAutoExportResults(std::move(results));
        // Resumes the jobs that RunDueAutoExports suspended. The pointer is cleared first, and
        // without a recorded job nothing is resumed, so a stray message cannot upset a pause taken
        // elsewhere.
        if (autoExportJob_) {
            autoExportJob_.reset();
            ResumeJobs(false);
        }
        break;
    }
    default:
        break;
    }
}

void CKdProcessControl::OnThreadFinished(kd::ThreadResult result, const void* job)
{
    const auto it = Find(job);
    // A job that left the list was stopped, aborted or dropped: the process
    // manager let go of it then, and its film may be gone.
    if (it == jobs_.end())
        return;
    // Keeps the job alive after its entry is erased below, as its kind and film are still needed.
    const std::shared_ptr<WorkerJob> held = *it;
    if (held->Kind() == JobKind::LoadPrograms && userDownload_) {
        // The user looks for the pass he started: its record stays listed.
        host_.FinishProcess(held->GetId());
    } else {
        host_.RemoveProcess(held->GetId());
    }
    if (held->Kind() == JobKind::LoadPrograms) {
        // The programme job's entry stays in jobs_ on this path; the next StartProcesses removes
        // it once it has ended and makes a new one.
        app_.SetDownloadRequested(false);
        RestoreExperts();
        if (userDownload_) {
            // The record is copied and cleared before the host is called, so the pass is already
            // closed when its end is told.
            const UserDownload download = *userDownload_;
            userDownload_.reset();
            TellDownloadEnd(download);
        }
        return;
    }
    jobs_.erase(it);
    if (held->Kind() == JobKind::UpdateKernel) {
        const std::time_t now = CurrentTime();
        // The attempt is noted for either outcome, the update time only for success. After a
        // failure the old update time stands, and the retry wait alone decides when to try again.
        app_.SetLastUpdateAttempt(now);
        if (result == kd::ThreadResult::Done)
            app_.GetSettings().SetNumber("Downloads", "KernelLastUpdate", static_cast<std::int32_t>(now));
    } else if (held->Kind() == JobKind::LoadReviews) {
        // The film may have left the database, and with it the queue, since.
        CKdMovie* film = held->GetFilm();
        // The film pointer is looked up in the queue by address before anything is read through
        // it, which keeps a film that has been deleted meanwhile from being touched.
        const std::vector<CKdMovie*> queue = film != nullptr ? host_.GetReviewQueue() : std::vector<CKdMovie*>{};
        if (std::find(queue.begin(), queue.end(), film) != queue.end())
            EndReviewSearch(*film, result);
    }
}

void CKdProcessControl::TellDownloadEnd(const UserDownload& download)
{
    // New programmes outweigh a failure: a pass that brought some and also had a failing source is
    // told as successful.
    if (download.newProgrammes) {
        // The new-programmes alert names them.
        host_.ShowStatus(Text(kDownloadEndedNew));
        return;
    }
    host_.ShowStatus(Text(kDownloadEndedNothing));
    host_.ShowMessageLater(Text(download.failed ? kNothingNewFailed : kNothingNew), kStyleInformation);
}

void CKdProcessControl::EndReviewSearch(CKdMovie& film, kd::ThreadResult result)
{
    const bool failed = result != kd::ThreadResult::Done;
    {
        const kd::ModelLock::PauseGuard pause(modelLock_);
        film.SetRetryTime(0);
        // Failure is tested first, so a film that already has reviews is still marked failed when
        // its search fails, and the reviews are counted only after a finished search.
        const std::uint16_t state = failed                          ? CKdMovie::kSearchFailed
                                    : film.CountReviews(false) == 0 ? CKdMovie::kSearchNothingFound
                                                                    : CKdMovie::kSearchFound;
        film.SetSearchState(state, true);
        host_.DequeueFilm(film, failed);
    }
    host_.OnReviewSearchEnded(film);
}
