/*
 * Draws the program's icons and pictures in code instead of loading them from files. The square
 * ones go through Paint, which hands a painter a transparent image scaled to the common grid; the
 * painters build on DrawSet and add a mark or a badge. The splash and layout pictures are not
 * square, so they set up their own context and work in pixels. Toolbar buttons prefer the
 * library's stock art and fall back to a coloured square with a letter.
 */
#include "ui/KadrumArt.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include <wx/artprov.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>

#include "ui/TrayIconState.h"

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to its size.
constexpr double kGrid = 32;

using Painter = std::function<void(wxGraphicsContext&)>;

// Without a graphics context the painter is not run and the result is a fully transparent image.
wxImage Paint(int size, const Painter& paint)
{
    wxImage image(size, size);
    image.InitAlpha();
    // InitAlpha makes the image opaque, so the alpha is cleared to leave the unpainted parts
    // transparent.
    std::memset(image.GetAlpha(), 0, static_cast<size_t>(size) * static_cast<size_t>(size));
    {
        // The inner block matters: the context writes its drawing into the image when destroyed,
        // which must happen before the image is returned.
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
        if (context) {
            context->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // kGrid is a double, so 16 pixels give a scale of 0.5 and not an integer 0.
            context->Scale(size / kGrid, size / kGrid);
            paint(*context);
        }
    }
    return image;
}

wxIcon ToIcon(const wxImage& image)
{
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

// Needs at least one point, as front() is read unchecked. Fills with the brush set by the caller;
// the pen plays no part.
void FillPolygon(wxGraphicsContext& context, const std::vector<wxPoint2DDouble>& points)
{
    wxGraphicsPath path = context.CreatePath();
    path.MoveToPoint(points.front());
    for (size_t i = 1; i < points.size(); ++i)
        path.AddLineToPoint(points[i]);
    path.CloseSubpath();
    context.FillPath(path);
}

// Only selects a round-ended pen and draws nothing. The pen stays selected, so code that fills
// shapes afterwards has to set a transparent one first.
void Stroke(wxGraphicsContext& context, const wxColour& colour, double width)
{
    context.SetPen(context.CreatePen(wxGraphicsPenInfo(colour).Width(width).Cap(wxCAP_ROUND)));
}

// The palette shared by the pictures; the screen colour tells the states of the tray icon apart.
const wxColour kBody(55, 71, 79);
const wxColour kGreyBody(117, 117, 117);
const wxColour kKnob(176, 190, 197);
const wxColour kPlainScreen(144, 164, 174);
const wxColour kProgramScreen(30, 136, 229);
const wxColour kRunningScreen(67, 160, 71);
const wxColour kStoppedScreen(97, 97, 97);
const wxColour kStopRed(229, 57, 53);

// The set: two antennae, the cabinet, the screen and two knobs.
void DrawSet(wxGraphicsContext& context, const wxColour& body, const wxColour& screen)
{
    // The antennae come first, so that the cabinet, whose top is at 8, covers the joint where they
    // meet at (16, 9).
    Stroke(context, body, 2);
    context.StrokeLine(16, 9, 10, 2);
    context.StrokeLine(16, 9, 22, 2);
    context.SetPen(*wxTRANSPARENT_PEN);
    context.SetBrush(wxBrush(body));
    context.DrawRoundedRectangle(2, 8, 28, 21, 4);
    context.SetBrush(wxBrush(screen));
    // Spans 5 to 23 across and 11 to 26 down, so its middle is (14, 18.5). The play and stop marks
    // are placed by these numbers and must move with it.
    context.DrawRoundedRectangle(5, 11, 18, 15, 2.5);
    context.SetBrush(wxBrush(kKnob));
    context.DrawEllipse(25, 13, 3, 3);
    context.DrawEllipse(25, 19, 3, 3);
}

// Drawn over the screen after DrawSet; the tip at 18.5 lies at the screen's middle height.
void DrawPlayMark(wxGraphicsContext& context)
{
    context.SetBrush(*wxWHITE_BRUSH);
    FillPolygon(context, {{11, 14}, {11, 23}, {18.5, 18.5}});
}

// A round badge in the lower right corner; the glyph is drawn in white
// around the badge's centre (24, 24).
void DrawBadge(wxGraphicsContext& context, const wxColour& colour, const Painter& glyph)
{
    // The white rim sets the badge off from the cabinet beneath it.
    context.SetPen(context.CreatePen(wxGraphicsPenInfo(*wxWHITE).Width(1.5)));
    context.SetBrush(wxBrush(colour));
    // The box starts at 16.5 and is 15 wide, which puts the centre at 24.
    context.DrawEllipse(16.5, 16.5, 15, 15);
    // Glyphs start with no pen and a white brush, so those that only fill need no setup and those
    // with lines call Stroke themselves.
    context.SetPen(*wxTRANSPARENT_PEN);
    context.SetBrush(*wxWHITE_BRUSH);
    glyph(context);
}

void ListGlyph(wxGraphicsContext& context)
{
    Stroke(context, *wxWHITE, 1.6);
    for (const double y : {20.8, 24.0, 27.2})
        context.StrokeLine(20.5, y, 27.5, y);
}

void PlusGlyph(wxGraphicsContext& context)
{
    Stroke(context, *wxWHITE, 2.4);
    context.StrokeLine(24, 19.8, 24, 28.2);
    context.StrokeLine(19.8, 24, 28.2, 24);
}

void ExclamationGlyph(wxGraphicsContext& context)
{
    Stroke(context, *wxWHITE, 2.4);
    context.StrokeLine(24, 19.8, 24, 24.8);
    // Without this the dot would also be outlined with the 2.4 wide pen and come out much larger.
    context.SetPen(*wxTRANSPARENT_PEN);
    context.DrawEllipse(22.7, 26.5, 2.6, 2.6);
}

void ArrowGlyph(wxGraphicsContext& context)
{
    FillPolygon(context, {{24, 19}, {28.6, 24}, {25.6, 24}, {25.6, 29}, {22.4, 29}, {22.4, 24}, {19.4, 24}});
}

// Ten corners, 36 degrees apart, alternate between the outer radius 5.2 and the inner 2.2. The
// first angle points straight up because y grows downwards, giving (24, 19.4).
void StarGlyph(wxGraphicsContext& context)
{
    std::vector<wxPoint2DDouble> points;
    for (int i = 0; i < 10; ++i) {
        const double radius = i % 2 == 0 ? 5.2 : 2.2;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        // The centre is lowered to 24.6 because a star reaches less far down than up: it spans
        // about 19.4 to 28.8, which is nearly even around the badge's centre.
        points.emplace_back(24 + radius * std::cos(angle), 24.6 + radius * std::sin(angle));
    }
    FillPolygon(context, points);
}

void HourglassGlyph(wxGraphicsContext& context)
{
    // The two triangles share the point (24, 24), the waist of the glass.
    FillPolygon(context, {{20.6, 19.6}, {27.4, 19.6}, {24, 24}});
    FillPolygon(context, {{24, 24}, {27.4, 28.4}, {20.6, 28.4}});
}

void PaintTrayIcon(wxGraphicsContext& context, int id)
{
    // The two states that change the screen itself return here; other ids go on to the plain set
    // with a badge.
    switch (id) {
    case TrayIcons::kRunning:
        DrawSet(context, kBody, kRunningScreen);
        DrawPlayMark(context);
        return;
    case TrayIcons::kStopped:
        DrawSet(context, kGreyBody, kStoppedScreen);
        context.SetBrush(wxBrush(kStopRed));
        // Covers 10.5 to 17.5 and 15 to 22, centred on the screen.
        context.DrawRectangle(10.5, 15, 7, 7);
        return;
    default:
        break;
    }
    DrawSet(context, kBody, kPlainScreen);
    switch (id) {
    case TrayIcons::kNewPrograms:
        DrawBadge(context, wxColour(251, 140, 0), ListGlyph);
        break;
    case TrayIcons::kNewChannels:
        DrawBadge(context, wxColour(30, 136, 229), PlusGlyph);
        break;
    case TrayIcons::kReminder:
        DrawBadge(context, kStopRed, ExclamationGlyph);
        break;
    case TrayIcons::kNewVersion:
        DrawBadge(context, wxColour(94, 53, 177), ArrowGlyph);
        break;
    case TrayIcons::kNewAdvices:
        DrawBadge(context, wxColour(216, 27, 96), StarGlyph);
        break;
    case TrayIcons::kBusy:
        DrawBadge(context, wxColour(0, 137, 123), HourglassGlyph);
        break;
    // An id not listed leaves the plain set without a badge.
    default:
        break;
    }
}

// The letter and colour also serve entries with a stock picture, for when the art provider has
// none to give.
struct ToolbarArt {
    int commandId;
    const char* stockId; // null: drawn
    const char* letter;  // UTF-8
    wxColour colour;
};

// The main toolbar's commands and the few others that may get a button.
const ToolbarArt* FindToolbarArt(int commandId)
{
    // The numbers repeat those of ui/CommandIds.h, 57600 being kCmdFileNew, so a change there has
    // to be made here too. The table is static, so the returned pointers stay valid.
    static const ToolbarArt kArt[] = {
        {57600, wxART_NEW, "Н", wxColour(67, 160, 71)},
        {57601, wxART_FILE_OPEN, "О", wxColour(251, 140, 0)},
        {57603, wxART_FILE_SAVE, "С", wxColour(30, 136, 229)},
        {57609, wxART_PRINT, "П", wxColour(84, 110, 122)},
        {32828, wxART_FIND, "П", wxColour(0, 137, 123)},
        {32927, wxART_FIND, "Э", wxColour(0, 137, 123)},
        {32925, wxART_GO_BACK, "<", wxColour(84, 110, 122)},
        {32926, wxART_GO_FORWARD, ">", wxColour(84, 110, 122)},
        {32857, wxART_HELP, "?", wxColour(30, 136, 229)},
        {57670, wxART_HELP, "?", wxColour(30, 136, 229)},
        {57671, wxART_HELP, "?", wxColour(30, 136, 229)},
        {32859, wxART_HELP_BOOK, "?", wxColour(30, 136, 229)},
        {57667, wxART_HELP_BOOK, "?", wxColour(30, 136, 229)},
        {32880, wxART_INFORMATION, "i", wxColour(30, 136, 229)},
        {32823, wxART_QUIT, "В", wxColour(229, 57, 53)},
        {32800, nullptr, "М", wxColour(251, 140, 0)},
        {32783, nullptr, "О", wxColour(94, 53, 177)},
        {32906, nullptr, "П", wxColour(0, 137, 123)},
    };
    for (const ToolbarArt& art : kArt) {
        if (art.commandId == commandId)
            return &art;
    }
    return nullptr;
}

wxBitmap LetterSquare(const wxColour& colour, const char* letter, int size)
{
    // Capturing by reference works because Paint runs the painter before it returns.
    return wxBitmap(Paint(size, [&](wxGraphicsContext& context) {
        context.SetPen(*wxTRANSPARENT_PEN);
        context.SetBrush(wxBrush(colour));
        context.DrawRoundedRectangle(1, 1, 30, 30, 5);
        if (letter == nullptr)
            return;
        const wxString text = wxString::FromUTF8(letter);
        // The font height and the measured text are in grid units, as the context is already
        // scaled; hence the centring by kGrid and not by size.
        context.SetFont(context.CreateFont(20, wxString(), wxFONTFLAG_BOLD, *wxWHITE));
        double width = 0;
        double height = 0;
        context.GetTextExtent(text, &width, &height);
        context.DrawText(text, (kGrid - width) / 2, (kGrid - height) / 2);
    }));
}

wxBitmap StockBitmap(const char* stockId, int size)
{
    wxBitmap bitmap = wxArtProvider::GetBitmap(stockId, wxART_TOOLBAR, wxSize(size, size));
    // An invalid bitmap is passed back as it is, and the caller tests it with IsOk.
    if (!bitmap.IsOk())
        return bitmap;
    // The provider may answer with another size than the one asked for, and the buttons need
    // exactly this one.
    if (bitmap.GetWidth() != size || bitmap.GetHeight() != size)
        bitmap = wxBitmap(bitmap.ConvertToImage().Rescale(size, size, wxIMAGE_QUALITY_HIGH));
    return bitmap;
}

} // namespace

wxIcon KadrumArt::TrayIcon(int id)
{
    return ToIcon(Paint(kTrayIconSize, [id](wxGraphicsContext& context) { PaintTrayIcon(context, id); }));
}

wxBitmap KadrumArt::ProgramBitmap(int size) { return wxBitmap(ProgramImage(size)); }

wxImage KadrumArt::ProgramImage(int size)
{
    return Paint(size, [](wxGraphicsContext& context) {
        DrawSet(context, kBody, kProgramScreen);
        DrawPlayMark(context);
    });
}

wxBitmap KadrumArt::SplashBitmap()
{
    constexpr int kWidth = 200;
    constexpr int kHeight = 150;
    // Needs no alpha, since the gradient rectangle covers the whole picture.
    wxImage image(kWidth, kHeight);
    {
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
        if (context) {
            context->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            context->SetPen(*wxTRANSPARENT_PEN);
            // Both ends have x 0, so the colour runs straight down from top to bottom.
            context->SetBrush(context->CreateLinearGradientBrush(0, 0, 0, kHeight, kProgramScreen, kBody));
            context->DrawRectangle(0, 0, kWidth, kHeight);
            // The set in the upper part, 96 pixels on the 32-unit grid.
            context->PushState();
            // Centres the set: (200 - 96) / 2 leaves 52 pixels on each side. The translation
            // precedes the scaling, so it counts in pixels.
            context->Translate((kWidth - 96) / 2.0, 8);
            context->Scale(96 / kGrid, 96 / kGrid);
            DrawSet(*context, wxColour(236, 239, 241), kProgramScreen);
            DrawPlayMark(*context);
            // Back to plain pixels; otherwise the name below would be drawn three times as large
            // and shifted.
            context->PopState();
            const wxString name("Kadrum");
            context->SetFont(context->CreateFont(22, wxString(), wxFONTFLAG_BOLD, *wxWHITE));
            double width = 0;
            double height = 0;
            context->GetTextExtent(name, &width, &height);
            context->DrawText(name, (kWidth - width) / 2, kHeight - height - 10);
        }
    }
    return wxBitmap(image);
}

wxIconBundle KadrumArt::WindowIcons()
{
    wxIconBundle icons;
    // Each size is painted afresh from the shapes rather than scaled from another bitmap.
    for (const int size : {16, 32, 48}) {
        wxIcon icon;
        icon.CopyFromBitmap(ProgramBitmap(size));
        icons.AddIcon(icon);
    }
    return icons;
}

wxBitmap KadrumArt::ToolbarBitmap(int commandId, int size)
{
    const ToolbarArt* art = FindToolbarArt(commandId);
    // A command without an entry still gets a button picture, a grey square with no letter.
    if (art == nullptr)
        return LetterSquare(wxColour(158, 158, 158), nullptr, size);
    if (art->stockId != nullptr) {
        if (wxBitmap stock = StockBitmap(art->stockId, size); stock.IsOk())
            return stock;
    }
    // Reached by entries without stock art and by those whose stock picture was not available.
    return LetterSquare(art->colour, art->letter, size);
}

wxBitmap KadrumArt::LayoutBitmap(int viewStyle)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    wxImage image(kWidth, kHeight);
    {
        const std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
        if (context) {
            // Each pane is filled with its colour and outlined with the current pen, so the grey
            // pen below must be set before the first call.
            const auto pane = [&context](double x, double y, double width, double height, const wxColour& fill) {
                context->SetBrush(wxBrush(fill));
                context->DrawRectangle(x, y, width, height);
            };
            context->SetPen(wxPen(wxColour(96, 96, 96)));
            // One less than the image size, so that the outline on the right and lower edges stays
            // inside the picture.
            pane(0, 0, kWidth - 1, kHeight - 1, wxColour(236, 239, 241));
            // The title bar.
            pane(0, 0, kWidth - 1, 6, kProgramScreen);
            const wxColour tree(200, 230, 201);
            const wxColour grid(*wxWHITE);
            const wxColour dossier(255, 243, 224);
            // Style 0 runs the tree down the full height, 8 to 45, with the dossier under the grid
            // only. Any other value stops the tree at 28 and stretches the dossier across the full
            // width, 2 to 61.
            if (viewStyle == 0) {
                pane(2, 8, 18, 37, tree);
                pane(22, 8, 39, 20, grid);
                pane(22, 30, 39, 15, dossier);
            } else {
                pane(2, 8, 18, 20, tree);
                pane(22, 8, 39, 20, grid);
                pane(2, 30, 59, 15, dossier);
            }
        }
    }
    return wxBitmap(image);
}
