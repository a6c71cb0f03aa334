/*
 * Builds the main window (menus, two bars, tree, grid, dossier, status bar) and passes on what
 * happens in it. Menu, bar and tray commands meet in OnMenuCommand, which handles a few window
 * commands itself and hands the others to the host. Four timers feed the host, the tray icon and
 * the grid's current rows. Alerts wait in a queue and are shown one window at a time, the next
 * when the last one closes. The layout is read once in the constructor and written back when a
 * close goes through.
 */
#include "shell/frame/CKdFrame.h"

#include <algorithm>
#include <cstdio>

#include <wx/aui/aui.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/statusbr.h>

#include "core/CKdBase.h"
#include "core/CKdMovie.h"
#include "core/RegistrySettings.h"
#include "dialogs/CKdAdvicesAlertDialog.h"
#include "dialogs/CKdChannelsAlertDialog.h"
#include "dialogs/CKdProcessManagerDialog.h"
#include "dialogs/CKdProgramsAlertDialog.h"
#include "dialogs/CKdTopicsAlertDialog.h"
#include "dialogs/CKdVersionAlertDialog.h"
#include "platform/jobs/JobBridge.h"
#include "platform/jobs/JobMessageCodes.h"
#include "platform/sound/SoundPlayer.h"
#include "shell/CKdApp.h"
#include "shell/CommandState.h"
#include "shell/FrameCloseRule.h"
#include "shell/CommandPrompts.h"
#include "shell/GridContextMenus.h"
#include "shell/JobStatusRoute.h"
#include "shell/MainMenu.h"
#include "shell/frame/FrameHost.h"
#include "ui/CommandIds.h"
#include "ui/KadrumArt.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/CKdDossierView.h"
#include "views/DeferredBrowser.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"
#include "views/FontScale.h"

namespace {

namespace rs = RegistrySettings;

// Where the bar layout and the window placement are kept.
constexpr const char* kBars = "Views\\Bars";
constexpr std::string_view kViews = rs::kViewsGeneral;

// The bars' captions; a stored layout does not change them.
constexpr const char* kMainBarCaption = "Панель управления";
constexpr const char* kDatesBarCaption = "Даты";

// Zero-based fields of the five-field status bar that CreateBars makes; the job pane is the last
// one, with a fixed width.
constexpr int kStatusMessagePane = 0;
constexpr int kStatusJobPane = 4;

// The command identifiers the menus and bars use, as wx identifiers.
constexpr int kFirstCommand = 32768;
// The constructor binds the menu and update handlers to this range, so a command numbered outside
// it would reach neither of them.
constexpr int kLastCommand = 59999;

// The status bar's text of a command's item.
wxString PromptOf(int command) { return ToWx(CommandPrompts::Of(command).prompt); }

// A tool's tip: the command's name, or the tool's label.
wxString TipOf(int command, const char* labelUtf8)
{
    // Commands without a name fall back to the label. The boxes of the dates bar pass an empty
    // label, so a nameless box command gets an empty tip.
    const std::string& name = CommandPrompts::Of(command).name;
    return name.empty() ? wxString::FromUTF8(labelUtf8) : ToWx(name);
}

// Builds one level and calls itself for a submenu, whose menu then belongs to its parent. The
// caller owns the returned top menu: the menu bar takes it over, while the popup callers hold it
// in a unique_ptr.
wxMenu* BuildMenu(const std::vector<MenuItem>& items)
{
    auto* menu = new wxMenu;
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Separator:
            menu->AppendSeparator();
            break;
        case MenuItem::Kind::Check:
            menu->AppendCheckItem(CKdFrame::ToWxId(item.id), ToWx(item.text), PromptOf(item.id));
            break;
        case MenuItem::Kind::Submenu:
            menu->AppendSubMenu(BuildMenu(item.items), ToWx(item.text));
            break;
        case MenuItem::Kind::Normal:
            menu->Append(CKdFrame::ToWxId(item.id), ToWx(item.text), PromptOf(item.id));
            break;
        }
    }
    return menu;
}

// One button of a bar; a null label marks a separator, and the id is then not used.
struct ToolButton {
    int id;
    const char* label; // UTF-8
};

} // namespace

// The order matters: the panes must exist before LoadBarState can apply a stored layout to them,
// and a single Update then lays everything out. The handlers are bound after the windows are
// built. The scheduler timer is constructed here but not started; it waits for
// StartSchedulerTimer, while the other three run from now on.
CKdFrame::CKdFrame(FrameHost& host, CKdApp& app, kd::SoundPlayer& sounds, kd::JobBridge& bridge)
    : wxFrame(nullptr, wxID_ANY, "Kadrum", wxDefaultPosition, wxSize(1000, 700)),
      host_(host), app_(app), registration_(bridge.Register(*this)),
      alerts_(app.GetSettings(), sounds, app.GetSoundsFolder()), scheduler_(this, kSchedulerTimer),
      check_(this, kCheckTimer), blink_(this, kBlinkTimer), refresh_(this, kRefreshTimer)
{
    SetIcons(KadrumArt::WindowIcons());
    aui_ = std::make_unique<wxAuiManager>(this);
    BuildMenuBar();
    CreateBars();
    CreateClient();
    // A stored perspective is matched to the panes by their names, "main", "dates" and "client",
    // so those names must stay the same between runs.
    LoadBarState();
    aui_->Update();

    Bind(wxEVT_MENU, &CKdFrame::OnMenuCommand, this, ToWxId(kFirstCommand), ToWxId(kLastCommand));
    Bind(wxEVT_UPDATE_UI, &CKdFrame::OnUpdateCommand, this, ToWxId(kFirstCommand), ToWxId(kLastCommand));
    Bind(wxEVT_TIMER, &CKdFrame::OnTimer, this);
    Bind(wxEVT_CLOSE_WINDOW, &CKdFrame::OnCloseWindow, this);
    // F1 anywhere in the main window: the help command, as on the menu.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        // F1 with a modifier, F1 while the host does not handle help, and other keys are skipped,
        // so the focused control still receives them.
        if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE && host_.HandlesCommand(kCmdHelp))
            host_.ExecuteCommand(kCmdHelp);
        else
            event.Skip();
    });
    Bind(wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
        // A dropped database opens as with File Open.
        if (event.GetNumberOfFiles() > 0)
            host_.OpenDroppedFile(FromWx(event.GetFiles()[0]));
    });

    // Periods are in milliseconds: the check runs twice a minute, the blink and the refresh of the
    // current rows twice a second.
    check_.Start(30000);
    blink_.Start(500);
    refresh_.Start(500);
    alerts_.LoadSettings();

    // Created with the frame rather than on first use, because AddProcess and its siblings forward
    // to it without a null test. As a child window it is deleted by its parent, so the destructor
    // does not mention it.
    processManager_ = new CKdProcessManagerDialog(this, host_.GetProcessManagerHost());
}

// The host hears first, while the frame's members still exist. The timers stop before the tray
// icon goes, since their ticks update that icon, and the layout manager must let go of the frame
// with UnInit before the window itself is destroyed.
CKdFrame::~CKdFrame()
{
    host_.OnFrameDestroyed();
    scheduler_.Stop();
    check_.Stop();
    blink_.Stop();
    refresh_.Stop();
    if (tray_)
        tray_->Remove();
    tray_.reset();
    aui_->UnInit();
}

// ---- creation ----

void CKdFrame::ShowGridContextMenu(const wxPoint& point)
{
    if (gridView_ == nullptr)
        return;
    // A popup menu is not taken over by the window that shows it. PopupMenu returns once the menu
    // is dismissed, so the unique_ptr can free it at the end of the method.
    const std::unique_ptr<wxMenu> menu(
        BuildMenu(app_.GetViewMode() == 0 ? ProgrammeContextMenu() : CatalogueContextMenu()));
    // Its commands come to the frame through the grid view, enabled as the
    // frame's update rules say.
    gridView_->PopupMenu(menu.get(), point);
}

void CKdFrame::BuildMenuBar()
{
    auto* bar = new wxMenuBar;
    for (const MenuDefinition& menu : MainMenu())
        bar->Append(BuildMenu(menu.items), ToWx(menu.title));
    SetMenuBar(bar);
    // The label is kept because SetRecentFiles destroys this item and has to put it back when the
    // list becomes empty.
    if (const wxMenuItem* placeholder = bar->FindItem(ToWxId(kCmdRecentFile1)))
        recentPlaceholder_ = placeholder->GetItemLabel();
}

void CKdFrame::CreateBars()
{
    const long style = wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORZ_LAYOUT;
    mainBar_ = new wxAuiToolBar(this, ToWxId(kMainBarId), wxDefaultPosition, wxDefaultSize, style);
    static const ToolButton kMainButtons[] = {
        {kCmdFileNew, "Новая"},
        {kCmdFileOpen, "Открыть"},
        {kCmdFileSave, "Сохранить"},
        {0, nullptr},
        {kCmdFilePrint, "Печать"},
        {kCmdFind, "Поиск"},
        {0, nullptr},
        {kCmdMustSee, "Отметить"},
        {kCmdOptions, "Опции"},
        {kCmdProcessManager, "Процессы"},
        {0, nullptr},
        {kCmdHelpContents, "Справка"},
    };
    for (const ToolButton& button : kMainButtons) {
        if (button.label == nullptr) {
            mainBar_->AddSeparator();
            continue;
        }
        mainBar_->AddTool(ToWxId(button.id), wxString::FromUTF8(button.label), KadrumArt::ToolbarBitmap(button.id, 24),
                          TipOf(button.id, button.label), wxITEM_NORMAL);
        mainBar_->SetToolLongHelp(ToWxId(button.id), PromptOf(button.id));
    }
    // The arrow part of this button opens the ratings menu through OnRatingsDropDown; a click on
    // the button itself still sends the plain command.
    mainBar_->SetToolDropDown(ToWxId(kCmdMustSee), true);
    mainBar_->Bind(wxEVT_AUITOOLBAR_TOOL_DROPDOWN, &CKdFrame::OnRatingsDropDown, this, ToWxId(kCmdMustSee));
    mainBar_->Realize();
    aui_->AddPane(mainBar_, wxAuiPaneInfo()
                                .Name("main")
                                .Caption(wxString::FromUTF8(kMainBarCaption))
                                .ToolbarPane()
                                .Top()
                                .Row(0));

    // The date tools have no bitmap, so this bar needs the text style to show their labels.
    datesBar_ = new wxAuiToolBar(this, ToWxId(kDatesBarId), wxDefaultPosition, wxDefaultSize, style | wxAUI_TB_TEXT);
    // The buttons carry the check mark of the tree's tab and day.
    // The buttons of the tree's tabs and of the weekdays carry the check
    // mark of the tree's tab and day.
    const auto addDateTool = [this](int command, const char* label) {
        datesBar_->AddTool(ToWxId(command), wxString::FromUTF8(label), wxNullBitmap, TipOf(command, label),
                           wxITEM_CHECK);
        datesBar_->SetToolLongHelp(ToWxId(command), PromptOf(command));
    };
    const auto addDateBox = [this](int command, int width) {
        auto* box = new wxChoice(datesBar_, ToWxId(command), wxDefaultPosition, wxSize(width, -1));
        box->SetToolTip(TipOf(command, ""));
        // A choice box is a control of its own and not a tool with a long help text, so its prompt
        // is shown on enter and taken away on leave. The command is captured by value because the
        // handler outlives this helper call.
        box->Bind(wxEVT_ENTER_WINDOW, [this, command](wxMouseEvent& event) {
            ShowPrompt(PromptOf(command));
            event.Skip();
        });
        box->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
            ShowPrompt(wxString());
            event.Skip();
        });
        datesBar_->AddControl(box);
        return box;
    };
    addDateTool(kCmdNow, "Сейчас");
    addDateTool(kCmdToday, "Сегодня");
    datesBar_->AddSeparator();
    weekBox_ = addDateBox(kCmdWeekBox, 170);
    datesBar_->AddSeparator();
    static const ToolButton kDays[] = {
        {kCmdMonday, "Пн"}, {kCmdTuesday, "Вт"},  {kCmdWednesday, "Ср"}, {kCmdThursday, "Чт"},
        {kCmdFriday, "Пт"}, {kCmdSaturday, "Сб"}, {kCmdSunday, "Вс"},
    };
    for (const ToolButton& day : kDays)
        addDateTool(day.id, day.label);
    datesBar_->AddSeparator();
    channelBox_ = addDateBox(kCmdChannelBox, 200);
    datesBar_->Realize();
    aui_->AddPane(datesBar_,
                  wxAuiPaneInfo().Name("dates").Caption(wxString::FromUTF8(kDatesBarCaption)).ToolbarPane().Top().Row(1));
    weekBox_->Bind(wxEVT_CHOICE, &CKdFrame::OnWeekChoice, this);
    channelBox_->Bind(wxEVT_CHOICE, &CKdFrame::OnChannelChoice, this);
    // A tool pointed at tells what it does in the status bar, as a menu
    // item does.
    for (wxAuiToolBar* bar : {mainBar_, datesBar_}) {
        bar->Bind(wxEVT_MOTION, [this, bar](wxMouseEvent& event) {
            const wxAuiToolBarItem* tool = bar->FindToolByPosition(event.GetX(), event.GetY());
            // Over a gap there is no tool, and the empty prompt brings back the earlier status
            // text. The event is skipped afterwards so that the bar's own hover drawing goes on
            // working.
            ShowPrompt(tool == nullptr ? wxString() : tool->GetLongHelp());
            event.Skip();
        });
        bar->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
            ShowPrompt(wxString());
            event.Skip();
        });
    }

    CreateStatusBar(5);
    // The -1 field takes what the fixed ones leave: they add up to 45 + 45 + 45 + 300 = 435
    // pixels, so messages get the rest of the window's width.
    const int widths[] = {-1, 45, 45, 45, 300};
    GetStatusBar()->SetStatusWidths(5, widths);
}

// The returned factory gives the browser away to its caller and keeps a plain pointer to it, so
// that StartWebView can start it later. The pointer does not own the browser and is good only
// while the dossier view keeps it.
HtmlBrowser::Factory CKdFrame::DossierBrowser()
{
    return [this](wxWindow* parent, int id) {
        auto browser = std::make_unique<DeferredBrowser>(parent, id, &HtmlBrowser::Create);
        dossierBrowser_ = browser.get();
        return browser;
    };
}

void CKdFrame::StartWebView()
{
    // The pointer stays null until the factory has run; a call before that does nothing and is not
    // remembered.
    if (dossierBrowser_ != nullptr)
        dossierBrowser_->Start();
}

// Nests two splitters in one of two ways. With view style 0 the tree stands at full height on the
// left, with the grid above the dossier beside it; otherwise tree and grid share the upper part
// and the dossier runs below both. Each pane must be created as a child of the splitter that holds
// it, so the style is decided before any view exists and a change of style needs this method
// again.
void CKdFrame::CreateClient()
{
    kd::SettingsStore& settings = app_.GetSettings();
    const int splitterY = rs::SplitterY.Read(settings);
    const bool styleZero = rs::ViewStyle.Read(settings) == 0;

    wxSplitterWindow* root = nullptr;
    if (styleZero) {
        columns_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE);
        rows_ = new wxSplitterWindow(columns_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                     wxSP_LIVE_UPDATE | wxSP_3DBORDER);
        tree_ = treeView_ = new CKdTreeView(columns_, settings);
        grid_ = gridView_ = new CKdGridView(rows_, settings);
        dossier_ = dossierView_ = new CKdDossierView(rows_, DossierBrowser());
        // What stands to the right of the tree: the row splitter here, the grid in the other
        // arrangement. ApplyBarSettings needs it to split the columns again without knowing the
        // style.
        treeNeighbour_ = rows_;
        root = columns_;
    } else {
        rows_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_LIVE_UPDATE);
        columns_ = new wxSplitterWindow(rows_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxSP_LIVE_UPDATE | wxSP_3DBORDER);
        tree_ = treeView_ = new CKdTreeView(columns_, settings);
        grid_ = gridView_ = new CKdGridView(columns_, settings);
        dossier_ = dossierView_ = new CKdDossierView(rows_, DossierBrowser());
        treeNeighbour_ = grid_;
        root = rows_;
    }
    // With a minimum of zero a sash can be dragged to the edge, which unsplits the window. That is
    // why the code that reads or moves a sash asks IsSplit first.
    columns_->SetMinimumPaneSize(0);
    rows_->SetMinimumPaneSize(0);
    // Must come after the tree view is created, because the default width is measured from its
    // tabs.
    const int splitterX = TreeColumnWidth();
    if (styleZero) {
        rows_->SplitHorizontally(grid_, dossier_, splitterY);
        columns_->SplitVertically(tree_, rows_, splitterX);
    } else {
        columns_->SplitVertically(tree_, grid_, splitterX);
        rows_->SplitHorizontally(columns_, dossier_, splitterY);
    }
    // The dates bar takes the place of the tree. The columns are split first and then unsplit,
    // which hides the tree and leaves its neighbour the whole width; ApplyBarSettings can split
    // them again later.
    if (rs::DatesToolBarOn.IsOn(settings))
        columns_->Unsplit(tree_);
    // A stored row position wins; the default share applies as long as none has been written.
    if (!settings.HasValue(rs::SplitterY.section, rs::SplitterY.name))
        ShareRowsByDefault();
    aui_->AddPane(root, wxAuiPaneInfo().Name("client").CenterPane());
}

void CKdFrame::ShareRowsByDefault()
{
    // A day's list is long and a dossier short: the grid takes most of the
    // height, once the window has its size, and keeps that share as the
    // window is sized.
    constexpr double kGridShare = 0.62;
    // The gravity gives the upper pane its part of any change in height: if the window grows by
    // 100 pixels, the grid gets 62 of them.
    rows_->SetSashGravity(kGridShare);
    // The flag lives in the handler itself, so the position is set once and a sash moved later by
    // hand is not pulled back. Heights below 300 are passed over as sizes from before the window
    // is laid out. CallAfter puts off the move until the splitter has handled this size event; a
    // client height of 500 then gives a sash at 310.
    rows_->Bind(wxEVT_SIZE, [this, placed = false](wxSizeEvent& event) mutable {
        event.Skip();
        const int height = event.GetSize().GetHeight();
        if (placed || height < 300)
            return;
        placed = true;
        CallAfter([this] {
            if (rows_->IsSplit())
                rows_->SetSashPosition(static_cast<int>(rows_->GetClientSize().GetHeight() * kGridShare));
        });
    });
}

int CKdFrame::TreeColumnWidth() const
{
    const kd::SettingsStore& settings = app_.GetSettings();
    if (settings.HasValue(rs::SplitterX.section, rs::SplitterX.name))
        return rs::SplitterX.Read(settings);
    // The default was made for a smaller font than the desktop's; the
    // tree's tabs should fit.
    const int scaled = static_cast<int>(rs::SplitterX.defaultValue * DefaultsFontScale(*this));
    // The wider of the two wins, with 4 pixels to spare for the tabs. For example, a scaled
    // default of 180 and tabs 210 wide give max(180, 214) = 214.
    return std::max(scaled, treeView_->GetTabs()->GetBestSize().GetWidth() + 4);
}

void CKdFrame::OnRatingsDropDown(wxAuiToolBarEvent& event)
{
    // A click beside the arrow arrives here as well; skipping it lets the bar treat it as an
    // ordinary press of the button.
    if (!event.IsDropDownClicked()) {
        event.Skip();
        return;
    }
    std::unique_ptr<wxMenu> menu(BuildMenu(RatingsMenu()));
    // Sticky keeps the button drawn as active while its menu is open. PopupMenu returns when the
    // menu closes, so the second call takes the state away again.
    mainBar_->SetToolSticky(event.GetId(), true);
    const wxRect rect = mainBar_->GetToolRect(event.GetId());
    // The tool's rectangle is in the bar's coordinates but the frame shows the menu, so the point
    // goes through screen coordinates to the frame's own. The menu opens at the button's lower
    // left corner.
    PopupMenu(menu.get(), ScreenToClient(mainBar_->ClientToScreen(rect.GetBottomLeft())));
    mainBar_->SetToolSticky(event.GetId(), false);
}

// ---- bar state and placement ----

void CKdFrame::LoadBarState()
{
    kd::SettingsStore& settings = app_.GetSettings();
    // The store holds Windows-1251 like every other text.
    const std::string perspective = settings.GetString(kBars, "Perspective", "");
    // The false leaves the layout unapplied, since the constructor calls Update right after this
    // method. An empty or rejected perspective keeps the panes as CreateBars placed them.
    if (!perspective.empty() && aui_->LoadPerspective(ToWx(perspective), false)) {
        // A layout holds the captions it was saved with: the program's own win.
        aui_->GetPane(mainBar_).Caption(wxString::FromUTF8(kMainBarCaption));
        aui_->GetPane(datesBar_).Caption(wxString::FromUTF8(kDatesBarCaption));
    }
    const std::string placement = settings.GetString(kBars, "Placement", "");
    int x = 0, y = 0, width = 0, height = 0, state = 0;
    // All five numbers must be read and both sizes must exceed 100. A text with four numbers makes
    // sscanf return 4, and the frame keeps the constructor's 1000 by 700. The show state is not
    // applied here: it waits in placementState_ for ActivateFrame.
    if (std::sscanf(placement.c_str(), "%d,%d,%d,%d,%d", &x, &y, &width, &height, &state) == 5 && width > 100
        && height > 100) {
        SetSize(x, y, width, height);
        placementState_ = state;
    }
}

void CKdFrame::SaveBarState()
{
    kd::SettingsStore& settings = app_.GetSettings();
    settings.SetString(kBars, "Perspective", FromWx(aui_->SavePerspective()));
    const wxRect rect = GetRect();
    const int state = IsMaximized() ? kShowMaximized : kShowNormal;
    // Five 32-bit numbers of at most 11 characters, four commas and the terminator make 60 bytes,
    // so the text fits. Another field would need the sum done again.
    char text[80];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", rect.x, rect.y, rect.width, rect.height, state);
    settings.SetString(kBars, "Placement", text);
}

void CKdFrame::WritePaneSettings()
{
    kd::SettingsStore& settings = app_.GetSettings();
    settings.SetNumber(kViews, "WindowStyle", static_cast<std::int32_t>(GetWindowStyleFlag()));
    // An unsplit window has no column width to keep. When the tree is hidden, the stored value
    // therefore stays as it was, and the tree gets it back when it is shown again.
    if (columns_->IsSplit() && columns_->GetSashPosition() != 0)
        rs::SplitterX.Write(settings, columns_->GetSashPosition());
    if (rows_->IsSplit())
        rs::SplitterY.Write(settings, rows_->GetSashPosition());
    // A maximized or minimized window does not have its normal rectangle, so the last normal
    // values are left in the settings.
    if (!IsMaximized() && !IsIconized()) {
        const wxRect rect = GetRect();
        settings.SetNumber(kViews, "WindowWidth", rect.width);
        settings.SetNumber(kViews, "WindowHeight", rect.height);
        settings.SetNumber(kViews, "WindowPosX", rect.x);
        settings.SetNumber(kViews, "WindowPosY", rect.y);
    }
}

// Brings the window in line with the settings and can be called again at any time, since the
// columns change only when their state differs from the wanted one. The tree and the dates bar
// exclude each other: the bar shows in view mode 0 when switched on, and in any other case the
// tree is shown.
void CKdFrame::ApplyBarSettings()
{
    kd::SettingsStore& settings = app_.GetSettings();
    const bool mainOn = rs::MainToolBarOn.IsOn(settings);
    const bool datesOn = rs::DatesToolBarOn.IsOn(settings) && app_.GetViewMode() == 0;
    const bool statusOn = rs::StatusBarOn.IsOn(settings);

    if (datesOn && columns_->IsSplit()) {
        // The width is written before the unsplit because TreeColumnWidth reads it from the
        // settings when the tree returns. The focus moves to the grid so that it does not stay in
        // the tree, which is about to be hidden.
        rs::SplitterX.Write(settings, columns_->GetSashPosition());
        grid_->SetFocus();
        columns_->Unsplit(tree_);
    } else if (!datesOn && !columns_->IsSplit()) {
        // Unsplit hid the tree, so it has to be made visible before it goes back into the
        // splitter.
        tree_->Show();
        columns_->SplitVertically(tree_, treeNeighbour_, TreeColumnWidth());
    }
    weekBox_->SetFont(GetFont());
    channelBox_->SetFont(GetFont());
    // Show on a pane just notes the wish; the Update below carries it out for both bars at once.
    aui_->GetPane(mainBar_).Show(mainOn);
    aui_->GetPane(datesBar_).Show(datesOn);
    GetStatusBar()->Show(statusOn);
    aui_->Update();
    SendSizeEvent();
    alerts_.LoadSettings();
}

// ---- status ----

void CKdFrame::ShowPrompt(const wxString& prompt)
{
    // Mouse moves over a bar call this again and again with the same text; returning early avoids
    // rewriting the status bar each time.
    if (prompt == shownPrompt_)
        return;
    shownPrompt_ = prompt;
    // As a menu's prompt: the text that stood there comes back after it.
    DoGiveHelp(prompt, !prompt.empty());
}

void CKdFrame::SetStatusText(const std::string& textCp1251)
{
    wxFrame::SetStatusText(ToWx(textCp1251), kStatusMessagePane);
}

std::string CKdFrame::GetJobStatusText() const { return jobStatus_; }

void CKdFrame::ClearJobStatus() { SetJobStatusText({}); }

void CKdFrame::SetJobStatusText(const std::string& textCp1251)
{
    jobStatus_ = textCp1251;
    // Any new job text, an empty one included, ends the protection that ShowJobNote gives.
    jobNote_ = false;
    wxFrame::SetStatusText(ToWx(textCp1251), kStatusJobPane);
}

void CKdFrame::ShowJobNote(const std::string& textCp1251)
{
    // The flag must be set after this call, which clears it. While it is set, an empty status
    // message from a job does not wipe the note.
    SetJobStatusText(textCp1251);
    jobNote_ = true;
}

void CKdFrame::SetRecentFiles(const std::vector<std::string>& files)
{
    wxMenu* menu = nullptr;
    // The print preview takes the menu bar away while it shows.
    if (GetMenuBar() == nullptr || GetMenuBar()->FindItem(ToWxId(kCmdFileNew), &menu) == nullptr || menu == nullptr)
        return;
    // The entries take the place of the menu's placeholder.
    std::size_t position = menu->GetMenuItemCount();
    // Going from the last id down, the position left at the end is that of the first entry, and
    // removing a later item does not shift the earlier ones. Entries at 8, 9 and 10 leave 8. If
    // none is found, the new items go to the end of the menu.
    for (int id = kCmdRecentFileLast; id >= kCmdRecentFile1; --id) {
        std::size_t at = 0;
        if (menu->FindChildItem(ToWxId(id), &at) != nullptr) {
            position = at;
            menu->Destroy(ToWxId(id));
        }
    }
    recentCount_ = std::min<std::size_t>(files.size(), kRecentFileCommands);
    if (recentCount_ == 0) {
        // With no files the placeholder returns under the first entry's id; OnUpdateCommand keeps
        // it disabled while recentCount_ is 0.
        menu->Insert(position, ToWxId(kCmdRecentFile1), recentPlaceholder_);
        return;
    }
    for (std::size_t i = 0; i < recentCount_; ++i) {
        const std::string& path = files[i];
        // Both kinds of slash end a folder, so "films/may.dat" shows as "may.dat"; a path without
        // one is shown whole. The full path goes into the item's help text.
        const std::size_t slash = path.find_last_of("/\\");
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        menu->Insert(position + i, ToWxId(kCmdRecentFile1 + static_cast<int>(i)),
                     wxString::Format("&%zu %s", i + 1, ToWx(name)), ToWx(path));
    }
}

// ---- dates bar ----

void CKdFrame::FillWeekCombo(const CKdBase& database)
{
    // The box and weeks_ must be filled together and in the same order, because a row number of
    // the box serves as an index into the list. Clear also drops the selection, so the caller has
    // to select a week again.
    weeks_.Fill(database);
    weekBox_->Clear();
    for (const WeekList::Entry& entry : weeks_.GetEntries())
        weekBox_->Append(ToWx(entry.text));
}

void CKdFrame::FillChannelCombo(const CKdBase& database)
{
    channels_.Fill(database);
    ShowChannelEntries();
}

void CKdFrame::FillChannels(const std::vector<const CKdLocale*>& entries)
{
    channels_.Fill(entries);
    ShowChannelEntries();
}

// Both ways of filling channels_ end here, which keeps the rows of the box equal to the list's
// indexes, as with the weeks.
void CKdFrame::ShowChannelEntries()
{
    channelBox_->Clear();
    for (const ChannelList::Entry& entry : channels_.GetEntries())
        channelBox_->Append(ToWx(entry.title));
}

void CKdFrame::SelectWeek(std::time_t time)
{
    const int index = weeks_.FindWeek(time);
    // A result of -1 leaves the selection as it is. SetSelection sends no choice event, so
    // selecting from code does not run the week command.
    if (index >= 0)
        weekBox_->SetSelection(index);
}

void CKdFrame::SelectChannel(std::uint16_t id)
{
    const int index = channels_.FindChannel(id);
    if (index >= 0)
        channelBox_->SetSelection(index);
}

// Reads the selected rows back as a Monday and a channel id. A box without a selection reports -1,
// and that value comes out as 0, so callers must take 0 as "nothing chosen".
void CKdFrame::GetWeekAndChannel(std::time_t& monday, std::uint16_t& channel) const
{
    const int week = weekBox_->GetSelection();
    const int entry = channelBox_->GetSelection();
    monday = week >= 0 && static_cast<std::size_t>(week) < weeks_.GetEntries().size() ? weeks_.GetEntries()[week].monday : 0;
    channel = entry >= 0 && static_cast<std::size_t>(entry) < channels_.GetEntries().size()
                  ? channels_.GetEntries()[entry].id
                  : 0;
}

// The command carries no row number; the chosen week can be read through GetWeekAndChannel.
void CKdFrame::OnWeekChoice(wxCommandEvent&) { host_.ExecuteCommand(kCmdWeekBox); }

void CKdFrame::OnChannelChoice(wxCommandEvent&) { host_.ExecuteCommand(kCmdChannelBox); }

// ---- window state ----

bool CKdFrame::IsTrayAvailable() const { return tray_ && tray_->IsAvailable(); }

void CKdFrame::ActivateFrame(int showState)
{
    int state = showState;
    // The stored state overrides the requested one a single time, and kShowHidden then marks it as
    // used up. With a stored maximized state, a first call asking for normal still maximizes, and
    // a second such call follows its argument.
    if (placementState_ != kShowHidden) {
        state = placementState_;
        placementState_ = kShowHidden;
    }
    if (state == kShowHidden) {
        OnHideWindow();
        return;
    }
    if (state == kShowMaximized)
        Maximize(true);
    else if (state == kShowNormal && IsIconized())
        Iconize(false);
    Show(true);
    Raise();
}

// Shows the frame, restores it if minimized, and then catches up: the refresh timer passes over a
// hidden window, so the current rows are renewed here. Waiting alerts come last, above a window
// that is already visible.
void CKdFrame::OnOpenWindow()
{
    Show(true);
    if (IsIconized())
        Iconize(false);
    Raise();
    host_.OnRefreshNowRows();
    ShowNextAlertWindow();
}

void CKdFrame::OnHideWindow()
{
    // Without a tray the hidden window could not be reached again.
    if (IsTrayAvailable()) {
        Lower();
        Hide();
    } else {
        Iconize(true);
    }
}

// The flag tells OnCloseWindow that leaving was asked for outright, as opposed to a click on the
// close box, which the settings may turn into hiding. Close(false) still allows a veto.
void CKdFrame::Exit()
{
    exitChosen_ = true;
    Close(false);
}

void CKdFrame::OnCloseWindow(wxCloseEvent& event)
{
    const bool exit = exitChosen_;
    // Cleared at once, so that an exit that ends in a veto does not turn the next click on the
    // close box into an exit.
    exitChosen_ = false;
    const CloseAction action = DecideClose(exit, rs::HideOnExit.IsOn(app_.GetSettings()), IsTrayAvailable(),
                                           host_.IsDocumentModified(), host_.IsAutoSaveOnCloseDue());
    // When the system does not allow a veto the window cannot just hide, and the close goes on
    // with the steps below.
    if (action == CloseAction::Hide && event.CanVeto()) {
        OnHideWindow();
        event.Veto();
        return;
    }
    // The save is tried even when no veto is possible, because it stands before CanVeto in the
    // condition. A failed save keeps the window open if a veto is allowed. Swapping the operands
    // would skip saving on a forced close.
    if (action == CloseAction::SaveThenClose && !host_.SaveDocument() && event.CanVeto()) {
        event.Veto();
        return;
    }
    if (!host_.CanCloseDocument() && event.CanVeto()) {
        event.Veto();
        return;
    }
    // Past this point nothing can stop the close. The layout is written now, while the panes and
    // splitters still exist to be measured.
    SaveBarState();
    WritePaneSettings();
    if (alertWindow_ != nullptr) {
        alertWindow_->Destroy();
        alertWindow_ = nullptr;
    }
    // Handling the close event replaces the default action, so the frame has to destroy itself
    // here.
    Destroy();
}

// ---- commands ----

void CKdFrame::OnMenuCommand(wxCommandEvent& event)
{
    // The frame answers these four commands itself; the rest go to the host if it handles them,
    // and otherwise the event travels on to other handlers.
    const int id = ToCommand(event.GetId());
    switch (id) {
    case kCmdExit:
        Exit();
        return;
    case kCmdOpenWindow:
        OnOpenWindow();
        return;
    case kCmdHideWindow:
        OnHideWindow();
        return;
    case kCmdProcessManager:
        ShowProcessManager(kShowNormal);
        return;
    default:
        break;
    }
    if (host_.HandlesCommand(id))
        host_.ExecuteCommand(id);
    else
        event.Skip();
}

void CKdFrame::OnUpdateCommand(wxUpdateUIEvent& event)
{
    const int id = ToCommand(event.GetId());
    // The frame's own commands are not asked of the host and keep whatever state they have. A new
    // case in OnMenuCommand belongs in this list too.
    if (id == kCmdExit || id == kCmdOpenWindow || id == kCmdHideWindow || id == kCmdProcessManager)
        return;
    if (id >= kCmdRecentFile1 && id <= kCmdRecentFileLast && recentCount_ == 0) {
        event.Enable(false);
        return;
    }
    if (!host_.HandlesCommand(id))
        return;
    const CommandState state = host_.GetCommandState(id);
    event.Enable(state.enabled);
    // A checkable item is also told when it is not checked, so that an old mark disappears. Plain
    // items get no check state unless the host reports one.
    if (state.checked || event.IsCheckable())
        event.Check(state.checked);
}

// ---- timers ----

void CKdFrame::StartSchedulerTimer() { scheduler_.Start(2000); }

void CKdFrame::StopSchedulerTimer() { scheduler_.Stop(); }

void CKdFrame::OnTimer(wxTimerEvent& event) { OnTimerTick(event.GetId()); }

void CKdFrame::OnTimerTick(int id)
{
    switch (id) {
    case kSchedulerTimer:
        // The icon is renewed after the host's tick because its state depends on whether processes
        // are stopped, which the tick may have changed.
        host_.OnSchedulerTick();
        UpdateTrayIcon();
        break;
    case kCheckTimer:
        host_.OnPeriodicCheck();
        break;
    case kBlinkTimer:
        // The icon is redrawn only when the alert queue asks for it, and not on each half-second
        // tick.
        if (alerts_.OnBlinkTick())
            UpdateTrayIcon();
        break;
    case kRefreshTimer:
        // The current rows matter in view mode 0 alone, and a hidden window is left out;
        // OnOpenWindow makes up for it.
        if (app_.GetViewMode() == 0 && !IsHidden())
            host_.OnRefreshNowRows();
        break;
    default:
        break;
    }
}

// ---- tray ----

void CKdFrame::AddTrayIcon()
{
    if (!tray_)
        tray_ = std::make_unique<KadrumTrayIcon>(*this);
    UpdateTrayIcon();
}

TrayIconState CKdFrame::GetTrayState() const { return alerts_.GetTrayState(host_.AreProcessesStopped()); }

void CKdFrame::UpdateTrayIcon()
{
    // Having no tray icon is a normal state, so the alert and timer code calls this without asking
    // first.
    if (!tray_)
        return;
    const TrayIconState state = GetTrayState();
    tray_->Show(state.icon, state.tip);
}

void CKdFrame::SetProcessing(bool on)
{
    alerts_.SetProcessing(on);
    UpdateTrayIcon();
}

void CKdFrame::OnTrayOpen() { OnOpenWindow(); }

void CKdFrame::OnTrayCommand(int id)
{
    // The event carries the wx identifier because OnMenuCommand converts it back. Tray commands
    // thus follow the same path as the menu's.
    wxCommandEvent event(wxEVT_MENU, ToWxId(id));
    OnMenuCommand(event);
}

bool CKdFrame::AreProcessesStopped() const { return host_.AreProcessesStopped(); }

// ---- alerts ----

void CKdFrame::RaiseNewProgramsAlert(std::vector<std::unique_ptr<CKdUpdate>>& updates,
                                     const std::vector<CKdTopic*>& added, const CKdBase* database)
{
    if (alerts_.RaiseNewPrograms(updates, added, database))
        OnAlertRaised();
}

void CKdFrame::RaiseReminderAlert()
{
    // The queue is told whether a reminder window is already on screen, which it cannot see for
    // itself.
    const bool reminderOpen = alertWindow_ != nullptr && alertWindow_->GetKind() == CKdAlertDialog::Kind::Reminder;
    const AlertQueue::ReminderEffects effects = alerts_.RaiseReminder(reminderOpen);
    if (effects.raised)
        OnAlertRaised();
    // With a tray the popup setting decides about opening the window; without one OnAlertRaised
    // has already opened it. The two conditions exclude each other, so the window is not opened
    // twice.
    if (effects.popup && IsTrayAvailable())
        OnOpenWindow();
}

void CKdFrame::RaiseNewChannelsAlert()
{
    if (alerts_.RaiseNewChannels())
        OnAlertRaised();
}

void CKdFrame::RaiseNewVersionAlert(const std::string& version)
{
    if (alerts_.RaiseNewVersion(version))
        OnAlertRaised();
}

void CKdFrame::RaiseNewAdvicesAlert(const std::vector<std::uint32_t>& times)
{
    if (alerts_.RaiseNewAdvices(times))
        OnAlertRaised();
}

void CKdFrame::OnAlertRaised()
{
    UpdateTrayIcon();
    // Without a tray nothing leads to the alert windows: they open at once,
    // as with the switch that opens the window of marked programmes.
    if (!IsTrayAvailable())
        OnOpenWindow();
}

void CKdFrame::ShowNextAlertWindow()
{
    // One alert window at a time: further alerts stay in the queue until OnAlertWindowClosed calls
    // this method again.
    if (alertWindow_ != nullptr)
        return;
    // Taking an alert changes the queue, so the tray icon is updated even when nothing is left to
    // show.
    const AlertQueue::Window kind = alerts_.TakeNext();
    UpdateTrayIcon();
    AlertWindowHost& host = host_.GetAlertWindowHost();
    const auto closed = [this](CKdAlertDialog& window) { OnAlertWindowClosed(window); };
    // The windows show themselves.
    switch (kind) {
    case AlertQueue::Window::None:
        return;
    case AlertQueue::Window::Reminder:
        alertWindow_ = new CKdTopicsAlertDialog(this, host, closed);
        break;
    case AlertQueue::Window::Channels:
        alertWindow_ = new CKdChannelsAlertDialog(this, host, closed);
        break;
    case AlertQueue::Window::Programs:
        alertWindow_ = new CKdProgramsAlertDialog(this, host, alerts_.TakePendingNotices(), alerts_.GetSourceIds(),
                                                  closed);
        // The ids are cleared after the window has been constructed with them; clearing earlier
        // would hand it an empty list.
        alerts_.ClearSourceIds();
        break;
    case AlertQueue::Window::Advices:
        alertWindow_ = new CKdAdvicesAlertDialog(this, host, alerts_.GetAdviceTimes(), closed);
        break;
    case AlertQueue::Window::Version:
        alertWindow_ = new CKdVersionAlertDialog(this, host, alerts_.GetVersionText(), closed);
        break;
    }
}

void CKdFrame::OnAlertWindowClosed(CKdAlertDialog& window)
{
    // A window that is no longer the current one is ignored, so it cannot clear its successor's
    // pointer.
    if (&window != alertWindow_)
        return;
    // The kind is read before Destroy, after which the window must not be used. The pointer is
    // cleared before the calls below because ShowNextAlertWindow returns at once while it is set.
    const bool channels = window.GetKind() == CKdAlertDialog::Kind::Channels;
    alertWindow_ = nullptr;
    window.Destroy();
    if (channels)
        host_.OnSubscriptionChanged();
    ShowNextAlertWindow();
}

void CKdFrame::ClearNewChannelsAlert()
{
    alerts_.ClearNewChannels();
    UpdateTrayIcon();
}

void CKdFrame::ClearAlerts()
{
    alerts_.ClearAll();
    UpdateTrayIcon();
}

// ---- process manager ----

void CKdFrame::AddProcess(JobId job, JobKind kind, const std::string& caption, CKdMovie* film)
{
    processManager_->AddProcess(job, kind, caption, film);
}

void CKdFrame::RemoveProcess(JobId job) { processManager_->RemoveProcess(job); }

void CKdFrame::FinishProcess(JobId job) { processManager_->RemoveProcess(job, true); }

void CKdFrame::AddProcessLine(JobId job, const std::string& text) { processManager_->AddProcessLine(job, text); }

void CKdFrame::AddProcessLineByKind(JobKind kind, const std::string& text)
{
    processManager_->AddProcessLineByKind(kind, text);
}

void CKdFrame::RefreshProcesses(CKdMovie* film) { processManager_->RefreshProcesses(film); }

void CKdFrame::ShowProcessManager(int showState)
{
    if (showState == kShowHidden)
        processManager_->Hide();
    else
        processManager_->ShowWindow();
}

// ---- job messages ----

void CKdFrame::OnProtocolLine(CKdMovie* owner, const std::string& text)
{
    if (owner == nullptr)
        return;
    // The line is stored in the film's log before the refresh, so the process window can show it.
    // A line without an owner has no log to go to and is dropped.
    owner->SearchLog().push_back("     " + text);
    RefreshProcesses(owner);
}

// Keeps status texts for the frame and passes all other job messages to the host untouched,
// payload included.
void CKdFrame::HandleJobMessage(kd::JobMessage& message)
{
    if (message.message != kd::WM_THREAD_DATA || message.DataCode() != kd::ThreadDataCode::StatusText) {
        host_.OnJobMessage(message);
        return;
    }
    // Take hands the text over to this pointer, which frees it on whichever path the method
    // returns.
    const std::unique_ptr<std::string> text = message.payload.Take<std::string>();
    if (!text) {
        // A message without a text means there is no status any more, but a note set by
        // ShowJobNote stays until another text replaces it.
        if (!jobNote_)
            ClearJobStatus();
        return;
    }
    // The route's two answers are independent: a text may go to the pane, to the log, to both or
    // to neither. The log is addressed by job kind, as no job number is used here.
    const JobStatusRoute route = JobStatusRoute::Of(*text);
    if (route.showInPane)
        SetJobStatusText(*text);
    if (route.addToLog)
        AddProcessLineByKind(JobKind::LoadPrograms, *text);
}
