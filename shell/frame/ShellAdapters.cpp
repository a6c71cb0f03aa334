/*
 * Connects the shell to the interfaces through which jobs, alerts, dialogs and the grid reach it.
 * The adapters hold the shell and look up the frame, document, kernel or database on the call,
 * since these may be absent; without a frame, a call meant for it does nothing. The job factory
 * gathers settings and paths into a job, or gives null when a required part is missing. Deliveries
 * come back through ShellThreadData, which passes them to the document, the exports or the kernel
 * applier and then refreshes views and raises alerts where needed.
 */
#include "shell/frame/ShellAdapters.h"

#include <optional>

#include <wx/utils.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/OpenInBrowser.h"
#include "core/ProgramsDelivery.h"
#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "core/StartTimeCorrections.h"
#include "dialogs/CKdCheckProgressDialog.h"
#include "dialogs/CKdImportProgressDialog.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdCatalogueLookup.h"
#include "loading/ArchiveStamps.h"
#include "loading/CKdThreadLoadPrograms.h"
#include "loading/CKdThreadLoadReviews.h"
#include "loading/CKdThreadUpdateKernel.h"
#include "loading/ModuleSignature.h"
#include "loading/StagedFileVerifier.h"
#include "loading/ThreadDataPayloads.h"
#include "platform/protect/SecretProtector.h"
#include "platform/text/Cp1251.h"
#include "shell/AutoExportSchedule.h"
#include "shell/ConnectionSettingsReader.h"
#include "shell/JobCatalogue.h"
#include "shell/KernelUpdateApplier.h"
#include "shell/ProductInfo.h"
#include "shell/frame/CKdFrame.h"
#include "shell/frame/KadrumShell.h"
#include "views/logic/CatalogueGridFilms.h"

namespace {

// The maker's server; without one there are no module updates.
constexpr std::string_view kServerRootSection = "Downloads";
constexpr std::string_view kServerRootName = "ServerRoot";

// The program keeps its folders in Windows-1251, so the text is converted to UTF-8 before it
// becomes a path. Folder strings from CKdApp should go through here and not straight into a path,
// or Cyrillic names would be misread.
std::filesystem::path PathOf(const std::string& folder) { return kd::Cp1251ToUtf8(folder); }

} // namespace

// ---- FrameAlerts ----

void FrameAlerts::ClearAlerts()
{
    // The frame is asked for on each call and may be null. The alert is then dropped, not stored
    // for a later frame; the other frame calls here follow the same rule.
    if (CKdFrame* frame = shell_.GetFrame())
        frame->ClearAlerts();
}

void FrameAlerts::RaiseNewChannelsAlert()
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->RaiseNewChannelsAlert();
}

void FrameAlerts::RaiseReminderAlert()
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->RaiseReminderAlert();
}

void FrameAlerts::RaiseNewProgramsAlert(std::vector<std::unique_ptr<CKdUpdate>>& updates,
                                        const std::vector<CKdTopic*>& added)
{
    // The updates go on as a modifiable list of owners, so the frame can move objects out of it.
    // The caller should not count on the list being full afterwards.
    if (CKdFrame* frame = shell_.GetFrame())
        frame->RaiseNewProgramsAlert(updates, added, shell_.GetDocument().GetDatabase());
}

// ---- ProcessControlBridge ----

void ProcessControlBridge::StopProcesses(bool all) { shell_.GetProcesses().StopProcesses(all); }

void ProcessControlBridge::StartProcesses(bool allowed) { shell_.GetProcesses().StartProcesses(allowed); }

void ProcessControlBridge::StopAllProcesses() { shell_.GetProcesses().StopAllProcesses(); }

void ProcessControlBridge::StartAllProcesses() { shell_.GetProcesses().StartAllProcesses(); }

void ProcessControlBridge::StopReviewProcess(int kind, const CKdMovie& film)
{
    shell_.GetProcesses().StopReviewProcess(kind, film);
}

void ProcessControlBridge::RunDueAutoExports(bool periodic) { shell_.GetProcesses().RunDueAutoExports(periodic); }

// ---- FrameProcessHost ----

void FrameProcessHost::StartSchedulerTimer()
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->StartSchedulerTimer();
}

void FrameProcessHost::StopSchedulerTimer()
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->StopSchedulerTimer();
}

void FrameProcessHost::ClearStatus()
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->ClearJobStatus();
}

void FrameProcessHost::ShowStatus(const std::string& text)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->ShowJobNote(text);
}

// Needs no frame and returns the user's answer, so the caller waits for it, unlike
// ShowMessageLater.
int FrameProcessHost::ShowMessage(const std::string& text, unsigned style) { return ShowMessageBox(text, style); }

void FrameProcessHost::ShowMessageLater(const std::string& text, unsigned style)
{
    // CallAfter returns at once and the box opens from the event loop. The text is captured by
    // value because the caller's string may be gone by then. Without a frame there is nothing to
    // queue on and the message is not shown.
    if (CKdFrame* frame = shell_.GetFrame())
        frame->CallAfter([text, style] { ShowMessageBox(text, style); });
}

void FrameProcessHost::AddProcess(JobId job, JobKind kind, const std::string& caption, CKdMovie* film)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->AddProcess(job, kind, caption, film);
}

void FrameProcessHost::RemoveProcess(JobId job)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->RemoveProcess(job);
}

void FrameProcessHost::FinishProcess(JobId job)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->FinishProcess(job);
}

void FrameProcessHost::AddProcessLine(JobId job, const std::string& text)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->AddProcessLine(job, text);
}

void FrameProcessHost::AddProcessLineByKind(JobKind kind, const std::string& text)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->AddProcessLineByKind(kind, text);
}

std::time_t FrameProcessHost::GetNextPlannedDownload() const { return shell_.GetDocument().GetNextDownloadTime(); }

void FrameProcessHost::SetNextPlannedDownload(std::time_t when) { shell_.GetDocument().SetNextDownloadTime(when); }

std::vector<CKdMovie*> FrameProcessHost::GetReviewQueue() const
{
    const CKdBase* database = shell_.GetDocument().GetDatabase();
    // No open database counts as an empty queue, so callers can loop over the result without a
    // test. The result is a separate list, but the films in it are still the database's own.
    return database == nullptr ? std::vector<CKdMovie*> {} : database->ReviewQueue();
}

void FrameProcessHost::DequeueFilm(CKdMovie& film, bool append) { shell_.GetDocument().DequeueFilm(film, append); }

// The start and the end of a search do the same thing: the film's rows are drawn again from its
// present state.
void FrameProcessHost::OnReviewSearchStarted(CKdMovie& film) { shell_.views_.RefreshFilmRows(film); }

void FrameProcessHost::OnReviewSearchEnded(CKdMovie& film) { shell_.views_.RefreshFilmRows(film); }

std::vector<std::shared_ptr<CKdAutoExport>> FrameProcessHost::CopyDueAutoExports(bool periodic)
{
    return AutoExportSchedule::CopyDue(shell_.GetApp().GetAutoExports(), periodic);
}

bool FrameProcessHost::RunLoadProgramsDialog() { return shell_.GetDialogs().RunLoadPrograms(); }

// ---- ShellJobFactory ----

bool ShellJobFactory::HasUpdateServer() const
{
    // Reads the same setting with the same empty default as MakeUpdateJobFor, so true here means
    // that the server test there passes too. The kernel is still tested separately.
    return !shell_.services_.settings.GetString(kServerRootSection, kServerRootName, "").empty();
}

// The job reports to a target, and this variant takes the frame's. MakeUpdateJobFor is for a
// caller that has its own environment and target, and so works without a frame.
std::shared_ptr<WorkerJob> ShellJobFactory::MakeUpdateJob()
{
    CKdFrame* frame = shell_.GetFrame();
    if (frame == nullptr)
        return nullptr;
    return MakeUpdateJobFor(JobEnvironment {shell_.bridge_, shell_.runner_, shell_.modelLock_}, frame->GetTargetId());
}

std::shared_ptr<WorkerJob> ShellJobFactory::MakeUpdateJobFor(const JobEnvironment& environment, kd::TargetId target)
{
    const std::shared_ptr<CKdKernel>& kernel = shell_.app_.GetKernel();
    kd::SettingsStore& settings = shell_.services_.settings;
    const std::string root = settings.GetString(kServerRootSection, kServerRootName, "");
    // Both are required: the job works on the present kernel and fetches from the root. Null tells
    // the caller that there is no job to start.
    if (!kernel || root.empty())
        return nullptr;
    KernelUpdater::Settings update;
    update.serverRoot = root;
    update.cacheFolder = PathOf(shell_.app_.GetCacheFolder());
    update.libsFolder = PathOf(shell_.app_.GetLibsFolder());
    update.sitesFolder = PathOf(shell_.app_.GetSitesFolder());
    update.stampFile = PathOf(shell_.app_.GetProgramFolder()) / ArchiveStamps::kFileName;
    update.keyFile = kd::SecretProtector::DefaultKeyPath();
    update.programVersion = CKdApp::GetVersion();
    update.announcedVersion = settings.GetString(RegistrySettings::kDownloads, "AppVersion", "");
    // Lives until this function returns and serves the reading of the connection settings, which
    // happens here and not in the job. The other job makers do the same.
    const kd::SecretProtector protector;
    return std::make_shared<CKdThreadUpdateKernel>(environment, target, ReadConnectionSettings(settings, protector),
                                                   kernel, std::move(update), std::make_shared<ModuleSignature>());
}

std::shared_ptr<WorkerJob> ShellJobFactory::MakeProgramsJob()
{
    CKdFrame* frame = shell_.GetFrame();
    CKdApp& app = shell_.app_;
    const std::shared_ptr<CKdKernel>& kernel = app.GetKernel();
    // The database is taken as a shared pointer and moved into the job, so it can outlast a change
    // of document while the job runs. A raw pointer from GetDatabase would not give that.
    std::shared_ptr<CKdBase> database = shell_.GetDocument().ShareDatabase();
    if (frame == nullptr || !kernel || !database)
        return nullptr;
    kd::SettingsStore& settings = shell_.services_.settings;
    CKdThreadLoadPrograms::Settings job;
    job.folders = IncomingFolders::Of(PathOf(app.GetProgramFolder()));
    // May be empty. Unlike the update job, this one is made without a server root as well.
    job.serverRoot = settings.GetString(kServerRootSection, kServerRootName, "");
    job.fastLoadMode = app.GetFastLoadMode();
    // Joining strings adds no separator, unlike the slash operator used for the stamp file above,
    // so one of the two parts has to bring it.
    const std::filesystem::path catalogue = PathOf(app.GetProgramFolder() + CKdCatalogue::kFileName);
    const kd::SecretProtector protector;
    // The two callbacks differ in what they hold. The first keeps a reference to the application,
    // which must outlive the job, and reads the request flag anew each time it is called. The
    // second fetches the indexes now, on this thread, but opens the catalogue when the job calls
    // it.
    return std::make_shared<CKdThreadLoadPrograms>(
        JobEnvironment {shell_.bridge_, shell_.runner_, shell_.modelLock_}, frame->GetTargetId(),
        ReadConnectionSettings(settings, protector), kernel, std::move(database),
        shell_.GetDocument().GetLastAdviceTime(), std::move(job), [&app] { return app.IsDownloadRequested(); },
        [indexes = app.GetCatalogueIndexes(), catalogue] { return JobCatalogue::Open(indexes, catalogue); });
}

std::shared_ptr<WorkerJob> ShellJobFactory::MakeReviewsJob(CKdMovie& film, bool autoLoadImages)
{
    CKdFrame* frame = shell_.GetFrame();
    const std::shared_ptr<CKdKernel>& kernel = shell_.app_.GetKernel();
    std::shared_ptr<CKdBase> database = shell_.GetDocument().ShareDatabase();
    // The same three conditions as for the programmes job: a frame to report to, a kernel and an
    // open database. The film is passed by reference and belongs to the database that the job
    // shares.
    if (frame == nullptr || !kernel || !database)
        return nullptr;
    CKdThreadLoadReviews::Settings job;
    job.cacheFolder = PathOf(shell_.app_.GetCacheFolder());
    job.loadPictures = autoLoadImages;
    const kd::SecretProtector protector;
    return std::make_shared<CKdThreadLoadReviews>(
        JobEnvironment {shell_.bridge_, shell_.runner_, shell_.modelLock_}, frame->GetTargetId(),
        ReadConnectionSettings(shell_.services_.settings, protector), kernel, std::move(database), film,
        std::move(job));
}

std::shared_ptr<WorkerJob> ShellJobFactory::MakeAutoExportJob(std::vector<std::shared_ptr<CKdAutoExport>> items)
{
    CKdFrame* frame = shell_.GetFrame();
    // A plain pointer is enough here, because the database is read before this function returns
    // and is not handed to the job.
    CKdBase* database = shell_.GetDocument().GetDatabase();
    const std::shared_ptr<CKdKernel>& kernel = shell_.app_.GetKernel();
    if (frame == nullptr || database == nullptr || !kernel)
        return nullptr;
    // The runs read the model here, on the user-interface thread; the job
    // only writes what they took.
    std::optional<CKdCatalogueLookup> films;
    if (CKdCatalogue* catalogue = shell_.app_.GetCatalogue().get())
        films.emplace(*catalogue);
    const AutoExportContext context {*database, *kernel, films ? &*films : nullptr, shell_.services_.settings,
                                     shell_.app_.GetDataFolder(CKdApp::kExport)};
    // Prepare is an argument of the constructor call, so it has finished reading the database,
    // kernel and encyclopedia before the job exists.
    return std::make_shared<CKdThreadAutoExport>(JobEnvironment {shell_.bridge_, shell_.runner_, shell_.modelLock_},
                                                 frame->GetTargetId(), AutoExportSchedule::Prepare(items, context));
}

// ---- ShellThreadData ----

namespace {

// The frame's part in taking over a downloaded kernel.
class FrameKernelWindow : public KernelUpdateApplier::MainWindow {
public:
    explicit FrameKernelWindow(CKdFrame& frame) : frame_(frame) {}
    void RaiseNewChannelsAlert() override { frame_.RaiseNewChannelsAlert(); }
    // The placeholder panes draw no logos.
    void CreateImageLists() override {}

private:
    // Borrowed, so the object may not outlive the frame; ApplyUpdatedKernel makes one for the
    // length of a single call.
    CKdFrame& frame_;
};

} // namespace

void ShellThreadData::ApplyUpdatedKernel(std::unique_ptr<CKdKernel> kernel)
{
    // The adapter, the verifier and the window are locals declared ahead of the applier, which
    // uses them and is gone at the end of its statement. Without a frame the applier gets a null
    // window and the kernel is still handed over, ownership included.
    KernelUpdateApplier::ProcessControlAdapter processes(shell_.GetProcesses());
    const StagedFileVerifier verifier;
    std::optional<FrameKernelWindow> window;
    if (CKdFrame* frame = shell_.GetFrame())
        window.emplace(*frame);
    KernelUpdateApplier(shell_.GetApp(), processes, shell_.GetDocument(), verifier, window ? &*window : nullptr)
        .ApplyUpdatedKernel(std::move(kernel));
}

void ShellThreadData::RaiseNewVersionAlert(const std::string& version)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->RaiseNewVersionAlert(version);
}

bool ShellThreadData::MergePrograms(std::unique_ptr<ProgramsDelivery> delivery)
{
    // The import window shows only over a visible main window, and only
    // while programmes come in.
    std::unique_ptr<CKdImportProgressDialog> progress;
    CKdFrame* frame = shell_.GetFrame();
    // The delivery is examined before it is moved away below; afterwards it is empty. With a
    // visible frame and three new topics the dialog is made, with none the document gets null and
    // still receives the delivery. The dialog closes when progress goes out of scope.
    if (frame != nullptr && frame->IsShown() && delivery && !delivery->newTopics.empty())
        progress = std::make_unique<CKdImportProgressDialog>(frame);
    return shell_.GetDocument().ReceivePrograms(std::move(delivery), progress.get());
}

void ShellThreadData::MergeReviews(std::unique_ptr<ReviewsDelivery> delivery)
{
    // Read before the merge, which receives the delivery as an object it may change.
    CKdMovie* film = delivery->film;
    // The order of the two tests matters. The merge stands first and so runs even when the film is
    // null; swapped, a delivery without a film would never be merged. Null or a failed merge skips
    // just the refreshing.
    if (!shell_.GetDocument().MergeReviews(*delivery) || film == nullptr)
        return;
    // The film's search log, which the manager shows for its job, grew.
    if (CKdFrame* frame = shell_.GetFrame())
        frame->RefreshProcesses(film);
    shell_.GetViews().RefreshMovieTabs(*film);
}

void ShellThreadData::MergeAdvices(std::unique_ptr<AdvicesDelivery> delivery)
{
    // A merge that reports false ends here, with neither a tab refresh nor an alert.
    if (!shell_.GetDocument().MergeAdvices(*delivery))
        return;
    shell_.GetViews().RefreshAdviceTab();
    if (CKdFrame* frame = shell_.GetFrame()) {
        std::vector<std::uint32_t> times;
        // The alert takes 32-bit times, so the days are converted one by one and keep the
        // delivery's order.
        for (const std::time_t day : delivery->days)
            times.push_back(static_cast<std::uint32_t>(day));
        frame->RaiseNewAdvicesAlert(times);
    }
}

void ShellThreadData::ApplyStartTimeCorrections(std::unique_ptr<StartTimeCorrections> corrections)
{
    // The check window shows only over a visible main window, and only when
    // there is something to correct.
    std::unique_ptr<CKdCheckProgressDialog> progress;
    CKdFrame* frame = shell_.GetFrame();
    // One filled list is enough: with no later keys and two earlier ones the window opens. If both
    // are empty or the frame is hidden, the document gets null for the progress and is called all
    // the same. The corrections must not be null, as they are read without a test.
    if (frame != nullptr && frame->IsShown()
        && (!corrections->laterKeys.empty() || !corrections->earlierKeys.empty()))
        progress = std::make_unique<CKdCheckProgressDialog>(frame);
    shell_.GetDocument().ApplyStartTimeCorrections(*corrections, progress.get());
}

void ShellThreadData::ApplyAutoExportResults(std::unique_ptr<AutoExportResults> results)
{
    CKdApp& app = shell_.GetApp();
    // The settings section is derived from the path the document has when the results arrive, not
    // from the one it had when the job was made.
    AutoExportSchedule::ApplyResults(app.GetAutoExports(), *results, app.GetSettings(),
                                     CKdApp::AutoExportSection(shell_.GetDocument().GetPath()));
}

// ---- ShellProcessManagerHost ----

bool ShellProcessManagerHost::AreProcessesStopped() const { return shell_.GetApp().IsStopped(); }

void ShellProcessManagerHost::UpdatePrograms() { shell_.GetProcesses().UpdatePrograms(); }

void ShellProcessManagerHost::UpdateModules() { shell_.GetProcesses().UpdateModules(); }

void ShellProcessManagerHost::StartProcessesInWindow() { shell_.GetProcesses().StartProcessesInWindow(); }

bool ShellProcessManagerHost::ConfirmStopProcesses() { return shell_.appCommands_->ConfirmStopProcesses(); }

void ShellProcessManagerHost::AbortProcess(JobId job) { shell_.GetProcesses().AbortProcess(job); }

void ShellProcessManagerHost::SetBusy(bool on) { shell_.GetApp().SetBusy(on); }

// ---- ShellAlertWindowHost ----

CKdKernel* ShellAlertWindowHost::GetKernel() { return shell_.GetApp().GetKernel().get(); }

CKdBase* ShellAlertWindowHost::GetDatabase() { return shell_.GetDocument().GetDatabase(); }

ReminderAlert::Settings ShellAlertWindowHost::GetReminderSettings() const
{
    const CKdApp& app = shell_.GetApp();
    // The values are matched by position, so their order must follow the fields of
    // ReminderAlert::Settings. The middle one is the grid's range after now, which GetNowRanges
    // also uses.
    return {app.GetRemindBefore(), app.GetRangeNowAfter(), app.GetRemindMinutes()};
}

void ShellAlertWindowHost::PauseProcesses() { shell_.GetProcesses().PauseProcesses(false); }

void ShellAlertWindowHost::ResumeProcesses() { shell_.GetProcesses().ResumeProcesses(false); }

bool ShellAlertWindowHost::ShowProgrammes(std::time_t day, const std::string& filterTitle)
{
    // The steps build on each other: the view mode is set first, then the bars and the tabs are
    // brought in line with it, and the day is chosen last, on the tabs just built. The result is
    // that of the last step alone; the mode stays changed even if it is false.
    shell_.appCommands_->SetViewMode(0, true);
    shell_.ApplyBarSettings();
    shell_.views_.BuildTabs();
    return shell_.views_.ShowDayWithFilter(day, filterTitle);
}

std::string ShellAlertWindowHost::GetCacheFolder() const { return shell_.GetApp().GetCacheFolder(); }

HtmlFolders ShellAlertWindowHost::GetHtmlFolders() const { return shell_.GetApp().GetHtmlFolders(); }

kd::SettingsStore& ShellAlertWindowHost::GetSettings() { return shell_.GetApp().GetSettings(); }

void ShellAlertWindowHost::OpenMakerWebSite() { OpenInBrowser(kMakerSiteUrl); }

// ---- FrameBusyIndicator ----

void FrameBusyIndicator::ShowBusy(bool on)
{
    // wxWidgets counts busy cursors, so each call with true needs one with false. The cursor is
    // set before the frame is told and taken back after it, and so covers the frame's own change.
    // It works without a frame too.
    if (on)
        wxBeginBusyCursor();
    if (CKdFrame* frame = shell_.GetFrame())
        frame->SetProcessing(on);
    if (!on)
        wxEndBusyCursor();
}

// ---- FrameCommands ----

void FrameCommands::ApplyBarSettings() { shell_.ApplyBarSettings(); }

void FrameCommands::ClearNewChannelsAlert()
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->ClearNewChannelsAlert();
}

void FrameCommands::FillChannelCombo()
{
    CKdFrame* frame = shell_.GetFrame();
    const CKdBase* database = shell_.GetDocument().GetDatabase();
    // Needs both the frame and an open database. If either is missing, the combo is not touched
    // and keeps its entries.
    if (frame != nullptr && database != nullptr)
        frame->FillChannelCombo(*database);
}

void FrameCommands::Redraw()
{
    if (CKdFrame* frame = shell_.GetFrame()) {
        // Refresh only marks the window for repainting, background included. Update then paints it
        // at once, without waiting for the event loop, so the change shows even if long work
        // follows.
        frame->Refresh(true);
        frame->Update();
    }
}

// ---- ShellGridHost ----

ShellGridHost::ShellGridHost(KadrumShell& shell) : shell_(shell) {}

// Defined here, where the header of CatalogueGridFilms is included, so that the type films_ has to
// delete is complete.
ShellGridHost::~ShellGridHost() = default;

CKdBase* ShellGridHost::GetDatabase() const { return shell_.GetDocument().GetDatabase(); }

const CKdKernel* ShellGridHost::GetKernel() const { return shell_.GetApp().GetKernel().get(); }

CKdCatalogue* ShellGridHost::GetEncyclopedia() const { return shell_.GetApp().GetCatalogue().get(); }

GridCatalogue* ShellGridHost::GetCatalogue() const
{
    CKdCatalogue* catalogue = shell_.GetApp().GetCatalogue().get();
    // The wrapper is kept until the application's catalogue changes. While it stays A, repeated
    // calls give the same object; after a switch to B a new one is made and the old one destroyed,
    // and without a catalogue the result is null. Callers should therefore ask again instead of
    // keeping the pointer. The comparison is by address.
    if (catalogue != filmsOf_) {
        films_ = catalogue == nullptr ? nullptr : std::make_unique<CatalogueGridFilms>(*catalogue);
        filmsOf_ = catalogue;
    }
    return films_.get();
}

GridHost::NowRanges ShellGridHost::GetNowRanges() const
{
    const CKdApp& app = shell_.GetApp();
    // Filled by position: before, after, then the update interval. A change in the order of the
    // NowRanges fields has to be followed here.
    return {app.GetRangeNowBefore(), app.GetRangeNowAfter(), app.GetRangeNowUpdate()};
}

int ShellGridHost::GetViewMode() const { return shell_.GetApp().GetViewMode(); }

void ShellGridHost::SetBusy(bool on) { shell_.GetApp().SetBusy(on); }

void ShellGridHost::SetStatusText(const std::string& text)
{
    if (CKdFrame* frame = shell_.GetFrame())
        frame->SetStatusText(text);
}
