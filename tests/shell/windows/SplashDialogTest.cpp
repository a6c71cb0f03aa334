/*
 * Drives the splash dialog through SetStatus and checks both what its getters report and what
 * Render paints. A test builds its own dialog, sets a text and a position, and then reads the
 * state or compares pictures byte by byte. SetStatus also brings the dialog up: it is hidden until
 * the first call.
 */
#include "shell/windows/CKdSplashDialog.h"

#include <string>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/image.h>

#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"

namespace {

using kd::test::W;

std::string Pixels(const wxBitmap& bitmap)
{
    // ConvertToImage gives three bytes a pixel, red, green and blue, hence the factor 3; a mask or
    // alpha would not be compared.
    const wxImage image = bitmap.ConvertToImage();
    return std::string(reinterpret_cast<const char*>(image.GetData()),
                       static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight()) * 3);
}

TEST(SplashDialogTest, ShowsEachStepAtOnceWithTheBarKeptWithinItsRange)
{
    CKdSplashDialog splash;
    EXPECT_EQ(splash.GetTitle(), "Kadrum");
    EXPECT_FALSE(splash.IsShown());
    EXPECT_TRUE(splash.HasFlag(wxDIALOG_NO_PARENT));

    splash.SetStatus(W("Загрузка установок..."), 125);
    EXPECT_TRUE(splash.IsShown());
    EXPECT_EQ(splash.GetStatus(), W("Загрузка установок..."));
    EXPECT_EQ(splash.GetProgress(), 125);

    struct Case {
        int position;
        int shown;
    };
    // Positions are held to 1..1000: 0 and -5 become 1, 1001 becomes 1000, and both 250 and 1000
    // pass unchanged.
    const Case cases[] = {{250, 250}, {1000, 1000}, {0, 1}, {-5, 1}, {1001, 1000}};
    for (const Case& c : cases) {
        splash.SetStatus(W("Загрузка завершена..."), c.position);
        EXPECT_EQ(splash.GetProgress(), c.shown) << c.position;
    }
}

TEST(SplashDialogTest, TheTextAndTheBarShowInThePicture)
{
    CKdSplashDialog splash;
    splash.SetStatus(W("Загрузка установок..."), 125);
    const std::string first = Pixels(splash.Render());
    splash.SetStatus(W("Загрузка установок..."), 1000);
    const std::string full = Pixels(splash.Render());
    splash.SetStatus(W("Запуск процессов..."), 1000);
    const std::string other = Pixels(splash.Render());
    EXPECT_NE(first, full);
    EXPECT_NE(full, other);
    // Going back to the first text and position must give the first picture again, so nothing
    // painted in between may linger.
    splash.SetStatus(W("Загрузка установок..."), 125);
    EXPECT_EQ(Pixels(splash.Render()), first);
}

TEST(SplashDialogTest, CanBelongToTheMainWindow)
{
    // Declared before the splash so that it is destroyed after it: a wx parent deletes the
    // children it still has, and this child lives on the stack.
    wxFrame frame(nullptr, wxID_ANY, "Kadrum");
    CKdSplashDialog splash(&frame);
    EXPECT_EQ(splash.GetParent(), &frame);
    EXPECT_FALSE(splash.HasFlag(wxDIALOG_NO_PARENT));
    splash.SetStatus(W("Инициализация интерфейса..."), 750);
    EXPECT_EQ(splash.GetProgress(), 750);
}

} // namespace
