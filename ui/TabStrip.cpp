/*
 * Draws a row of tabs and turns clicks and arrow keys into a selection and an event. Tab positions
 * are not stored: a short-lived Layout works them out from the titles, size, font and firstShown_
 * whenever painting, hit testing or selecting needs them. User input goes through ChooseByUser,
 * which calls SetSelection and then sends the event; code calls SetSelection directly and stays
 * silent. Changes to the titles drop the cached best size and ask for a repaint.
 */
#include "ui/TabStrip.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "ui/logic/TabStripLayout.h"

wxDEFINE_EVENT(EVT_TAB_STRIP_CHANGED, wxCommandEvent);

namespace {

constexpr int kPadding = 10;
constexpr int kButtonWidth = 16;
constexpr int kVerticalPadding = 5;

} // namespace

// The strip's tab positions for its current size and font.
class TabStrip::Layout : public TabStripLayout {
public:
    explicit Layout(const TabStrip& strip)
        : TabStripLayout(Widths(strip), strip.GetClientSize().GetWidth(), kPadding, kButtonWidth)
    {
        SetFirstShown(strip.firstShown_);
    }

private:
    static std::vector<int> Widths(const TabStrip& strip)
    {
        std::vector<int> widths;
        for (const wxString& title : strip.titles_)
            widths.push_back(strip.GetTextExtent(title).GetWidth());
        return widths;
    }
};

TabStrip::TabStrip(wxWindow* parent, wxWindowID id, Side side)
    : wxControl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS), side_(side)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // There are no titles yet, so the minimum width becomes that of two buttons, 32 pixels; titles
    // added later do not raise it, and the strip scrolls instead of forcing its parent wider.
    SetInitialSize(DoGetBestClientSize());
    Bind(wxEVT_PAINT, &TabStrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TabStrip::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &TabStrip::OnKeyDown, this);
    Bind(wxEVT_SIZE, &TabStrip::OnSize, this);
}

int TabStrip::TabHeight() const { return GetCharHeight() + 2 * kVerticalPadding; }

wxSize TabStrip::DoGetBestClientSize() const
{
    int width = 0;
    for (const wxString& title : titles_)
        width += GetTextExtent(title).GetWidth() + 2 * kPadding;
    // The two extra pixels are a gap on the side away from the content: a character height of 16
    // gives tabs of 26 and a strip of 28.
    return wxSize(std::max(width, 2 * kButtonWidth), TabHeight() + 2);
}

int TabStrip::InsertTab(int index, const wxString& title)
{
    const int at = std::clamp(index, 0, GetTabCount());
    titles_.insert(titles_.begin() + at, title);
    // Keeps the same tab selected: with 2 selected, inserting at 1 makes it 3. A selection of -1
    // stays.
    if (selection_ >= at)
        ++selection_;
    InvalidateBestSize();
    Refresh();
    return at;
}

void TabStrip::DeleteTab(int index)
{
    if (index < 0 || index >= GetTabCount())
        return;
    titles_.erase(titles_.begin() + index);
    // Deleting the selected tab leaves none selected and sends no event; choosing another is up to
    // the owner.
    if (selection_ == index)
        selection_ = -1;
    else if (selection_ > index)
        --selection_;
    firstShown_ = std::min(firstShown_, std::max(0, GetTabCount() - 1));
    InvalidateBestSize();
    Refresh();
}

void TabStrip::DeleteAllTabs()
{
    titles_.clear();
    selection_ = -1;
    firstShown_ = 0;
    InvalidateBestSize();
    Refresh();
}

wxString TabStrip::GetTabTitle(int index) const
{
    return index >= 0 && index < GetTabCount() ? titles_[static_cast<std::size_t>(index)] : wxString();
}

void TabStrip::SetTabTitle(int index, const wxString& title)
{
    if (index < 0 || index >= GetTabCount())
        return;
    titles_[static_cast<std::size_t>(index)] = title;
    InvalidateBestSize();
    Refresh();
}

void TabStrip::SetSelection(int index)
{
    if (index < -1 || index >= GetTabCount())
        return;
    selection_ = index;
    Layout layout(*this);
    // Does nothing for -1, so clearing the selection does not scroll.
    layout.EnsureShown(index);
    firstShown_ = layout.GetFirstShown();
    Refresh();
}

int TabStrip::HitTest(const wxPoint& point) const
{
    if (point.y < 0 || point.y >= GetClientSize().GetHeight())
        return -1;
    return Layout(*this).HitTest(point.x);
}

void TabStrip::ChooseByUser(int index)
{
    // Rejects -1 and indexes past the end, so a click beside the tabs or an arrow key at either
    // end changes nothing. Choosing the selected tab again sends no event.
    if (index < 0 || index >= GetTabCount() || index == selection_)
        return;
    // Comes before the event, so that a handler reading GetSelection gets the new tab.
    SetSelection(index);
    wxCommandEvent event(EVT_TAB_STRIP_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetInt(index);
    ProcessWindowEvent(event);
}

void TabStrip::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    const Layout layout(*this);
    if (const int button = layout.HitButton(event.GetX())) {
        // button is -1 or 1, so a click scrolls by one tab. The selection stays and may go out of
        // view.
        firstShown_ = std::clamp(firstShown_ + button, 0, std::max(0, GetTabCount() - 1));
        Refresh();
        return;
    }
    ChooseByUser(HitTest(event.GetPosition()));
}

void TabStrip::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
        // With nothing selected this asks for -2, which is rejected, while the right key asks for
        // 0, the first tab.
        ChooseByUser(selection_ - 1);
        break;
    case WXK_RIGHT:
        ChooseByUser(selection_ + 1);
        break;
    default:
        event.Skip();
        break;
    }
}

void TabStrip::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

void TabStrip::DrawTab(wxDC& dc, const wxRect& rect, const wxString& title, bool selected) const
{
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(wxPen(shadow));
    dc.SetBrush(wxBrush(selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW) : face.ChangeLightness(95)));
    // The selected tab joins the content; the others stand back a little.
    wxRect body = rect;
    if (!selected) {
        body.height -= 2;
        if (side_ == Side::Top)
            body.y += 2;
    }
    dc.DrawRectangle(body);
    if (selected) {
        // Paints over the border on the content's side in the window colour, so that tab and
        // content look joined.
        const int edge = side_ == Side::Bottom ? rect.GetTop() : rect.GetBottom();
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
        dc.DrawLine(rect.GetLeft() + 1, edge, rect.GetRight(), edge);
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    const wxSize text = dc.GetTextExtent(title);
    dc.DrawText(title, body.x + (body.width - text.GetWidth()) / 2, body.y + (body.height - text.GetHeight()) / 2);
}

void TabStrip::DrawTabs(wxDC& dc, const TabStripLayout& layout, int top, int height) const
{
    // A tab may begin inside the area and end beyond it; clipping keeps it off the scroll buttons.
    const wxDCClipper clip(dc, wxRect(0, 0, layout.GetTabArea(), GetClientSize().GetHeight()));
    for (int i = layout.GetFirstShown(); i < GetTabCount(); ++i) {
        const TabStripLayout::Tab tab = layout.GetTab(i);
        if (!tab.shown)
            break;
        if (i != selection_)
            DrawTab(dc, wxRect(tab.left, top, tab.width, height), titles_[static_cast<std::size_t>(i)], false);
    }
    // The selected tab last, over its neighbours' edges.
    const TabStripLayout::Tab selected = layout.GetTab(selection_);
    // GetTab gives a tab that is not shown for -1, so titles_ is not indexed when nothing is
    // selected.
    if (selected.shown)
        DrawTab(dc, wxRect(selected.left, top, selected.width, height), titles_[static_cast<std::size_t>(selection_)],
                true);
}

void TabStrip::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // The font Layout measured the titles with; another would not match the tab widths.
    dc.SetFont(GetFont());
    const Layout layout(*this);
    const int height = std::min(TabHeight(), size.GetHeight());
    const int top = side_ == Side::Bottom ? 0 : size.GetHeight() - height;
    // The line along the content.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    const int edge = side_ == Side::Bottom ? 0 : size.GetHeight() - 1;
    // Drawn before the tabs, so that the selected one can cover its part.
    dc.DrawLine(0, edge, size.GetWidth(), edge);

    DrawTabs(dc, layout, top, height);

    if (layout.NeedsButtons()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));
        const int middle = top + height / 2;
        // The middle of each button: a strip of 200 pixels has a tab area of 168, which puts them
        // at 176 and 192.
        const int left = layout.GetTabArea() + kButtonWidth / 2;
        const int right = left + kButtonWidth;
        const wxPoint leftArrow[] = {{left + 3, middle - 4}, {left + 3, middle + 4}, {left - 2, middle}};
        const wxPoint rightArrow[] = {{right - 3, middle - 4}, {right - 3, middle + 4}, {right + 2, middle}};
        dc.DrawPolygon(3, leftArrow);
        dc.DrawPolygon(3, rightArrow);
    }
}
