/*
 * Draws the program's tray icons, window icons and toolbar pictures and checks their size, that
 * something can be seen in them and that they differ where they must. Two helpers do the
 * comparing: one turns a picture into a string of bytes, the other looks for a sufficiently opaque
 * pixel. Icons are copied into bitmaps first, so that both helpers can read them.
 */
#include "ui/KadrumArt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/image.h>

#include "tests/support/WxTestEnvironment.h"
#include "ui/TrayIconState.h"

namespace {

// The colour and alpha bytes of a picture.
std::string Pixels(const wxBitmap& bitmap)
{
    // Three colour bytes a pixel, followed by one alpha byte a pixel if there is alpha: a 16 by 16
    // picture gives 768 or 1024 bytes. Pictures of equal size therefore differ when just one has
    // alpha.
    const wxImage image = bitmap.ConvertToImage();
    const size_t count = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    std::string pixels(reinterpret_cast<const char*>(image.GetData()), count * 3);
    if (image.HasAlpha())
        pixels.append(reinterpret_cast<const char*>(image.GetAlpha()), count);
    return pixels;
}

bool HasVisiblePixels(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    // Without alpha the picture is opaque, so it counts as visible whatever its colours.
    if (!image.HasAlpha())
        return true;
    const unsigned char* alpha = image.GetAlpha();
    for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i) {
        // More than half opaque is required: 129 passes, 128 does not, so a faint shadow alone is
        // not enough.
        if (alpha[i] > 128)
            return true;
    }
    return false;
}

TEST(KadrumArtTest, EveryTrayIconIsDrawnAndDiffersFromTheOthers)
{
    const int ids[] = {TrayIcons::kPlain,       TrayIcons::kRunning,    TrayIcons::kStopped,
                       TrayIcons::kNewPrograms, TrayIcons::kNewChannels, TrayIcons::kReminder,
                       TrayIcons::kNewVersion,  TrayIcons::kNewAdvices,  TrayIcons::kBusy};
    std::vector<std::string> drawn;
    for (const int id : ids) {
        const wxIcon icon = KadrumArt::TrayIcon(id);
        ASSERT_TRUE(icon.IsOk()) << id;
        EXPECT_EQ(icon.GetWidth(), KadrumArt::kTrayIconSize) << id;
        EXPECT_EQ(icon.GetHeight(), KadrumArt::kTrayIconSize) << id;
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        EXPECT_TRUE(HasVisiblePixels(bitmap)) << id;
        drawn.push_back(Pixels(bitmap));
    }
    // Compares each pair once; the nine icons make 36 pairs.
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t j = i + 1; j < drawn.size(); ++j)
            EXPECT_NE(drawn[i], drawn[j]) << ids[i] << " looks like " << ids[j];
    }
    // An id that has no icon of its own gets the plain one. It is compared with the first picture
    // because kPlain stands first in the list above.
    wxBitmap unknown;
    unknown.CopyFromIcon(KadrumArt::TrayIcon(1));
    EXPECT_EQ(Pixels(unknown), drawn[0]);
}

TEST(KadrumArtTest, WindowIconsComeInThreeSizes)
{
    const wxIconBundle icons = KadrumArt::WindowIcons();
    for (const int size : {16, 32, 48}) {
        // The exact size is asked for because this call gives an invalid icon when the size is
        // missing, rather than a neighbouring one.
        const wxIcon icon = icons.GetIconOfExactSize(size);
        ASSERT_TRUE(icon.IsOk()) << size;
        wxBitmap bitmap;
        bitmap.CopyFromIcon(icon);
        EXPECT_TRUE(HasVisiblePixels(bitmap)) << size;
    }
}

TEST(KadrumArtTest, ToolbarPicturesHaveTheAskedSizeWithOrWithoutStockArt)
{
    // New, print, help: stock art; mark, options, process manager: drawn;
    // 12345: no picture of its own.
    for (const int id : {57600, 57609, 32857, 32800, 32783, 32906, 12345}) {
        for (const int size : {16, 24}) {
            const wxBitmap bitmap = KadrumArt::ToolbarBitmap(id, size);
            ASSERT_TRUE(bitmap.IsOk()) << id;
            EXPECT_EQ(bitmap.GetWidth(), size) << id;
            EXPECT_EQ(bitmap.GetHeight(), size) << id;
            EXPECT_TRUE(HasVisiblePixels(bitmap)) << id;
        }
    }
    // Two pictures the program draws itself must differ, which a shared fallback picture would
    // not.
    EXPECT_NE(Pixels(KadrumArt::ToolbarBitmap(32800, 24)), Pixels(KadrumArt::ToolbarBitmap(32783, 24)));
}

} // namespace
