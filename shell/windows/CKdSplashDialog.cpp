/*
 * Paints the whole window by hand from two stored values, the status text and the progress.
 * SetStatus stores them, shows the window if needed and calls PaintNow, which puts a finished
 * bitmap on the screen without waiting for the event loop. Draw does all the composing for any
 * device context, so Render and the paint handler yield the same picture.
 */
#include "shell/windows/CKdSplashDialog.h"

#include <algorithm>

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "shell/windows/KadrumArt.h"
#include "shell/windows/WxText.h"

namespace {

constexpr int kPictureSize = 48;
constexpr int kMargin = 16;
constexpr int kBarHeight = 10;

} // namespace

CKdSplashDialog::CKdSplashDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Kadrum", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | (parent == nullptr ? wxDIALOG_NO_PARENT : 0)),
      picture_(KadrumArt::ProgramBitmap(FromDIP(kPictureSize)))
{
    // This style keeps wx from erasing the window before a paint event; Draw clears the full area
    // itself, so nothing flickers or stays behind.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetClientSize(FromDIP(wxSize(420, 96)));
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        Draw(dc);
    });
    if (parent != nullptr)
        CentreOnParent();
    else
        CentreOnScreen();
}

void CKdSplashDialog::SetStatus(const std::string& textCp1251, int position)
{
    status_ = textCp1251;
    // Position 0 becomes 1 and 1500 becomes 1000; Draw relies on this range to keep the filled
    // part inside the frame.
    progress_ = std::clamp(position, kFirstPosition, kLastPosition);
    if (!IsShown())
        Show();
    PaintNow();
}

void CKdSplashDialog::PaintNow()
{
    // Drawn through a bitmap in one piece; a paint event later draws the
    // same again.
    const wxBitmap content = Render();
    wxClientDC dc(this);
    if (dc.IsOk())
        dc.DrawBitmap(content, 0, 0);
    Refresh(false);
    Update();
}

wxBitmap CKdSplashDialog::Render() const
{
    const wxSize size = GetClientSize();
    // A bitmap needs at least one pixel each way, even if the client area is empty.
    wxBitmap content(std::max(size.x, 1), std::max(size.y, 1));
    wxMemoryDC dc(content);
    Draw(dc);
    // The bitmap must be released from the memory context before others draw or copy it.
    dc.SelectObject(wxNullBitmap);
    return content;
}

void CKdSplashDialog::Draw(wxDC& dc) const
{
    const wxSize size = GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
    dc.SetBackground(wxBrush(face));
    dc.Clear();

    const int margin = FromDIP(kMargin);
    dc.DrawBitmap(picture_, margin, (size.y - picture_.GetHeight()) / 2, true);

    const int left = margin * 2 + picture_.GetWidth();
    const int width = std::max(size.x - left - margin, 1);
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    dc.SetTextForeground(text);
    dc.SetFont(font.Larger().Larger().Bold());
    const wxSize nameSize = dc.GetTextExtent("Kadrum");
    int y = FromDIP(12);
    dc.DrawText("Kadrum", left, y);
    y += nameSize.y + FromDIP(6);

    dc.SetFont(font);
    // The text is measured with the context's current font, so the plain font has to be set first.
    const wxString status = wxControl::Ellipsize(ToWx(status_), dc, wxELLIPSIZE_END, width);
    dc.DrawText(status, left, y);
    // The height of a fixed sample, not of the status, keeps the bar in place when the text is
    // empty.
    y += dc.GetTextExtent("Ag").y + FromDIP(8);

    const int barHeight = FromDIP(kBarHeight);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(left, y, width, barHeight);
    // The frame takes one pixel on each side. With width 302 and progress 500 the filled part is
    // 300 * 500 / 1000 = 150 pixels; progress 1 rounds down to 0 and draws nothing.
    const int filled = static_cast<int>(static_cast<long long>(width - 2) * progress_ / kLastPosition);
    if (filled > 0) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(left + 1, y + 1, filled, barHeight - 2);
    }
}
