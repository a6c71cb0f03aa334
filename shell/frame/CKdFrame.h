#pragma once
// The main window: menu bar, the main and the dates toolbars with the week
// and channel boxes, the status bar, the splitter panes of the navigation
// tree, the programme grid and the dossier pane, the four timers, the tray
// icon, the queue of alert windows and the receiving end of the job
// messages. What it decides lives in plain classes (AlertQueue, WeekList,
// ChannelList, JobStatusRoute, FrameCloseRule); this class wires them to
// wxWidgets.

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/timer.h>

#include "platform/jobs/MessageTarget.h"
#include "platform/jobs/TargetRegistration.h"
#include "shell/AlertQueue.h"
#include "shell/ChannelList.h"
#include "shell/ProcessHost.h"
#include "shell/WeekList.h"
#include "shell/windows/KadrumTrayIcon.h"
#include "views/HtmlBrowser.h"
#include "views/logic/DatesBar.h"

class CKdApp;
class CKdBase;
class CKdDossierView;
class DeferredBrowser;
class CKdGridView;
class CKdTreeView;
class CKdMovie;
class FrameHost;
class CKdAlertDialog;
class CKdProcessManagerDialog;
class wxAuiManager;
class wxAuiToolBar;
class wxAuiToolBarEvent;
class wxChoice;
class wxMenuItem;
class wxSplitterWindow;

namespace kd {
class JobBridge;
class SoundPlayer;
} // namespace kd

class CKdFrame : public wxFrame, public kd::MessageTarget, public KadrumTrayIcon::Handler, public DatesBar {
public:
    // Menu and tool identifiers: wx refuses numbers from 0x7fff up, where
    // the command numbers lie, so items carry the command less 0x8000.
    static constexpr int ToWxId(int command) { return command - 0x8000; }
    static constexpr int ToCommand(int wxId) { return wxId + 0x8000; }

    // The bars' identifiers, as commands.
    static constexpr int kMainBarId = 32948;
    static constexpr int kDatesBarId = 32946;
    // Timer identifiers.
    static constexpr int kSchedulerTimer = 6661;
    static constexpr int kCheckTimer = 6662;
    static constexpr int kBlinkTimer = 6663;
    static constexpr int kRefreshTimer = 6664;
    // Show states of ActivateFrame.
    static constexpr int kShowHidden = 0;
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMaximized = 3;
    static constexpr int kShowTop = -1;

    // The host, the application and the player outlive the frame. The frame
    // registers with the bridge as the target of the job messages.
    CKdFrame(FrameHost& host, CKdApp& app, kd::SoundPlayer& sounds, kd::JobBridge& bridge);
    ~CKdFrame() override;

    kd::TargetId GetTargetId() const { return registration_.Id(); }
    AlertQueue& GetAlerts() { return alerts_; }

    // The three panes.
    wxWindow* GetTreePane() const { return tree_; }
    CKdTreeView* GetTreeView() const { return treeView_; }
    wxWindow* GetGridPane() const { return grid_; }
    CKdGridView* GetGridView() const { return gridView_; }
    wxWindow* GetDossierPane() const { return dossier_; }
    CKdDossierView* GetDossierView() const { return dossierView_; }
    // Starts the dossier's web engine, which the window is made without: the
    // start-up calls it once the window has painted, and the dossier shows
    // its page then.
    void StartWebView();
    // The grid's pop-up menu of the view mode at the point of the grid view.
    void ShowGridContextMenu(const wxPoint& point);

    void SetStatusText(const std::string& textCp1251);
    // The prompt of what the pointer is on in the status bar, as a menu
    // item's prompt; empty: the text that stood there before.
    void ShowPrompt(const wxString& prompt);
    // The recent-file entries of the File menu (Windows-1251 paths).
    void SetRecentFiles(const std::vector<std::string>& files);
    std::string GetJobStatusText() const;
    // Empties the job status pane.
    void ClearJobStatus();
    void SetJobStatusText(const std::string& textCp1251);
    // A text of the program's own about the jobs: a job's empty status
    // leaves it, its next text replaces it.
    void ShowJobNote(const std::string& textCp1251);

    // ---- dates bar ----
    void FillWeekCombo(const CKdBase& database);
    void FillChannelCombo(const CKdBase& database);
    void GetWeekAndChannel(std::time_t& monday, std::uint16_t& channel) const override;

    // ---- DatesBar ----
    void FillWeeks(const CKdBase& database) override { FillWeekCombo(database); }
    void FillChannels(const std::vector<const CKdLocale*>& entries) override;
    void SelectWeek(std::time_t time) override;
    void SelectChannel(std::uint16_t id) override;

    // ---- bars and window state ----
    void ApplyBarSettings();
    bool IsHidden() const { return !IsShown(); }
    // Shows the window with the state; the first call after the saved
    // placement was read uses that placement's state instead.
    void ActivateFrame(int showState);
    void OnOpenWindow();
    void OnHideWindow();
    // The Exit command: closes without hiding.
    void Exit();
    bool IsTrayAvailable() const;

    // ---- timers and tray ----
    void StartSchedulerTimer();
    void StopSchedulerTimer();
    bool IsSchedulerTimerRunning() const { return scheduler_.IsRunning(); }
    void AddTrayIcon();
    void UpdateTrayIcon();
    void SetProcessing(bool on);
    TrayIconState GetTrayState() const;

    // ---- alerts ----
    void RaiseNewProgramsAlert(std::vector<std::unique_ptr<CKdUpdate>>& updates, const std::vector<CKdTopic*>& added,
                               const CKdBase* database);
    void RaiseReminderAlert();
    void RaiseNewChannelsAlert();
    void RaiseNewVersionAlert(const std::string& version);
    void RaiseNewAdvicesAlert(const std::vector<std::uint32_t>& times);
    void ShowNextAlertWindow();
    void OnAlertWindowClosed(CKdAlertDialog& window);
    void ClearNewChannelsAlert();
    void ClearAlerts();
    CKdAlertDialog* GetOpenAlertWindow() const { return alertWindow_; }

    // ---- process manager ----
    void AddProcess(JobId job, JobKind kind, const std::string& caption, CKdMovie* film);
    void RemoveProcess(JobId job);
    // The ended job stays listed in the manager until it is closed.
    void FinishProcess(JobId job);
    void AddProcessLine(JobId job, const std::string& text);
    void AddProcessLineByKind(JobKind kind, const std::string& text);
    void RefreshProcesses(CKdMovie* film);
    void ShowProcessManager(int showState);
    CKdProcessManagerDialog& GetProcessManager() const { return *processManager_; }

    // A log line of a review plug-in for the film's search log.
    void OnProtocolLine(CKdMovie* owner, const std::string& text);

    // The job messages: status texts here, the rest to the host.
    void HandleJobMessage(kd::JobMessage& message) override;

    // The timers' work, callable directly.
    void OnTimerTick(int id);

private:
    void CreateBars();
    void CreateClient();
    // The dossier's browser, its engine started by StartWebView.
    HtmlBrowser::Factory DossierBrowser();
    // The stored width of the tree column, else its default fitted to the font.
    int TreeColumnWidth() const;
    // Without a stored height of the upper row, the rows share the height.
    void ShareRowsByDefault();
    void BuildMenuBar();
    void LoadBarState();
    void SaveBarState();
    void WritePaneSettings();

    void OnMenuCommand(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnWeekChoice(wxCommandEvent& event);
    void OnChannelChoice(wxCommandEvent& event);
    void ShowChannelEntries();
    void OnRatingsDropDown(wxAuiToolBarEvent& event);
    // A flag newly set: the tray shows it, or without a tray its window opens.
    void OnAlertRaised();

    // The tray.
    void OnTrayOpen() override;
    void OnTrayCommand(int id) override;
    bool AreProcessesStopped() const override;

    FrameHost& host_;
    CKdApp& app_;
    kd::TargetRegistration registration_;
    AlertQueue alerts_;

    std::unique_ptr<wxAuiManager> aui_;
    wxAuiToolBar* mainBar_ = nullptr;
    wxAuiToolBar* datesBar_ = nullptr;
    wxChoice* weekBox_ = nullptr;
    wxChoice* channelBox_ = nullptr;
    wxSplitterWindow* columns_ = nullptr;
    wxSplitterWindow* rows_ = nullptr;
    wxWindow* tree_ = nullptr;
    CKdTreeView* treeView_ = nullptr;
    wxWindow* grid_ = nullptr;
    CKdGridView* gridView_ = nullptr;
    wxWindow* dossier_ = nullptr;
    CKdDossierView* dossierView_ = nullptr;
    DeferredBrowser* dossierBrowser_ = nullptr;
    // The pane the tree column shares with the others, when collapsed.
    wxWindow* treeNeighbour_ = nullptr;
    WeekList weeks_;
    ChannelList channels_;
    std::string jobStatus_;
    wxString shownPrompt_;
    bool jobNote_ = false;

    wxTimer scheduler_;
    wxTimer check_;
    wxTimer blink_;
    wxTimer refresh_;
    std::unique_ptr<KadrumTrayIcon> tray_;
    bool exitChosen_ = false;
    // The show state of the saved placement, applied at the first activation.
    int placementState_ = kShowHidden;
    CKdAlertDialog* alertWindow_ = nullptr;
    std::size_t recentCount_ = 0;
    wxString recentPlaceholder_;
    CKdProcessManagerDialog* processManager_ = nullptr;
};
