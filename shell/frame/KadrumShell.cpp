/*
 * Builds the running program from its settings to a painted main window, routes commands, timer
 * ticks and job messages while it runs, and takes it apart again. Start prepares the kernel, opens
 * the encyclopedia, makes the frame, attaches the views and only then opens a database, because
 * opening one already fills the tree and grid through OnDatabaseChanged. The frame calls back
 * through the FrameHost methods, which pass work on to the document, the processes or the two
 * command sets. The started_ flag separates start-up behaviour from normal running, and frame_ is
 * null before the frame is made and after it is destroyed. ShutDown must run even after a failed
 * Start; the destructor sees to that.
 */
#include "shell/frame/KadrumShell.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "dialogs/CKdCatalogueBookmarksDialog.h"
#include "dialogs/CKdSplashDialog.h"
#include "loading/CKdLoaded.h"
#include "loading/StagedFileVerifier.h"
#include "loading/ThreadDataPayloads.h"
#include "platform/help/HelpFile.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Cp1251.h"
#include "shell/AutoExportSchedule.h"
#include "shell/CommandState.h"
#include "shell/KernelPreparation.h"
#include "shell/LoadedSourceTimes.h"
#include "shell/frame/CKdFrame.h"
#include "shell/windows/HelpTopic.h"
#include "shell/windows/ModalDialogs.h"
#include "ui/CommandIds.h"
#include "ui/WxText.h"
#include "views/CKdDossierView.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"

namespace rs = RegistrySettings;

namespace {

constexpr unsigned kStopIcon = 16;
// The steps must stay below kProgressDone. The longest start, where a recent file fails to open
// and a new database is made instead, shows seven steps: 7 * 125 = 875, which leaves room for the
// last jump to 1000.
constexpr int kProgressPerStep = 125;
constexpr int kProgressDone = 1000;
// How long the shut-down waits for the job threads to end.
constexpr auto kJobJoinLimit = std::chrono::seconds(5);

// The literals in this source are UTF-8, while the splash window, the message box and onStep take
// Windows-1251.
std::string Cp(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

} // namespace

// A wx top-level window goes through Destroy, which puts off the deletion until its pending events
// are handled; a plain delete could leave events for a window that is gone.
void KadrumShell::SplashDeleter::operator()(CKdSplashDialog* splash) const { splash->Destroy(); }

// Members are built in the order the header declares them, not in the order of this list. app_,
// modelLock_, the adapters and views_ must therefore stay declared above processes_ and document_,
// which are handed them here.
KadrumShell::KadrumShell(Services services, const std::filesystem::path& programFolder)
    : services_(services), app_(services.settings, programFolder),
      processes_(app_, modelLock_, services.jobs != nullptr ? *services.jobs : jobFactory_, processHost_, threadData_),
      document_(app_, views_, alerts_, documentProcesses_, services.wizards),
      controller_(document_, services.settings, services.fileDialogs)
{
    app_.SetBusyIndicator(&busy_);
    // With dialogs supplied from outside, ownDialogs_ stays empty, and the cover wizard callback
    // given to history_ then does nothing.
    dialogs_ = services.dialogs;
    if (dialogs_ == nullptr) {
        ownDialogs_ = std::make_unique<ShellCommandDialogs>(*this);
        dialogs_ = ownDialogs_.get();
    }
    // dialogs_ is dereferenced here, so it has to be chosen first. views_ appears three times
    // because one object fills the grid, tree and dossier command roles.
    const CommandTargets targets {app_,   document_, processCommands_, fileCommands_, views_,
                                  views_, views_,    frameCommands_,   *dialogs_,     history_};
    appCommands_ = std::make_unique<ApplicationCommands>(
        targets, ApplicationCommands::AutoExportStorage {&AutoExportSchedule::ReadEntry, &AutoExportSchedule::WriteEntry});
    documentCommands_ = std::make_unique<DocumentCommands>(targets);
    // The title change serves as the signal that another database is current. The title passed in
    // is ignored; OnDatabaseChanged asks the controller for it.
    controller_.SetTitleHandler([this](const std::string&) { OnDatabaseChanged(); });
    // Reduces each loaded record to plain values, one entry per record in the same order, so the
    // document gets no pointers into the records.
    document_.SetLoadedFileReader([](const std::vector<std::unique_ptr<CKdLoaded>>& records) {
        std::vector<LoadedSourceTimes> times;
        for (const auto& record : records)
            times.push_back({record->GetExpertId(), record->GetPeriodStart(), record->GetPeriodEnd(),
                             record->GetSourceStamp(), record->GetRetryTime(), record->IsPeriodCovered(),
                             record->GetChannels()});
        return times;
    });
}

KadrumShell::~KadrumShell()
{
    // Does nothing when the shut-down has already run.
    ShutDown();
    // busy_ is declared after app_ and so destroyed before it; app_ must not keep a pointer to it.
    app_.SetBusyIndicator(nullptr);
}

// ---- start-up ----

void KadrumShell::ShowStep(const char* textUtf8)
{
    // Without a splash window the step is neither counted nor reported to onStep_, so callers need
    // no check of their own.
    if (!splash_)
        return;
    ++step_;
    // The third step, for example, sets the bar to 3 * 125 = 375.
    splash_->SetStatus(Cp(textUtf8), step_ * kProgressPerStep);
    // What is on the screen by now paints along with the steps.
    PaintUntil(std::chrono::steady_clock::now());
    if (onStep_)
        onStep_(Cp(textUtf8));
}

void KadrumShell::ShowLastStep(int pauseMs)
{
    // The pause counts from the last step, whatever is done within it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(pauseMs);
    const std::string last = Cp("Загрузка завершена...");
    if (splash_)
        splash_->SetStatus(last, kProgressDone);
    // The main window paints before the web engine starts, which takes a
    // while: the dossier shows its page a moment later.
    PaintUntil(std::chrono::steady_clock::now());
    // Stands before the splash check so that the web engine also starts when the splash window is
    // switched off.
    if (frame_ != nullptr)
        frame_->StartWebView();
    if (!splash_)
        return;
    // The main window is up behind the splash window by now: it paints
    // during the pause instead of staying an empty rectangle.
    PaintUntil(end);
    // With a pause of 1000 ms and a web engine start of 400 ms, about 600 ms of painting came
    // before this point; a slower start than the pause leaves a single paint.
    if (onStep_)
        onStep_(last);
    splash_.reset();
}

void KadrumShell::PaintUntil(std::chrono::steady_clock::time_point end)
{
    // Only painting and layout: a click or a job's message waits until the
    // start-up is done.
    constexpr auto kSlice = std::chrono::milliseconds(10);
    // The start-up runs before the main loop.
    const wxEventLoopGuarantor loop;
    // Not null here: the guarantor above has set up a loop if none was active.
    wxEventLoopBase* const active = wxEventLoopBase::GetActive();
    // Runs before the time is looked at, so an end that has already passed still gives one paint.
    active->YieldFor(wxEVT_CATEGORY_UI);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        // The last slice is cut to what is left: with 4 ms to go it sleeps 4 ms, not 10.
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(kSlice, end - now));
        active->YieldFor(wxEVT_CATEGORY_UI);
    }
}

bool KadrumShell::Start(const StartOptions& options)
{
    // Sets the C library's time zone from the environment before any local time is worked out.
    tzset();
    onStep_ = options.onStep;
    app_.LoadSettings();

    const StagedFileVerifier verifier;
    KernelPreparation preparation(app_, services_.updateWizard, services_.quickStart, verifier);
    bool wizardRan = false;
    // Without a kernel the start ends before a splash window or frame exists, leaving little for
    // ShutDown to undo.
    if (!preparation.PrepareKernel(wizardRan)) {
        ShowMessageBox(Cp("Запуск Kadrum невозможен!"), kStopIcon);
        return false;
    }

    if (rs::ShowStartup.IsOn(services_.settings)) {
        // No frame exists yet to be the parent; a second splash window made further down takes the
        // frame as its parent.
        splash_.reset(new CKdSplashDialog(nullptr));
        splash_->Show();
        ShowStep("Загрузка установок...");
    }
    app_.CleanCache();

    ShowStep("Загрузка Энциклопедии...");
    if (!app_.OpenCatalogue())
        return false;

    ShowStep("Инициализация базы телепередач...");
    // A raw pointer, since wx deletes its windows itself; OnFrameDestroyed clears it when that
    // happens.
    frame_ = new CKdFrame(*this, app_, services_.sounds, bridge_);
    wxTheApp->SetTopWindow(frame_);
    // All three views are registered and attached before OpenStartDatabase, since the opening
    // reaches them through views_.OnDatabaseOpened.
    views_.SetGridView(frame_->GetGridView());
    frame_->GetGridView()->Attach(&gridHost_, &views_, &gridCommands_);
    frame_->GetGridView()->SetContextMenuHandler([this](const wxPoint& point) {
        if (frame_ != nullptr)
            frame_->ShowGridContextMenu(point);
    });
    views_.SetTreeView(frame_->GetTreeView());
    frame_->GetTreeView()->Attach(&gridHost_, &views_, frame_);
    frame_->GetTreeView()->GetLogic().AttachCatalogueGrid(&frame_->GetGridView()->GetLogic().GetCatalogueMode());
    views_.SetDossierView(frame_->GetDossierView());
    frame_->GetDossierView()->Attach(&dossierHost_);
    // Cleared just before the opening, so that OpenStartDatabase sees only a cancel made during
    // it.
    app_.SetStartupCancelled(false);
    if (!OpenStartDatabase(options)) {
        splash_.reset();
        return false;
    }

    if (splash_) {
        // Replaces the parentless splash window by a child of the frame. The step count lives in
        // the shell, so the bar goes on from where it stood.
        splash_.reset(new CKdSplashDialog(frame_));
        splash_->Show();
        ShowStep("Инициализация интерфейса...");
    }
    ApplyBarSettings();
    frame_->ActivateFrame(rs::MaximizeOnStart.IsOn(services_.settings) ? CKdFrame::kShowMaximized
                                                                        : CKdFrame::kShowNormal);
    // Without a window manager nothing keeps the splash window above the
    // window it reports on.
    if (splash_)
        splash_->Raise();
    if (rs::HideOnStart.IsOn(services_.settings))
        frame_->OnHideWindow();
    // OnDatabaseChanged left this out while started_ was false, so the first selection of today is
    // made here.
    views_.SelectToday();
    frame_->DragAcceptFiles(true);

    ShowStep("Запуск процессов...");
    processes_.StartProcesses(false);
    if (rs::AutoStartThreads.IsOn(services_.settings)) {
        // The stopped flag is what AreProcessesStopped reports; the scheduler timer starts only in
        // this branch.
        app_.SetStopped(false);
        frame_->StartSchedulerTimer();
    } else {
        app_.SetStopped(true);
    }
    // The scheduled exports of the database were loaded when it opened
    // (OnDatabaseChanged).
    ShowLastStep(options.splashPauseMs);

    frame_->AddTrayIcon();
    const CKdBase* database = document_.GetDatabase();
    const std::shared_ptr<CKdKernel>& kernel = app_.GetKernel();
    // Fewer locales in the database than channels in the kernel, say 40 against 42, means that
    // some channels are new to this database.
    if (database != nullptr && kernel
        && (database->Locales().size() < kernel->GetChannels().size() || kernel->HasNewExperts()))
        frame_->RaiseNewChannelsAlert();
    document_.PeriodicCheck();
    // Set last: from here on a database change selects today, RaiseWindow may show the main
    // window, and ShutDown leaves the frame to wx.
    started_ = true;
    return true;
}

std::string KadrumShell::ChooseStartFile() const
{
    const std::shared_ptr<CKdKernel>& kernel = app_.GetKernel();
    // The common database needs both the kernel's permission and the user's setting; otherwise the
    // newest recent file is taken. An empty result means there is none.
    if (kernel && kernel->GetCommonDbEnable() != 0 && rs::UseCommonDb.IsOn(services_.settings)) {
        const std::string& common = kernel->GetCommonDbFileName();
        // The name is appended without a separator, so the folder has to end with one.
        return common.empty() ? app_.GetDatabasesFolder() + "CommonDb.kdm" : common;
    }
    return services_.settings.GetString(rs::kRecentFileList, "File1", "");
}

bool KadrumShell::OpenStartDatabase(const StartOptions& options)
{
    if (options.file) {
        ShowStep("Загрузка базы телепередач...");
        // A file named in the options is the only one tried: if it fails, neither the recent file
        // nor a new database takes its place.
        return controller_.Open(*options.file) == DocumentController::OpenResult::Opened;
    }
    const std::string file = ChooseStartFile();
    const bool isNew = file.empty();
    bool done = false;
    if (isNew) {
        done = controller_.New();
    } else {
        ShowStep("Загрузка базы телепередач...");
        done = controller_.Open(file) == DocumentController::OpenResult::Opened;
    }
    if (done)
        return true;
    ShowStep("Создание базы телепередач...");
    // A new database replaces only a recent file that would not open. If making a new one has just
    // failed, or the user cancelled, asking again would be pointless.
    if (isNew || app_.IsStartupCancelled())
        return false;
    return controller_.New();
}

void KadrumShell::OnDatabaseChanged()
{
    // Stands before the frame check because the export schedule belongs to the database, not to
    // the window.
    app_.LoadAutoExports(document_.GetPath(), &AutoExportSchedule::ReadEntry);
    if (frame_ == nullptr)
        return;
    frame_->SetTitle(ToWx(controller_.GetFrameTitle()));
    frame_->SetRecentFiles(controller_.GetRecentFiles().GetFiles());
    // The tree fills the dates bar's boxes.
    views_.OnDatabaseOpened();
    // During start-up Start does this itself, once the frame is shown.
    if (started_)
        views_.SelectToday();
}

void KadrumShell::OpenEncyclopedia(std::uint8_t mode, std::int32_t index, int role)
{
    if (appCommands_)
        appCommands_->OpenEncyclopedia(mode, index, role);
}

void KadrumShell::ApplyBarSettings()
{
    if (frame_ == nullptr)
        return;
    frame_->ApplyBarSettings();
    // The tree hears that the dates bar is on only if the setting is on and the view mode is 0; in
    // another mode the setting alone is not enough.
    views_.SetDatesToolBar(rs::DatesToolBarOn.IsOn(services_.settings) && app_.GetViewMode() == 0);
}

void KadrumShell::ShowHelpTopic(const std::string& topic) { OpenHelpTopic(app_.GetProgramFolder(), topic); }

void KadrumShell::RaiseWindow()
{
    // Shown while a start-up wizard runs, the main window would stand empty
    // beside it and take the wizard's questions behind it.
    if (started_ && frame_ != nullptr)
        frame_->OnOpenWindow();
    // Raised after the main window, so the dialog waiting for an answer ends up on top.
    if (wxDialog* waiting = ModalDialogs::Innermost())
        waiting->Raise();
    else if (!started_ && splash_)
        splash_->Raise();
}

// ---- shut-down ----

bool KadrumShell::JoinJobs()
{
    const auto limit = std::chrono::steady_clock::now() + kJobJoinLimit;
    // Polls every 20 ms until no job is left. The jobs are reaped before the clock is read, so
    // threads that have already ended give true without a wait.
    while (runner_.ReapFinished() > 0) {
        if (std::chrono::steady_clock::now() >= limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool KadrumShell::HasAbandonedJobs() const { return abandoned_; }

void KadrumShell::ShutDown()
{
    if (shutDown_)
        return;
    // Set before the work, so a second call arriving during the steps below returns at once.
    shutDown_ = true;
    if (app_.GetKernel())
        app_.SaveExpertSettings();
    app_.GetBookmarks().clear();
    app_.GetCoverList().clear();
    app_.GetHistory().Clear();
    app_.GetAutoExports().clear();
    // The order matters: the processes are told to stop and the bridge is closed before the wait
    // for the threads, and app_ lets go of the kernel and catalogue only after that wait.
    processes_.StopProcesses(true);
    bridge_.ShutDown();
    abandoned_ = !JoinJobs();
    app_.SetKernel(nullptr);
    app_.SetCatalogue(nullptr);
    app_.SetCatalogueIndexes(nullptr);
    splash_.reset();
    // A start that failed after the frame was made leaves it unshown.
    if (frame_ != nullptr && !started_)
        delete frame_;
    // Last, so that settings written by the steps above are flushed too.
    services_.settings.Flush();
}

// ---- the frame's host ----

bool KadrumShell::HandlesCommand(int id) const
{
    // The help ids here must match those in ExecuteCommand; neither command set is asked about
    // them.
    switch (id) {
    case kCmdHelpContents:
    case kCmdHelp:
    case kCmdDefaultHelp:
    case kCmdHelpSearch:
    case kCmdHelpFinder:
        return true;
    default:
        break;
    }
    return (documentCommands_ && documentCommands_->Handles(id)) || (appCommands_ && appCommands_->Handles(id));
}

void KadrumShell::ExecuteCommand(int id)
{
    switch (id) {
    case kCmdHelpContents:
    case kCmdHelp:
    case kCmdDefaultHelp:
        ShowHelpTopic(std::string(kd::HelpFile::kContentsTopic));
        return;
    case kCmdHelpSearch:
    case kCmdHelpFinder:
        ShowHelpTopic(std::string(kd::HelpFile::kSearchTopic));
        return;
    default:
        break;
    }
    // The document's commands come first, so they win if both sets know an id. GetCommandState
    // asks in the same order, which keeps an item's state and its action together.
    if (documentCommands_ && documentCommands_->Handles(id))
        documentCommands_->Execute(id);
    else if (appCommands_ && appCommands_->Handles(id))
        appCommands_->Execute(id);
}

CommandState KadrumShell::GetCommandState(int id) const
{
    if (documentCommands_ && documentCommands_->Handles(id))
        return documentCommands_->GetState(id);
    if (appCommands_ && appCommands_->Handles(id))
        return appCommands_->GetState(id);
    return {};
}

KadrumShell::TimedWorkHold::TimedWorkHold(KadrumShell& shell) : shell_(shell)
{
    // A count rather than a flag, so holds can nest: with two alive, ending one leaves 1 and the
    // timed work still waits.
    ++shell_.timedWorkHolds_;
    // Messages are held per target window, so without a frame only the timed work is held back.
    if (shell_.frame_ != nullptr)
        messages_.emplace(shell_.bridge_, shell_.frame_->GetTargetId());
}

void KadrumShell::OnSchedulerTick()
{
    // A tick that falls within a hold is dropped, not saved up; a later tick does the work.
    if (timedWorkHolds_ == 0)
        processes_.OnSchedulerTick();
}

void KadrumShell::OnPeriodicCheck()
{
    if (timedWorkHolds_ == 0 && document_.GetDatabase() != nullptr)
        document_.PeriodicCheck();
}

void KadrumShell::OnRefreshNowRows() { views_.OnRefreshTimer(); }

void KadrumShell::OnJobMessage(kd::JobMessage& message)
{
    if (message.message == kd::WM_THREAD_FINISHED) {
        processes_.OnThreadFinished(message.Result(), message.job);
    } else if (message.message == kd::WM_THREAD_DATA) {
        processes_.OnThreadData(message);
    } else if (message.message == kd::WM_PROTOCOL_LINE) {
        // The line's film may have left the database since the line was made.
        const std::unique_ptr<ProtocolLine> line = message.payload.Take<ProtocolLine>();
        const CKdBase* database = document_.GetDatabase();
        if (!line || database == nullptr || frame_ == nullptr)
            return;
        const auto& films = database->Movies();
        // Compares addresses only. line->owner may point to a film already deleted and must not be
        // dereferenced until it is found among the database's films.
        if (std::any_of(films.begin(), films.end(), [&](const auto& film) { return film.get() == line->owner; })) {
            frame_->OnProtocolLine(line->owner, line->text);
            views_.AppendLogLine(*line->owner);
        }
    }
}

bool KadrumShell::AreProcessesStopped() const { return app_.IsStopped(); }

void KadrumShell::OpenDroppedFile(const std::string& path)
{
    if (controller_.Open(path) == DocumentController::OpenResult::Opened)
        views_.SelectToday();
}

bool KadrumShell::IsDocumentModified() const { return document_.IsModified(); }

bool KadrumShell::IsAutoSaveOnCloseDue() const { return app_.IsAutoSaveDue(true); }

bool KadrumShell::SaveDocument()
{
    // A failed or refused save leaves the modified flag as it was, so the changes still count as
    // unsaved.
    if (!controller_.Save())
        return false;
    document_.SetModified(false);
    return true;
}

bool KadrumShell::CanCloseDocument() { return controller_.CanClose(); }

void KadrumShell::OnSubscriptionChanged()
{
    // The tree and the grid look the channels up afresh and fill again.
    views_.OnChannelsChanged();
    document_.SetModified();
}

void KadrumShell::OnFrameDestroyed()
{
    // Later calls find null and skip the window work, as OnGrid and GridState in FrameViews do.
    views_.SetGridView(nullptr);
    views_.SetTreeView(nullptr);
    views_.SetDossierView(nullptr);
    frame_ = nullptr;
}

HistoryPlaces::BookmarksResult KadrumShell::RunBookmarksDialog(CKdApp::ItemList& bookmarks)
{
    return CKdCatalogueBookmarksDialog::Run(bookmarks, app_.GetCatalogue().get(), frame_);
}
