#include "dialogs/DialogArt.h"

#include <wx/dcmemory.h>

#include "core/CKdKernel.h"
#include "views/GridImageLists.h"

namespace {

enum class Shape { Folder, OpenFolder, Screen, Page, Star };

struct Picture {
    int resource;
    Shape shape;
    wxColour colour;
    bool chosen;
    bool highlighted;
};

const wxColour kOutline(0x40, 0x40, 0x40);
const wxColour kGrey(0xB0, 0xB0, 0xB0);

const Picture kPictures[] = {
    {157, Shape::Folder, wxColour(0xF2, 0xC2, 0x4E), false, false},
    {158, Shape::OpenFolder, wxColour(0xF2, 0xC2, 0x4E), false, false},
    {177, Shape::Folder, wxColour(0x7F, 0xA7, 0xD9), false, false},
    {171, Shape::OpenFolder, wxColour(0x7F, 0xA7, 0xD9), false, false},
    {178, Shape::Screen, wxColour(0x2E, 0x86, 0xC1), true, false},
    {172, Shape::Screen, wxColour(0x2E, 0x86, 0xC1), true, true},
    {11206, Shape::Screen, kGrey, false, false},
    {175, Shape::Page, wxColour(0xE6, 0x7E, 0x22), true, false},
    {176, Shape::Page, wxColour(0xE6, 0x7E, 0x22), true, true},
    {11208, Shape::Page, kGrey, false, false},
    {10027, Shape::Star, wxColour(0x8E, 0x44, 0xAD), true, false},
    {10028, Shape::Star, wxColour(0x8E, 0x44, 0xAD), true, true},
    {11209, Shape::Star, kGrey, false, false},
};

void DrawShape(wxDC& dc, Shape shape, const wxColour& colour)
{
    dc.SetPen(wxPen(kOutline));
    dc.SetBrush(wxBrush(colour));
    switch (shape) {
    case Shape::Folder:
        dc.DrawRectangle(3, 3, 7, 3);
        dc.DrawRectangle(3, 5, 16, 9);
        break;
    case Shape::OpenFolder: {
        dc.DrawRectangle(3, 3, 7, 3);
        dc.DrawRectangle(3, 5, 14, 9);
        const wxPoint flap[] = {{6, 8}, {21, 8}, {18, 13}, {3, 13}};
        dc.SetBrush(wxBrush(colour.ChangeLightness(120)));
        dc.DrawPolygon(4, flap);
        break;
    }
    case Shape::Screen:
        dc.DrawRoundedRectangle(2, 2, 15, 10, 2);
        dc.SetBrush(wxBrush(colour.ChangeLightness(160)));
        dc.DrawRectangle(4, 4, 11, 6);
        dc.SetBrush(wxBrush(kOutline));
        dc.DrawRectangle(7, 12, 5, 2);
        break;
    case Shape::Page:
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(4, 1, 11, 14);
        dc.SetPen(wxPen(colour));
        for (int y = 4; y <= 11; y += 2)
            dc.DrawLine(6, y, 13, y);
        break;
    case Shape::Star: {
        const wxPoint star[] = {{9, 1}, {11, 6}, {17, 6}, {12, 9}, {14, 15}, {9, 11}, {4, 15}, {6, 9}, {1, 6}, {7, 6}};
        dc.DrawPolygon(10, star);
        break;
    }
    }
}

void DrawCheck(wxDC& dc)
{
    dc.SetPen(wxPen(wxColour(0x1E, 0x84, 0x49), 2));
    const wxPoint tick[] = {{15, 10}, {18, 13}, {22, 6}};
    dc.DrawLines(3, tick);
}

} // namespace

wxBitmap DialogArt::TreePicture(int resource)
{
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    for (const Picture& picture : kPictures) {
        if (picture.resource != resource)
            continue;
        if (picture.highlighted) {
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(wxColour(0xD6, 0xEA, 0xF8)));
            dc.DrawRectangle(0, 0, kWidth, kHeight);
        }
        DrawShape(dc, picture.shape, picture.colour);
        if (picture.chosen)
            DrawCheck(dc);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

std::unique_ptr<wxImageList> DialogArt::ChannelImages(const CKdKernel& kernel)
{
    const std::size_t channels = kernel.GetChannels().size();
    auto images = std::make_unique<wxImageList>(kWidth, kHeight, true, static_cast<int>(channels + 2));
    images->Add(TreePicture(157), *wxWHITE);
    images->Add(TreePicture(158), *wxWHITE);
    for (std::size_t i = 0; i < channels; ++i)
        images->Add(GridImageLists::ChannelLogo(kernel, i), *wxWHITE);
    return images;
}

std::unique_ptr<wxImageList> DialogArt::SourceImages()
{
    auto images = std::make_unique<wxImageList>(kWidth, kHeight, true, 11);
    for (const int resource : {177, 171, 178, 172, 11206, 175, 176, 11208, 10027, 10028, 11209})
        images->Add(TreePicture(resource), *wxWHITE);
    return images;
}
