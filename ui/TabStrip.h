#pragma once
// A bare strip of tabs over a content its owner shows itself (the grid's
// filter tabs, the tree's and the dossier's panes, dialog pages that share
// one area): titles side by side, the selected one raised, scroll buttons
// when they do not fit. A click or the arrow keys select a tab and send
// EVT_TAB_STRIP_CHANGED with the new index as the event's integer;
// selecting from code sends nothing.

#include <vector>

#include <wx/control.h>

class TabStripLayout;

wxDECLARE_EVENT(EVT_TAB_STRIP_CHANGED, wxCommandEvent);

class TabStrip : public wxControl {
public:
    // Which edge of the content the strip lies on; the tabs hang from it.
    enum class Side { Top, Bottom };

    TabStrip(wxWindow* parent, wxWindowID id, Side side = Side::Bottom);

    int GetTabCount() const { return static_cast<int>(titles_.size()); }
    // Inserts before index (the end for an index past it); the new index.
    int InsertTab(int index, const wxString& title);
    int AppendTab(const wxString& title) { return InsertTab(GetTabCount(), title); }
    void DeleteTab(int index);
    void DeleteAllTabs();
    wxString GetTabTitle(int index) const;
    void SetTabTitle(int index, const wxString& title);

    // -1 when none is selected.
    int GetSelection() const { return selection_; }
    // Nothing for an index outside the tabs but -1, which selects none.
    void SetSelection(int index);

    // The tab at a point of the strip, -1 for none.
    int HitTest(const wxPoint& point) const;

protected:
    wxSize DoGetBestClientSize() const override;

private:
    class Layout;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);
    void ChooseByUser(int index);
    void DrawTabs(wxDC& dc, const TabStripLayout& layout, int top, int height) const;
    void DrawTab(wxDC& dc, const wxRect& rect, const wxString& title, bool selected) const;
    int TabHeight() const;

    Side side_;
    std::vector<wxString> titles_;
    int selection_ = -1;
    int firstShown_ = 0;
};
