#pragma once
// What the print window tests share beside the generated database: a frame
// whose views sit in a pane named "client" as the main window's do.

#include <wx/aui/framemanager.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "tests/printing/PrintedDatabase.h"

namespace printing_test {

// A frame laid out as the main window: its views in the centre pane.
class ViewsFrame : public wxFrame {
public:
    ViewsFrame() : wxFrame(nullptr, wxID_ANY, "Kadrum", wxDefaultPosition, wxSize(1000, 760))
    {
        auto* menus = new wxMenuBar;
        menus->Append(new wxMenu, wxString::FromUTF8("Файл"));
        SetMenuBar(menus);
        panes_.SetManagedWindow(this);
        views = new wxPanel(this);
        views->SetBackgroundColour(*wxLIGHT_GREY);
        panes_.AddPane(views, wxAuiPaneInfo().Name("client").CenterPane());
        panes_.Update();
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { closeAsked = true; });
        Show();
    }
    ~ViewsFrame() override { panes_.UnInit(); }

    wxAuiManager& Panes() { return panes_; }
    wxPanel* views = nullptr;
    // A close is only noted: the test owns the frame.
    bool closeAsked = false;

private:
    wxAuiManager panes_;
};

} // namespace printing_test
