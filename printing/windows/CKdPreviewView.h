#pragma once
// The print preview: it takes the place of the main window's views (and its
// bars and menus) until it closes, shows the pages the print view lays out and has the
// tool bar "Печать": print (then close), printer set-up, one or two pages,
// zoom in and out, the days, time, filter and template dialogs of the run
// (each confirmed change lays the run out anew from page 1), close and help.
//
// The preview owns the run's parameters with their filter and template from
// its start on and frees them when it is destroyed; a start that fails frees
// them at once. Closing the main window closes the preview first, so that
// the frame's bars come back before the frame stores them.

#include <memory>

#include <wx/panel.h>
#include <wx/aui/auibar.h>

#include "printing/CKdPrintView.h"
#include "printing/ExportParams.h"
#include "printing/windows/PrintServices.h"

class PreviewCanvas;
class wxAuiManager;
class wxCloseEvent;
class wxDialog;
class wxFrame;
class wxMenuBar;

class CKdPreviewView : public wxPanel {
public:
    // The commands of the tool bar.
    static constexpr int kCmdPrint = 1180;
    static constexpr int kCmdSetup = 1326;
    static constexpr int kCmdPages = 1181;
    static constexpr int kCmdZoomIn = 1182;
    static constexpr int kCmdZoomOut = 1183;
    static constexpr int kCmdDays = 1185;
    static constexpr int kCmdTime = 1187;
    static constexpr int kCmdFilter = 1184;
    static constexpr int kCmdTemplate = 1186;
    static constexpr int kCmdClose = 1179;
    static constexpr int kCmdHelp = 9;

    // Shows the preview of the run in the frame's place of its views (the
    // frame's panes are managed by wxAuiManager, the views' pane named
    // "client"). Null when it cannot start; the parameters are freed then.
    // An open preview is given back as it is.
    static CKdPreviewView* StartPreview(wxFrame& frame, std::unique_ptr<ExportParams> params, PrintServices services);
    // The frame's open preview; null without one.
    static CKdPreviewView* Find(wxFrame& frame);

    ~CKdPreviewView() override;

    // Gives the frame its views and bars back; the preview goes away after
    // the current event.
    void OnPreviewClose();

    // The commands, as the tool bar runs them.
    void OnPrint();
    void OnPrinterSetup();
    void OnTogglePages();
    void OnZoomIn();
    void OnZoomOut();
    void OnChooseDays();
    void OnChooseTime();
    void OnChooseFilter();
    void OnChooseTemplate();

    CKdPrintView& GetView() { return view_; }
    ExportParams& GetParams() { return *params_; }
    PreviewCanvas& GetCanvas() { return *canvas_; }
    wxAuiToolBar& GetToolBar() { return *bar_; }
    // The pages button: whether it may be pressed, and its text.
    bool CanTogglePages() const;
    wxString PagesButtonText() const;

private:
    CKdPreviewView(wxFrame& frame, wxAuiManager& panes, std::unique_ptr<ExportParams> params, PrintServices services);

    void CreateToolBar();
    void GiveBackViews(bool destroy);
    // Lays the run out when it is not, with the progress window.
    void Prepare();
    // After a confirmed dialog: the run laid out again from page 1.
    void Relayout();
    int RunDialog(wxDialog& dialog);
    void OnFrameClose(wxCloseEvent& event);
    void OnUpdateTool(wxUpdateUIEvent& event);

    wxFrame& frame_;
    wxAuiManager& panes_;
    std::unique_ptr<ExportParams> params_;
    PrintServices services_;
    CKdPrintView view_;
    wxAuiToolBar* bar_ = nullptr;
    PreviewCanvas* canvas_ = nullptr;
    // The frame's panes the preview hid, shown again on closing.
    std::vector<wxWindow*> hidden_;
    // The frame's menu bar, detached while the preview shows; owned then.
    wxMenuBar* menuBar_ = nullptr;
    bool closed_ = false;
};
