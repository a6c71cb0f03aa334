/*
 * Keeps one programme database open and carries it through reading, checking, merging, editing and
 * saving. A file is first read into a separate result, and Adopt moves that into the document only
 * once the file is accepted; the views are then released, the experts and locales prepared and the
 * jobs restarted. Deliveries and programme operations change the shared database, tell the views
 * to redraw where rows are affected, and set the modified flag that a successful save clears. The
 * periodic check drives reminders, automatic saving and exports, and its first run ends the
 * start-up phase, during which opening a database leaves the jobs alone.
 */
#include "shell/CKdDocument.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "core/AdvicesDelivery.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/CKdUpdate.h"
#include "core/DatabaseFile.h"
#include "core/ProgramsDelivery.h"
#include "core/ReviewsDelivery.h"
#include "core/ShowMessageBox.h"
#include "core/StartTimeCorrections.h"
#include "core/TvDate.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "platform/archive/UserException.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "shell/CKdApp.h"
#include "shell/DocumentAlerts.h"
#include "shell/DocumentProcesses.h"
#include "shell/DocumentViews.h"
#include "shell/DocumentWizards.h"
#include "shell/BusyScope.h"

namespace fs = std::filesystem;

namespace {

// The class library's standard reports (UTF-8 here).
constexpr const char* kCannotOpen = "Не удалось открыть документ.";
constexpr const char* kCannotSave = "Не удалось сохранить документ.";
constexpr const char* kInvalidName = "Недопустимое имя файла.";
constexpr const char* kSaveChanges = "В базу телепередач были внесены изменения. Сохранить её перед выходом?";
constexpr const char* kUnknownChannels = "Просмотр базы данных невозможен!";

constexpr int kReviewJobKind = 5;
// Four hours in seconds, 14400, added to the day value of today.
constexpr std::time_t kMorningDelay = 4 * 60 * 60;

// The texts above are UTF-8, while the message box takes Windows-1251, so they are converted here.
void Tell(const char* utf8, unsigned style) { ShowMessageBox(kd::Utf8ToCp1251(utf8), style); }

fs::path DiskPath(const std::string& path) { return fs::path(kd::Cp1251ToUtf8(path)); }

// The form two paths of one file share: absolute, normalised and lower-cased,
// so that the same file is never written over by a new database.
std::string PathKey(const std::string& path)
{
    std::error_code error;
    // This also accepts a path whose last parts do not exist yet, which is the usual case for a
    // new database.
    fs::path full = fs::weakly_canonical(DiskPath(path), error);
    if (error)
        full = fs::absolute(DiskPath(path), error).lexically_normal();
    return kd::ToLower(kd::Utf8ToCp1251(full.string()));
}

// The day value of the universal-time date of a moment.
std::time_t UniversalDate(std::time_t moment)
{
    // Cuts a moment down to midnight in universal time: 90061, which is 01:01:01 on 2 January
    // 1970, becomes 86400.
    std::tm fields {};
    gmtime_r(&moment, &fields);
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    return timegm(&fields);
}

} // namespace

// Holds all that a file yields apart from the document, so a refused file can be dropped without
// undoing anything.
struct CKdDocument::ReadResult {
    std::unique_ptr<CKdBase> database;
    DatabaseFile::Times times;
    // Goes to the kernel only when the document takes the file.
    DatabaseFile::RunState runState;
};

CKdDocument::CKdDocument(CKdApp& app, DocumentViews& views, DocumentAlerts& alerts, DocumentProcesses& processes,
                         DocumentWizards& wizards)
    : app_(app), views_(views), alerts_(alerts), processes_(processes), wizards_(wizards)
{
}

CKdDocument::~CKdDocument() = default;

std::string CKdDocument::GetTitle() const
{
    // Both separators are recognised, so "C:\tv\week.dat" and "/tv/week.dat" both give "week.dat".
    const std::size_t slash = path_.find_last_of("/\\");
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

std::string CKdDocument::GetFrameTitle() const
{
    const std::string title = GetTitle();
    return title.empty() ? std::string(kAppTitle) : title + " - " + kAppTitle;
}

CKdCatalogue* CKdDocument::Catalogue() const { return app_.GetCatalogue().get(); }

// ---- file operations ----

void CKdDocument::DeleteContents() { processes_.StopProcesses(true); }

std::unique_ptr<CKdDocument::ReadResult> CKdDocument::ReadDatabaseFile(const std::string& path)
{
    const BusyScope busy(app_);
    const fs::path file = DiskPath(path);
    std::error_code error;
    // The jobs are stopped only after this test, so a path that is not a regular file leaves them
    // running.
    if (!fs::is_regular_file(file, error)) {
        Tell(kCannotOpen, kMbIconExclamation);
        return nullptr;
    }
    DeleteContents();
    auto read = std::make_unique<ReadResult>();
    try {
        // The kernel pointer may be null here. The run state is collected in the result and not
        // applied to the kernel yet.
        read->database = DatabaseFile(app_.GetKernel().get()).Load(file, read->times, &read->runState);
        // Dropped finishes are only logged to the error stream; the database is still accepted.
        if (const std::size_t dropped = read->database->GetDroppedFinishes(); dropped > 0)
            std::fprintf(stderr, "Kadrum: %s: %zu %s; %s dropped\n", file.string().c_str(), dropped,
                         dropped == 1 ? "programme ends before it starts" : "programmes end before they start",
                         dropped == 1 ? "its finish was" : "their finishes were");
        return read;
    } catch (const kd::UserException&) {
        // The archive has told the user already.
    } catch (const std::exception&) {
        Tell(kCannotOpen, kMbIconExclamation);
    }
    return nullptr;
}

void CKdDocument::Adopt(ReadResult& read)
{
    // Jobs that share the previous database keep it alive; the document itself lets go of it here,
    // so a caller that still needs it must hold its own pointer.
    database_ = std::move(read.database);
    if (const std::shared_ptr<CKdKernel>& kernel = app_.GetKernel())
        read.runState.ApplyTo(*kernel);
    nextDownload_ = read.times.nextDownload;
    lastCheck_ = read.times.lastCheck;
    newestAdvice_ = read.times.newestAdvice;
    // A database altered while loading differs from its file and so counts as modified. The flag
    // must be read before the next line resets it.
    modified_ = database_->GetChangedDuringLoad();
    database_->ResetChangedDuringLoad();
}

// Takes the file without the channel check, view release and job restart that OnOpenDocument
// performs.
bool CKdDocument::LoadDatabaseArchive(const std::string& path)
{
    const std::unique_ptr<ReadResult> read = ReadDatabaseFile(path);
    if (!read)
        return false;
    Adopt(*read);
    return true;
}

bool CKdDocument::SaveDatabaseArchive(const std::string& path)
{
    if (!database_)
        return false;
    const BusyScope busy(app_);
    const fs::path file = DiskPath(path);
    std::error_code error;
    // The path needs a file name, must not name a directory, and its folder must already exist. A
    // bare name such as "week.dat" has an empty parent, so the current folder is tested instead.
    if (file.filename().empty() || fs::is_directory(file, error) ||
        !fs::is_directory(file.parent_path().empty() ? fs::path(".") : file.parent_path(), error)) {
        Tell(kInvalidName, kMbIconExclamation);
        return false;
    }
    try {
        DatabaseFile(app_.GetKernel().get()).Save(file, *database_, {nextDownload_, lastCheck_, newestAdvice_});
    } catch (const kd::UserException&) {
        // No message here, because the archive has already reported this kind of error, as in
        // ReadDatabaseFile.
        return false;
    } catch (const std::exception&) {
        Tell(kCannotSave, kMbIconExclamation);
        return false;
    }
    // Reached only after a complete save; the failing exits above keep the modified state.
    modified_ = false;
    return true;
}

bool CKdDocument::OnSaveDocument(const std::string& path)
{
    if (!SaveDatabaseArchive(path))
        return false;
    app_.SetLastSaveTime(CurrentTime());
    return true;
}

bool CKdDocument::DoFileSave()
{
    // An installed save command takes precedence even when a path is known.
    if (saveCommand_)
        return saveCommand_();
    return !path_.empty() && OnSaveDocument(path_);
}

bool CKdDocument::SaveModified()
{
    if (!modified_)
        return true;
    switch (ShowMessageBox(kd::Utf8ToCp1251(kSaveChanges), kMbYesNoCancel)) {
    case kIdCancel: return false;
    // A save that fails or is abandoned returns false too, so closing is cancelled and the changes
    // are not lost.
    case kIdYes: return DoFileSave();
    // Answering No lets closing go on but leaves the modified flag set.
    default: return true;
    }
}

void CKdDocument::ReleaseViews()
{
    // The tree mode and column layout are stored before the panes are emptied. Callers keep the
    // previous database alive during this call, since the views may still point into it.
    views_.SaveTreeMode();
    views_.SaveColumnLayout();
    alerts_.ClearAlerts();
    views_.ShowProgramme(nullptr);
    views_.BlankDossier();
}

void CKdDocument::PrepareOpenedDatabase()
{
    if (const std::shared_ptr<CKdKernel>& kernel = app_.GetKernel()) {
        std::vector<std::uint16_t> subscribed;
        // The subscribed channels are gathered from the locales as they were stored, before
        // SyncLocales below adjusts them to the kernel's channels.
        for (const auto& locale : database_->Locales()) {
            if (locale->IsSubscribed())
                subscribed.push_back(locale->GetChannel());
        }
        kernel->MarkExpertsToRun(subscribed, false);
        if (kernel->HasNewExperts())
            alerts_.RaiseNewChannelsAlert();
        database_->SyncLocales(kernel->GetChannels());
    }
    if (CKdCatalogue* catalogue = Catalogue())
        MarkCatalogueAutoSelection(*catalogue);
    app_.CleanCache();
    // Automatic saving is timed from the opening and not from the last save of an earlier
    // database.
    app_.SetLastSaveTime(CurrentTime());
}

void CKdDocument::RestartProcesses(bool created)
{
    if (!firstCheckDone_)
        return; // start-up arms the jobs itself
    // Read before the jobs are stopped, because the choice below depends on the state at entry.
    const bool wasStopped = app_.IsStopped();
    // Opening a file past start-up discards the newest advice time that Adopt has just taken from
    // it, so recommendations count as not yet received.
    if (!created)
        newestAdvice_ = 0;
    processes_.StopAllProcesses();
    // If the application was not stopped, all jobs start again. If it was, a created database
    // still gets StartProcesses, while an opened one starts nothing.
    if (!wasStopped)
        processes_.StartAllProcesses();
    else if (created)
        processes_.StartProcesses(false);
}

bool CKdDocument::OnOpenDocument(const std::string& path)
{
    std::error_code error;
    // During start-up an absent file fails silently; later the same case goes on to
    // ReadDatabaseFile, which tells the user.
    if (!firstCheckDone_ && !fs::exists(DiskPath(path), error))
        return false;

    const std::unique_ptr<ReadResult> read = ReadDatabaseFile(path);
    if (!read)
        return false;

    // The channel check comes before the read database is taken: a refused
    // file must not replace the open one, whose path the document keeps.
    bool channelsUpdated = false;
    // A copy of the pointer, so this kernel stays alive while the wizard runs.
    const std::shared_ptr<CKdKernel> kernel = app_.GetKernel();
    if (kernel && !read->database->KnowsAllChannels(kernel->GetChannels())) {
        // A database that mentions channels unknown to the kernel is given one chance: the wizard
        // may update the kernel, and the check is then repeated.
        if (!wizards_.RunUpdateWizard(*kernel)) {
            app_.SetStartupCancelled(true);
            return false;
        }
        if (!read->database->KnowsAllChannels(kernel->GetChannels())) {
            Tell(kUnknownChannels, kMbIconStop);
            return false;
        }
        channelsUpdated = true;
    }

    // The views let go of the previous database while it still exists.
    const std::shared_ptr<CKdBase> previous = database_;
    Adopt(*read);
    ReleaseViews();

    // Fewer locales than kernel channels means there are channels this database has not met. This
    // must be compared before PrepareOpenedDatabase syncs the two, and is skipped when the wizard
    // has just updated the kernel.
    if (kernel && !channelsUpdated && database_->Locales().size() < kernel->GetChannels().size())
        alerts_.RaiseNewChannelsAlert();
    PrepareOpenedDatabase();
    RestartProcesses(false);
    return true;
}

bool CKdDocument::OnNewDocument()
{
    // The dossier is remembered before the wizard opens, and every exit that returns false
    // restores it.
    views_.RememberDossier();
    DocumentWizards::NewDatabase choice;
    choice.database = std::make_unique<CKdBase>();
    if (!wizards_.RunNewDatabaseWizard(choice)) {
        app_.SetStartupCancelled(true);
        views_.RestoreDossier();
        return false;
    }
    // Choosing the file that is already open ends here, whether it was to be opened or created, so
    // the open database is never overwritten by an empty one.
    if (!path_.empty() && PathKey(choice.path) == PathKey(path_)) {
        views_.RestoreDossier();
        return false;
    }

    if (choice.openExisting) {
        if (!OnOpenDocument(choice.path)) {
            views_.RestoreDossier();
            return false;
        }
        // OnOpenDocument leaves the path to its caller, and it is set only after success.
        path_ = choice.path;
        return true;
    }

    // The new database is written before it replaces the open one, so a
    // failed write leaves the document as it was.
    DeleteContents();
    // Saving writes the document's own database, so the new one has to be in place first. The old
    // one is held here to be put back on failure and to outlive ReleaseViews on success.
    const std::shared_ptr<CKdBase> previous = std::exchange(database_, std::move(choice.database));
    const bool wasModified = std::exchange(modified_, false);
    if (!OnSaveDocument(choice.path)) {
        database_ = previous;
        modified_ = wasModified;
        views_.RestoreDossier();
        return false;
    }
    ReleaseViews();
    path_ = choice.path;
    if (const std::shared_ptr<CKdKernel>& kernel = app_.GetKernel()) {
        for (const auto& expert : kernel->GetExperts()) {
            // These times describe data received for the previous database. Clearing them lets the
            // experts begin afresh for the empty one.
            expert->SetLastDataTime(0);
            expert->SetNotBefore(0);
            expert->SetStoredNotBefore(0);
        }
    }
    PrepareOpenedDatabase();
    RestartProcesses(true);
    return true;
}

// ---- deliveries ----

bool CKdDocument::MergeLoadedPrograms(ProgramsDelivery& delivery, std::vector<std::unique_ptr<CKdUpdate>>& updates,
                                      std::vector<CKdUnit*>& touched, ProgressSink* progress)
{
    if (!database_)
        return false;
    // Its channel-days stay undelivered, so the next pass loads them again.
    if (database_->IsStale(delivery))
        return false;
    // Without a catalogue the lookup stays empty and the merge receives a null pointer.
    std::optional<CKdCatalogueLookup> lookup;
    if (CKdCatalogue* catalogue = Catalogue())
        lookup.emplace(*catalogue);
    database_->MergeLoaded(delivery, updates, touched, lookup ? &*lookup : nullptr, progress);
    // Source times are recorded before the test for touched days, so a delivery that brought
    // nothing new still marks its periods as delivered and sets the retry times.
    if (delivery.loadedFiles != nullptr && loadedFileReader_)
        UpdateSourceTimes(loadedFileReader_(*delivery.loadedFiles));
    if (touched.empty())
        return false;
    views_.RefreshAfterMerge(touched);
    modified_ = true;
    return true;
}

bool CKdDocument::ReceivePrograms(std::unique_ptr<ProgramsDelivery> delivery, ProgressSink* progress)
{
    if (!delivery)
        return false;
    std::vector<std::unique_ptr<CKdUpdate>> updates;
    std::vector<CKdUnit*> touched;
    bool merged = false;
    {
        // The busy state ends with this block, before the alert is raised.
        const BusyScope busy(app_);
        merged = MergeLoadedPrograms(*delivery, updates, touched, progress);
    }
    // The updates and the delivery both live until the function returns, so the alert can still
    // read them.
    if (merged)
        alerts_.RaiseNewProgramsAlert(updates, delivery->addedTopics);
    return merged;
}

bool CKdDocument::UpdateSourceTimes(const std::vector<LoadedSourceTimes>& records)
{
    if (!database_)
        return true;
    const std::shared_ptr<CKdKernel>& kernel = app_.GetKernel();
    for (const LoadedSourceTimes& record : records) {
        // A period that was not fully covered is not marked as delivered, and its expert's times
        // stay unchanged.
        if (!record.periodCovered)
            continue;
        database_->MarkDelivered(record.expertId, record.periodStart, record.periodEnd, record.channels);
        const std::shared_ptr<CKdExpert> expert = kernel ? kernel->FindExpert(record.expertId, true) : nullptr;
        if (!expert)
            continue;
        // The waiting time only moves forward. A retry time that has already passed is replaced by
        // one counted from now: with 30 minutes to try again and now at 10000, the next attempt is
        // at 11800. A later retry time is taken as it is.
        if (expert->GetNotBefore() < record.retryTime) {
            const std::time_t now = CurrentTime();
            const std::time_t next =
                record.retryTime <= now ? now + std::time_t {app_.GetDurationTryAgain()} * 60 : record.retryTime;
            expert->SetNotBefore(next);
            expert->SetStoredNotBefore(next);
            modified_ = true;
        }
        // The stamp also only grows, so records may come in any order and the newest one wins.
        if (expert->GetLastDataTime() < record.sourceStamp) {
            expert->SetLastDataTime(record.sourceStamp);
            modified_ = true;
        }
    }
    return true;
}

bool CKdDocument::MergeAdvices(AdvicesDelivery& delivery)
{
    if (!database_ || !database_->MergeAdvices(delivery))
        return false;
    // The last day of the delivery is taken as its newest, and an older delivery does not move the
    // stored time back.
    if (!delivery.days.empty() && delivery.days.back() > newestAdvice_)
        newestAdvice_ = delivery.days.back();
    modified_ = true;
    return true;
}

bool CKdDocument::MergeReviews(ReviewsDelivery& delivery)
{
    if (!database_)
        return false;
    std::optional<CKdCatalogueLookup> lookup;
    if (CKdCatalogue* catalogue = Catalogue())
        lookup.emplace(*catalogue);
    if (!database_->MergeReviews(delivery, lookup ? &*lookup : nullptr))
        return false;
    // Only a delivery that names a film has rows to refresh.
    if (delivery.film != nullptr)
        views_.RefreshFilmRows(*delivery.film);
    modified_ = true;
    return true;
}

void CKdDocument::ApplyStartTimeCorrections(const StartTimeCorrections& corrections, ProgressSink* progress)
{
    if (!database_)
        return;
    // The shown programme is noted before the pane is cleared, so that the grid can be refilled
    // around it once the times have moved.
    CKdTopic* tracked = views_.GetShownProgramme();
    views_.ShowProgramme(nullptr);
    database_->ShiftByHour(corrections, tracked, progress);
    views_.RebuildTree();
    views_.RefillGrid(tracked);
    modified_ = true;
}

// ---- programme operations ----

void CKdDocument::ShiftChannelTimes(CKdTopic& topic, int minutes)
{
    if (!database_)
        return;
    const BusyScope busy(app_);
    // The pane lets go of its programme before the database rearranges the group; the tree and
    // grid are rebuilt afterwards from the shifted times.
    views_.ShowProgramme(nullptr);
    CKdTopic* tracked = &topic;
    database_->ShiftTimes(topic.GetGroupKey(), minutes, tracked);
    views_.RebuildTree();
    views_.RefillGrid(tracked);
    modified_ = true;
}

void CKdDocument::DeleteDubiousPrograms(const CKdTopic& topic, int scope, bool allChannels)
{
    if (!database_)
        return;
    // The programme itself may go: everything it gives is read first.
    const std::uint16_t channel = allChannels ? CKdBase::kAllChannels : topic.GetChannel();
    const std::uint32_t source = topic.GetSource();
    const std::time_t day = topic.GetDay();
    // Both bounds stay 0 when the scope is neither 0 nor 1, which stands for every day.
    std::time_t from = 0;
    std::time_t to = 0;
    if (scope == 0) {
        from = day;
        to = day;
    } else if (scope == 1) {
        std::tm fields {};
        gmtime_r(&day, &fields);
        // Weekdays count from Sunday as 0, so Sunday goes back 6 days to its Monday, while
        // Wednesday, 3, goes back 2. Six days added to that Monday give the closing Sunday.
        from = AddDays(day, fields.tm_wday == 0 ? -6 : -(fields.tm_wday - 1));
        to = AddDays(from, 6);
    }
    const BusyScope busy(app_);
    views_.ShowProgramme(nullptr);
    database_->RemoveTopics(source, from, to, channel);
    views_.RebuildTree();
    modified_ = true;
}

void CKdDocument::CancelReviewSearch(CKdMovie& film)
{
    // The job is stopped first, so the search state set next is decided by the reviews already
    // collected: none means nothing found, otherwise found.
    processes_.StopReviewProcess(kReviewJobKind, film);
    film.SetSearchState(film.CountReviews(false) == 0 ? CKdMovie::kSearchNothingFound : CKdMovie::kSearchFound,
                        true);
    if (database_)
        database_->RequeueMovie(&film, false);
    modified_ = true;
}

void CKdDocument::DeleteAnnouncementsAndReviews(CKdMovie& film)
{
    if (database_)
        database_->ClearReviews(film);
    modified_ = true;
}

void CKdDocument::DequeueFilm(CKdMovie& film, bool requeue)
{
    // The flag is passed on unchanged, so this either puts the film back in the queue or takes it
    // out.
    if (database_)
        database_->RequeueMovie(&film, requeue);
    modified_ = true;
}

void CKdDocument::MarkCatalogueAutoSelection(CKdCatalogue& catalogue)
{
    if (database_)
        catalogue.MarkAutoSelection(database_->Festivals(), database_->GetAutoSelectFlags(), database_->Keywords());
}

// ---- the 30-second check ----

bool CKdDocument::IsReminderDue(std::time_t now) const
{
    if (!database_)
        return false;
    const std::time_t today = GetToday();
    // A last check of 0 stays 0 and therefore lies before today, so a database that was never
    // checked qualifies for the morning reminder.
    const std::time_t lastCheckDay = lastCheck_ == 0 ? 0 : UniversalDate(lastCheck_);
    const bool morning = app_.GetRemindAtMorning() && lastCheckDay < today;
    const bool before = app_.GetRemindBefore();
    const long rangeAfter = app_.GetRangeNowAfter();
    const long remindMinutes = app_.GetRemindMinutes();

    for (const CKdTopic* topic : database_->Reminders()) {
        if (morning && topic->GetDay() == today)
            return true;
        // A reminder is due in a window around the start. With 15 minutes before and 10 after, a
        // start at 20:00 is due from 19:44:01 to 20:10:59, since the division drops the seconds. A
        // finish of 0 is unknown and does not end the window early, but a known finish that has
        // passed does.
        if (before && (now - topic->GetStart()) / 60 <= rangeAfter &&
            (topic->GetStart() - now) / 60 <= remindMinutes &&
            (topic->GetFinish() == 0 || topic->GetFinish() > now))
            return true;
    }
    // Reached when no reminder was due. Programmes of today marked 5 or 6 and not excluded then
    // count as well, provided the last check fell on an earlier day and four hours of today have
    // gone by.
    if (morning && now >= today + kMorningDelay) {
        return std::any_of(database_->Topics().begin(), database_->Topics().end(), [today](const auto& topic) {
            return (topic->GetFlags() & CKdTopic::kExcluded) == 0 && topic->GetDay() == today &&
                   (topic->GetMark() == 5 || topic->GetMark() == 6);
        });
    }
    return false;
}

void CKdDocument::PeriodicCheck()
{
    // Set even when no database is open. From here on OnOpenDocument reports absent files and
    // RestartProcesses acts on the jobs.
    firstCheckDone_ = true;
    const std::time_t now = CurrentTime();
    // Must be worked out before the last check time is replaced, or the morning condition would
    // compare today with itself. The new time is set before the save so that it is stored in the
    // file.
    const bool remind = IsReminderDue(now);
    lastCheck_ = now;

    if (database_ && app_.IsAutoSaveDue(false, now)) {
        const std::time_t previousSave = app_.GetLastSaveTime();
        // The save time is moved ahead first, so the save does not count as due again while
        // DoFileSave runs, which may open a dialog. A failed save puts the old time back, and a
        // later check can try again.
        app_.SetLastSaveTime(now);
        if (!DoFileSave())
            app_.SetLastSaveTime(previousSave);
    }
    // The reminder decided above is announced only after the save attempt.
    if (remind)
        alerts_.RaiseReminderAlert();
    processes_.RunDueAutoExports(true);
}
