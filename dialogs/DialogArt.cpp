/*
 * Draws the small pictures of the dialogs' trees and lists in code, chosen by resource number.
 * Picture maps a number to a folder, sheet or badge shape with a colour, borrows the grid's own
 * picture or draws a weekday; an unknown number still yields a picture. MakeList turns a row of
 * such numbers, followed by the channel logos, into one image list. Callers address its pictures
 * by position, so each entry must produce exactly one picture.
 */
#include "dialogs/DialogArt.h"

#include <wx/dcmemory.h>

#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "ui/ArtCanvas.h"
#include "views/GridArt.h"
#include "views/GridImageLists.h"

namespace {

constexpr int kLogoKind = 2;
constexpr int kSmallSize = 1;
const wxColour kOutline(0x40, 0x40, 0x40);
// MakeList masks out pure white, so paper and lettering use a white one step darker; with 0xFF
// they would turn transparent.
const wxColour kOffWhite(0xFE, 0xFE, 0xFE);

// ChangeLightness takes 100 as unchanged: 60 darkens the colour for the outline, 130 lightens it
// for the flap. The flap is drawn last, over the body, and is the only difference between open and
// closed.
wxBitmap Folder(const wxColour& colour, bool open)
{
    ArtCanvas canvas(DialogArt::kWidth, DialogArt::kHeight);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(colour.ChangeLightness(60)));
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(4, 3, 7, 3);
    // The tab above covers rows 3 to 5 and the body starts at row 5, so the two share an outline
    // row and look like one shape.
    dc.DrawRectangle(4, 5, 16, 9);
    if (open) {
        dc.SetBrush(wxBrush(colour.ChangeLightness(130)));
        const wxPoint flap[] = {{6, 8}, {21, 8}, {19, 14}, {4, 14}};
        dc.DrawPolygon(4, flap);
    }
    return canvas.Take();
}

// An open sheet differs only in its pale yellow paper. The coloured corner tells the kinds of
// sheet apart and is painted last, over the outline.
wxBitmap Sheet(const wxColour& corner, bool open)
{
    ArtCanvas canvas(DialogArt::kWidth, DialogArt::kHeight);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(kOutline));
    dc.SetBrush(wxBrush(open ? wxColour(0xFF, 0xF8, 0xD0) : kOffWhite));
    dc.DrawRectangle(7, 1, 11, 14);
    dc.SetPen(wxPen(wxColour(0x90, 0x90, 0x90)));
    for (int y = 5; y <= 11; y += 3)
        dc.DrawLine(9, y, 16, y);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(corner));
    // The sheet spans columns 7 to 17, and a corner 5 wide from column 13 also ends at 17, flush
    // with the right edge.
    dc.DrawRectangle(13, 1, 5, 4);
    return canvas.Take();
}

// There is no open variant here: callers pass a lighter colour for the second picture of a pair.
// The square form is 20 wide against the circle's 14, which leaves room for the two-letter weekday
// names.
wxBitmap Badge(const wxColour& colour, const wxString& text, bool square = false)
{
    ArtCanvas canvas(DialogArt::kWidth, DialogArt::kHeight);
    wxMemoryDC& dc = canvas.Dc();
    dc.SetPen(wxPen(colour.ChangeLightness(60)));
    dc.SetBrush(wxBrush(colour));
    if (square)
        dc.DrawRoundedRectangle(2, 1, 20, 14, 3);
    else
        dc.DrawEllipse(5, 1, 14, 14);
    canvas.Text(text, kOffWhite, wxRect(0, 0, DialogArt::kWidth, DialogArt::kHeight));
    return canvas.Take();
}

// The weekday pictures, from Monday: a page of a calendar with the day's
// abbreviation, the weekend in red.
wxBitmap Weekday(int weekday, bool open)
{
    // The index is not checked here, so weekday must be 0 to 6; Picture's range test ensures that.
    // Values 5 and 6 are the weekend.
    static const char* const names[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    const wxColour colour = weekday >= 5 ? wxColour(0xC0, 0x30, 0x30) : wxColour(0x2B, 0x4B, 0x73);
    return Badge(open ? colour.ChangeLightness(130) : colour, wxString::FromUTF8(names[weekday]), true);
}

// One of the grid's own 16 x 16 pictures in the middle of a dialog picture.
wxBitmap Centred(const wxBitmap& small)
{
    ArtCanvas canvas(DialogArt::kWidth, DialogArt::kHeight);
    // Halving the spare width and height centres the picture. The last argument applies its mask,
    // so the canvas shows through where it is transparent.
    canvas.Dc().DrawBitmap(small, (DialogArt::kWidth - small.GetWidth()) / 2,
                           (DialogArt::kHeight - small.GetHeight()) / 2, true);
    return canvas.Take();
}

// The marks, load states, genres and flags, which the grid draws.
bool IsGridPicture(int resource)
{
    // None of these numbers has a case in Picture or lies in its weekday range. A number given a
    // case there as well would never reach the grid's picture.
    switch (resource) {
    case 165: case 166: case 167: case 168: case 170: case 206:
    case 179: case 180: case 181: case 182: case 183: case 220: case 10029: case 10078: return true;
    default: return (resource >= 5001 && resource <= 5022) || (resource >= 251 && resource <= 476);
    }
}

wxBitmap Empty()
{
    ArtCanvas canvas(DialogArt::kWidth, DialogArt::kHeight);
    return canvas.Take();
}

} // namespace

// Numbers often come in pairs, plain and open or highlighted, but the order within a pair varies:
// 177 is closed and 171 open, while 10023 is closed and 10024 open. Check each case before
// deriving one number from another.
wxBitmap DialogArt::Picture(int resource)
{
    const wxColour green(0x20, 0xA0, 0x40), red(0xD0, 0x30, 0x30), yellow(0xE0, 0xB0, 0x20), grey(0xA0, 0xA0, 0xA0),
        blue(0x30, 0x70, 0xC0), folder(0xE8, 0xC0, 0x50), purple(0x8E, 0x44, 0xAD);
    switch (resource) {
    case 177: return Folder(folder, false);
    case 171: return Folder(folder, true);
    case 157: return Folder(blue.ChangeLightness(140), false);
    case 158: return Folder(blue.ChangeLightness(140), true);
    case 160: return Sheet(blue, false);
    case 159: return Sheet(blue, true);
    case 178: return Badge(green, "+");
    case 172: return Badge(green.ChangeLightness(130), "+");
    case 11206: return Badge(grey, "-");
    case 11208: return Sheet(grey, false);
    case 10027: return Badge(purple, "*");
    case 10028: return Badge(purple.ChangeLightness(130), "*");
    case 11209: return Badge(grey, "*");
    case 173: return Sheet(wxColour(0xE0, 0x80, 0x20), false);
    case 174: return Sheet(wxColour(0xE0, 0x80, 0x20), true);
    case 175: return Sheet(green, false);
    case 176: return Sheet(green, true);
    case 11202: return Folder(grey, false);
    case 11203: return Folder(grey, true);
    case 11204: return Badge(blue, ">");
    case 11205: return Badge(blue.ChangeLightness(130), ">");
    case 10058: return Badge(red, "x");
    case 10059: return Badge(green, "v");
    case 10060: return Badge(red.ChangeLightness(130), "x");
    case 10061: return Badge(green.ChangeLightness(120), "v");
    case 10062: return Badge(grey, "o");
    case 10064: return Badge(red, "-", true);
    case 10063: return Badge(green, "+", true);
    case 10065: return Badge(yellow, "~", true);
    // The roots and columns of the filter editor's lists; 161 and 162 are also the
    // roots of the auto-selection settings' category trees.
    case 11198: return Folder(grey, false);
    case 11199: return Folder(grey, true);
    case 11200: return Sheet(grey, false);
    case 11201: return Sheet(blue, true);
    case 161: return Folder(green.ChangeLightness(140), false);
    case 162: return Folder(green.ChangeLightness(140), true);
    case 208: return Folder(red.ChangeLightness(150), false);
    case 207: return Folder(red.ChangeLightness(150), true);
    case 210: return Folder(yellow, false);
    case 209: return Folder(yellow, true);
    case 10025: return Folder(purple.ChangeLightness(150), false);
    case 10026: return Folder(purple.ChangeLightness(150), true);
    case 10023: return Folder(folder, false);
    case 10024: return Folder(folder, true);
    // The bookmarks' folders, films, persons and festivals.
    case 10030: return Folder(folder, false);
    case 10031: return Folder(folder, true);
    case 10036: return Sheet(blue, false);
    case 10037: return Sheet(blue.ChangeLightness(130), true);
    case 10032: return Badge(green, "P");
    case 10033: return Badge(green.ChangeLightness(130), "P");
    case 10038: return Badge(purple, "F");
    case 10039: return Badge(purple.ChangeLightness(130), "F");
    default: break;
    }
    if (IsGridPicture(resource))
        return Centred(GridArt::SmallPicture(resource));
    // Two numbers per day, closed then open: 145 gives (145 - 141) / 2 = 2, Wednesday, with
    // remainder 0, closed; 146 is the same day, open.
    if (resource >= 141 && resource <= 154)
        return Weekday((resource - 141) / 2, (resource - 141) % 2 == 1);
    return Badge(grey, "?");
}

// The resources come first in the given order, then the channels, so channel i sits at
// resources.size() + i. With two resources the first logo has index 2. A null kernel still gives
// every channel an entry, a blank one.
std::unique_ptr<wxImageList> DialogArt::MakeList(std::initializer_list<int> resources, const CKdKernel* kernel,
                                                 const std::vector<std::uint16_t>& channels)
{
    // The third argument asks for masks. The count only reserves room; the Add calls below fill
    // the list.
    auto list = std::make_unique<wxImageList>(kWidth, kHeight, true,
                                              static_cast<int>(resources.size() + channels.size()));
    for (const int resource : resources)
        list->Add(Picture(resource), *wxWHITE);
    for (const std::uint16_t channel : channels) {
        std::optional<wxBitmap> logo;
        if (kernel != nullptr)
            logo = GridImageLists::ModuleBitmapOf(kernel->GetBitmap(kLogoKind, channel, kSmallSize), kWidth, kHeight);
        // A channel without a logo gets a blank picture rather than being skipped, otherwise the
        // logos after it would move to the wrong channels.
        list->Add(logo ? *logo : Empty(), *wxWHITE);
    }
    return list;
}

// Keeps the kernel's channel order, because the position in this result becomes the logo's
// position in MakeList.
std::vector<std::uint16_t> DialogArt::KernelChannels(const CKdKernel& kernel)
{
    std::vector<std::uint16_t> ids;
    for (const auto& channel : kernel.GetChannels())
        ids.push_back(channel->GetId());
    return ids;
}
