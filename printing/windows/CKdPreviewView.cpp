/*
 * Shows a print run inside the main frame in place of its panes and menu bar, and gives them back
 * on closing. The run's parameters are shared by the print view, which lays out the pages, and the
 * dialogs, which change them; a confirmed dialog leads to Relayout and a redrawn canvas. Tool bar
 * commands go through a table of member functions. Both ways of closing, by command and with the
 * frame, end in GiveBackViews, which acts once. Destruction comes later, so closed_ tells the
 * destructor whether the frame has already been restored.
 */
#include "printing/windows/CKdPreviewView.h"

#include <utility>

#include <wx/artprov.h>
#include <wx/aui/framemanager.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "printing/windows/CKdPrintDaysDialog.h"
#include "printing/windows/CKdPrintFilterDialog.h"
#include "printing/windows/CKdPrintTemplateDialog.h"
#include "printing/windows/CKdPrintTimeDialog.h"
#include "printing/windows/CKdPrintout.h"
#include "printing/windows/PreviewCanvas.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintPreparation.h"
#include "printing/windows/PrinterSettings.h"
#include "ui/DialogHelp.h"

namespace {

constexpr const char* kPaneName = "preview";
constexpr const char* kViewsPane = "client";
constexpr const char* kOnePage = "1 Страница";
constexpr const char* kTwoPages = "2 Страницы";
// The zoom the preview opens at, above which it counts as zoomed in.
constexpr int kOpeningZoom = 0;

wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

} // namespace

// Looks the preview up by pane name in the frame's manager. A closing preview is detached from the
// manager before it is destroyed, so it is no longer found and a new one can start.
CKdPreviewView* CKdPreviewView::Find(wxFrame& frame)
{
    wxAuiManager* panes = wxAuiManager::GetManager(&frame);
    if (panes == nullptr)
        return nullptr;
    wxAuiPaneInfo& pane = panes->GetPane(kPaneName);
    return pane.IsOk() ? dynamic_cast<CKdPreviewView*>(pane.window) : nullptr;
}

CKdPreviewView* CKdPreviewView::StartPreview(wxFrame& frame, std::unique_ptr<ExportParams> params,
                                             PrintServices services)
{
    // The parameters passed in are freed on return here; the open preview keeps its own.
    if (CKdPreviewView* open = Find(frame))
        return open;
    wxAuiManager* panes = wxAuiManager::GetManager(&frame);
    if (panes == nullptr || !params)
        return nullptr;
    return new CKdPreviewView(frame, *panes, std::move(params), std::move(services));
}

CKdPreviewView::CKdPreviewView(wxFrame& frame, wxAuiManager& panes, std::unique_ptr<ExportParams> params,
                               PrintServices services)
    : wxPanel(&frame, wxID_ANY), frame_(frame), panes_(panes), params_(std::move(params)),
      services_(std::move(services))
{
    // The view and the parameters get plain pointers, so params_ and services_ have to stay in
    // place while the view works. Members are destroyed in reverse order, which ends view_ before
    // params_.
    params_->Catalogue = services_.catalogue.get();
    view_.SetParams(params_.get());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    CreateToolBar();
    sizer->Add(bar_, 0, wxEXPAND);
    canvas_ = new PreviewCanvas(this, view_);
    sizer->Add(canvas_, 1, wxEXPAND);
    SetSizer(sizer);

    wxAuiPaneInfoArray& all = panes_.GetAllPanes();
    // Only panes shown now are recorded, so those the user had hidden stay hidden after closing.
    // This runs before the preview's own pane is added, which would otherwise be hidden as well.
    for (std::size_t i = 0; i < all.GetCount(); ++i)
        if (wxAuiPaneInfo& pane = all.Item(i); pane.IsShown()) {
            hidden_.push_back(pane.window);
            pane.Hide();
        }
    // The menus go too, as their commands would act on the views and the
    // document behind the preview.
    menuBar_ = frame_.GetMenuBar();
    if (menuBar_ != nullptr)
        frame_.SetMenuBar(nullptr);
    panes_.AddPane(this, wxAuiPaneInfo().Name(kPaneName).CenterPane());
    panes_.Update();
    // Bound on the frame, not on this panel, so it must be unbound before the preview goes away;
    // otherwise the frame would call a destroyed object.
    frame_.Bind(wxEVT_CLOSE_WINDOW, &CKdPreviewView::OnFrameClose, this);
    // The hook sees keys before the focused window does. Skip passes on everything but a plain F1,
    // without which the canvas would get no keys.
    Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F1 && event.GetModifiers() == wxMOD_NONE)
            ShowDialogHelp(print_dialogs::kHelpTopic);
        else
            event.Skip();
    });
    Prepare();
    // Comes after the layout, so that the canvas starts from pages that exist.
    canvas_->Reset();
    canvas_->SetFocus();
}

CKdPreviewView::~CKdPreviewView()
{
    if (closed_)
        return;
    // Only the frame's destruction ends a preview that was not closed.
    frame_.Unbind(wxEVT_CLOSE_WINDOW, &CKdPreviewView::OnFrameClose, this);
    // The detached bar has no other owner at this point. The pointer is null if the frame had
    // none, and deleting null does nothing.
    delete menuBar_;
}

void CKdPreviewView::CreateToolBar()
{
    // Drawn as the main window's bars are: each tool as wide as its text,
    // so that all of them show in a window 1000 pixels wide.
    bar_ = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxAUI_TB_HORIZONTAL | wxAUI_TB_TEXT | wxAUI_TB_HORZ_LAYOUT | wxAUI_TB_PLAIN_BACKGROUND);
    bar_->SetToolBitmapSize(wxSize(16, 16));
    const auto art = [](const wxArtID& id) { return wxArtProvider::GetBitmap(id, wxART_MENU); };
    bar_->AddTool(kCmdPrint, Utf8("Печатать"), art(wxART_PRINT));
    bar_->AddTool(kCmdSetup, wxString(), art(wxART_EDIT), Utf8("Установки принтера"));
    bar_->AddSeparator();
    bar_->AddTool(kCmdPages, Utf8(kTwoPages), art(wxART_COPY));
    bar_->AddTool(kCmdZoomIn, wxString(), art(wxART_PLUS), Utf8("Увеличить"));
    bar_->AddTool(kCmdZoomOut, wxString(), art(wxART_MINUS), Utf8("Уменьшить"));
    bar_->AddSeparator();
    bar_->AddTool(kCmdDays, Utf8("Дни"), art(wxART_REPORT_VIEW));
    bar_->AddTool(kCmdTime, Utf8("Время"), art(wxART_LIST_VIEW));
    bar_->AddTool(kCmdFilter, Utf8("Фильтр"), art(wxART_FIND));
    bar_->AddTool(kCmdTemplate, Utf8("Шаблон"), art(wxART_NORMAL_FILE));
    bar_->AddSeparator();
    bar_->AddTool(kCmdClose, Utf8("Отменить"), art(wxART_CLOSE));
    bar_->AddSeparator();
    bar_->AddTool(kCmdHelp, wxString(), art(wxART_HELP), Utf8("Помощь"));
    bar_->Realize();

    // A new command needs an id, an AddTool call and a row here. Help stays outside the table
    // because it calls no member function.
    const std::pair<int, void (CKdPreviewView::*)()> commands[] = {
        {kCmdPrint, &CKdPreviewView::OnPrint},         {kCmdSetup, &CKdPreviewView::OnPrinterSetup},
        {kCmdPages, &CKdPreviewView::OnTogglePages},   {kCmdZoomIn, &CKdPreviewView::OnZoomIn},
        {kCmdZoomOut, &CKdPreviewView::OnZoomOut},     {kCmdDays, &CKdPreviewView::OnChooseDays},
        {kCmdTime, &CKdPreviewView::OnChooseTime},     {kCmdFilter, &CKdPreviewView::OnChooseFilter},
        {kCmdTemplate, &CKdPreviewView::OnChooseTemplate}, {kCmdClose, &CKdPreviewView::OnPreviewClose},
    };
    // The member pointer is captured by value, as the table is gone when the tool is pressed.
    for (const auto& [id, handler] : commands)
        bar_->Bind(wxEVT_TOOL, [this, handler](wxCommandEvent&) { (this->*handler)(); }, id);
    bar_->Bind(wxEVT_TOOL, [](wxCommandEvent&) { ShowDialogHelp(print_dialogs::kHelpTopic); }, kCmdHelp);
    for (const int id : {kCmdPages, kCmdZoomIn, kCmdZoomOut})
        bar_->Bind(wxEVT_UPDATE_UI, &CKdPreviewView::OnUpdateTool, this, id);
}

void CKdPreviewView::Prepare() { PrintPreparation::LayOut(view_, true); }

// The old layout has to be given up first, because Prepare lays out only a run that is not laid
// out yet. The canvas is reset last, to show the new pages from the start.
void CKdPreviewView::Relayout()
{
    view_.Relayout();
    Prepare();
    if (!CanTogglePages() && canvas_->IsTwoPages())
        canvas_->SetTwoPages(false);
    canvas_->Reset();
}

// The button works only at the opening zoom. One page of output leaves nothing to pair, but a
// preview already showing two pages can still go back to one.
bool CKdPreviewView::CanTogglePages() const
{
    return canvas_->GetZoomStep() <= kOpeningZoom && (view_.GetPageCount() > 1 || canvas_->IsTwoPages());
}

wxString CKdPreviewView::PagesButtonText() const { return Utf8(canvas_->IsTwoPages() ? kOnePage : kTwoPages); }

void CKdPreviewView::OnUpdateTool(wxUpdateUIEvent& event)
{
    switch (event.GetId()) {
    case kCmdPages:
        event.Enable(CanTogglePages());
        break;
    case kCmdZoomIn:
        // Steps count from 0, so with five of them step 4 is the last and disables the button.
        event.Enable(canvas_->GetZoomStep() + 1 < PreviewCanvas::kZoomStepCount);
        break;
    // Stands for zoom out, the only other id bound to this handler; another tool bound here would
    // need its own case.
    default:
        event.Enable(canvas_->GetZoomStep() > 0);
        break;
    }
}

int CKdPreviewView::RunDialog(wxDialog& dialog)
{
    // A runner supplied with the services replaces the modal call. It has to return wxID_OK for a
    // confirmed dialog, as the callers compare with that.
    return services_.runDialog ? services_.runDialog(dialog) : dialog.ShowModal();
}

void CKdPreviewView::OnPrint()
{
    // Works on a copy of the stored printer settings, so a cancelled or failed print leaves them
    // unchanged.
    wxPrintDialogData data(PrinterSettings::Get());
    CKdPrintout::SetPaper(data.GetPrintData(), view_.GetLayout());
    data.SetMinPage(1);
    // With no pages the range becomes 1 to 1 instead of ending below its start.
    data.SetMaxPage(std::max(1, view_.GetPageCount()));
    wxPrinter printer(&data);
    CKdPrintout printout(view_);
    if (printer.Print(this, &printout, true))
        PrinterSettings::Get() = printer.GetPrintDialogData().GetPrintData();
    // The preview closes whatever came of the printing.
    OnPreviewClose();
}

void CKdPreviewView::OnPrinterSetup()
{
    // Another printer or paper can change how the pages break, so a confirmed set-up lays the run
    // out again.
    if (PrinterSettings::ShowSetup(this))
        Relayout();
}

void CKdPreviewView::OnTogglePages()
{
    // Checked here too, because the command can be called without the tool bar and its disabled
    // state.
    if (!CanTogglePages())
        return;
    canvas_->SetTwoPages(!canvas_->IsTwoPages());
    bar_->SetToolLabel(kCmdPages, PagesButtonText());
    // The two labels differ in width, so the tools are measured and placed again before the panel
    // is laid out.
    bar_->Realize();
    Layout();
}

void CKdPreviewView::OnZoomIn() { canvas_->SetZoomStep(canvas_->GetZoomStep() + 1); }

void CKdPreviewView::OnZoomOut() { canvas_->SetZoomStep(canvas_->GetZoomStep() - 1); }

void CKdPreviewView::OnChooseDays()
{
    // The dialog edits the run's own parameters, so after OK the layout only has to be made again.
    CKdPrintDaysDialog dialog(*params_, &frame_);
    if (RunDialog(dialog) == wxID_OK)
        Relayout();
}

void CKdPreviewView::OnChooseTime()
{
    // The dialog needs a settings store by reference, so without one the command does nothing.
    if (services_.settings == nullptr)
        return;
    CKdPrintTimeDialog dialog(*params_, *services_.settings, &frame_);
    if (RunDialog(dialog) == wxID_OK)
        Relayout();
}

void CKdPreviewView::OnChooseFilter()
{
    if (services_.settings == nullptr)
        return;
    CKdPrintFilterDialog dialog(*params_, *services_.settings, services_.htmlFolders, services_.filterEditor, &frame_);
    if (RunDialog(dialog) == wxID_OK)
        Relayout();
}

void CKdPreviewView::OnChooseTemplate()
{
    CKdPrintTemplateDialog dialog(*params_, services_.templateFolder, &frame_);
    if (RunDialog(dialog) == wxID_OK)
        Relayout();
}

void CKdPreviewView::OnPreviewClose() { GiveBackViews(true); }

// Restores the frame in the reverse sense of the constructor. With destroy the preview is also
// scheduled for deletion; without it the closing frame takes care of that.
void CKdPreviewView::GiveBackViews(bool destroy)
{
    // A second call can come when the frame closes before the scheduled destruction; showing panes
    // and returning the menu bar must happen once.
    if (closed_)
        return;
    closed_ = true;
    frame_.Unbind(wxEVT_CLOSE_WINDOW, &CKdPreviewView::OnFrameClose, this);
    panes_.DetachPane(this);
    // The exchange ends the preview's ownership, so the destructor cannot delete a bar the frame
    // has again.
    if (menuBar_ != nullptr)
        frame_.SetMenuBar(std::exchange(menuBar_, nullptr));
    for (wxWindow* window : hidden_)
        if (wxAuiPaneInfo& pane = panes_.GetPane(window); pane.IsOk())
            pane.Show();
    panes_.Update();
    Hide();
    // Destroyed after the event that closes it: its tool bar may be
    // running the command. A closing frame destroys it with its children.
    if (destroy)
        wxTheApp->ScheduleForDestruction(this);
    frame_.Refresh();
}

void CKdPreviewView::OnFrameClose(wxCloseEvent& event)
{
    // The views must be back before Skip lets the frame's other close handlers run, as those would
    // otherwise meet the preview's arrangement.
    GiveBackViews(false);
    event.Skip();
}
