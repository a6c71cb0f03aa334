/*
 * Checks the start-up window without a modal run: it is already shown once constructed, and
 * SetStatus changes text and bar directly. Each status is read back both from the dialog's getters
 * and from the controls, so the two cannot drift apart. A second test covers the window with a
 * parent.
 */
#include "dialogs/CKdSplashDialog.h"

#include <string>

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/WindowScreenshot.h"

namespace {

using kd::test::W;

TEST(SplashDialogTest, StartsEmptyAndShowsEachStatusAtOnceWithTheBarKeptWithinItsRange)
{
    CKdSplashDialog splash;
    EXPECT_TRUE(splash.IsShown());
    // Without this flag wxWidgets may pick the application's top window as parent of a dialog
    // created with none.
    EXPECT_TRUE(splash.HasFlag(wxDIALOG_NO_PARENT));
    EXPECT_FALSE(splash.HasFlag(wxSYSTEM_MENU));
    EXPECT_EQ(splash.GetTitle(), "");
    EXPECT_EQ(splash.GetStatus(), "");
    EXPECT_EQ(CKdSplashDialog::kStatus.In(splash).GetLabel(), "");
    EXPECT_EQ(CKdSplashDialog::kPicture.In(splash).GetBitmap().GetSize(), wxSize(200, 150));

    struct Case {
        const char* text;
        int position;
        int shown;
    };
    // The bar runs from 1 to 1000. The last two cases step just outside: 0 is raised to 1 and 1001
    // is lowered to 1000, while the text is taken as given.
    const Case cases[] = {{"Загрузка установок...", 125, 125},
                          {"Загрузка Энциклопедии...", 250, 250},
                          {"Загрузка завершена...", 1000, 1000},
                          {"Загрузка установок...", 0, 1},
                          {"Загрузка установок...", 1001, 1000}};
    for (const Case& c : cases) {
        splash.SetStatus(W(c.text), c.position);
        EXPECT_EQ(splash.GetStatus(), W(c.text));
        EXPECT_EQ(CKdSplashDialog::kStatus.In(splash).GetLabel().utf8_string(), c.text);
        EXPECT_EQ(splash.GetProgress(), c.shown) << c.position;
        EXPECT_EQ(CKdSplashDialog::kBar.In(splash).GetValue(), c.shown) << c.position;
    }
    splash.SetStatus(W("Инициализация базы телепередач..."), 375);
    kd::test::WriteWindowScreenshot(splash, "splash");
}

TEST(SplashDialogTest, CanBelongToTheMainWindow)
{
    wxFrame frame(nullptr, wxID_ANY, "Kadrum");
    CKdSplashDialog splash(&frame);
    EXPECT_EQ(splash.GetParent(), &frame);
    // With a real parent the flag has to be absent.
    EXPECT_FALSE(splash.HasFlag(wxDIALOG_NO_PARENT));
    splash.SetStatus(W("Инициализация интерфейса..."), 750);
    EXPECT_EQ(splash.GetProgress(), 750);
}

} // namespace
