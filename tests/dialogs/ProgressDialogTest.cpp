/*
 * Tests the modeless progress windows that are shown while a long operation keeps the main thread
 * busy. Each is created visible and must paint itself without an event loop, and SetProgress both
 * moves the bar and repaints. The tests cover the texts and bold part of the banner, the coarse
 * steps of the bar, the counter of chosen programmes and the holding back of timer events while a
 * window exists.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "dialogs/CKdBannerCtrl.h"
#include "dialogs/CKdAnalysisProgressDialog.h"
#include "dialogs/CKdAutoStatusProgressDialog.h"
#include "dialogs/CKdCheckProgressDialog.h"
#include "dialogs/CKdPrintProgressDialog.h"
#include "dialogs/CKdStartTimeProgressDialog.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/ScreenCapture.h"
#include "tests/support/window/WindowScreenshot.h"

namespace {

// False also when the control cannot report a style, so an expectation of bold text fails in that
// case instead of passing by chance.
bool IsBold(wxTextCtrl& text, long position)
{
    wxTextAttr style;
    return text.GetStyle(position, style) && style.GetFontWeight() == wxFONTWEIGHT_BOLD;
}

TEST(ProgressDialogTest, EachWindowShowsItsCaptionBannerAndDisabledButtons)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CKdProgressDialog>()> make;
        const char* caption;
        const char* banner;
        // Position just after the last bold character. Bold starts at 4, the blank before the
        // first word, and ends at or shortly after the first line's break. For window 239 the
        // exclamation mark is at 34, the break at 35 and the end at 38, inside the next line's
        // indent.
        long boldEnd;
    };
    const Case cases[] = {
        {"231", [] { return std::make_unique<CKdAutoStatusProgressDialog>(nullptr); },
         "Автоматическое определение статуса передач",
         "\n    Идёт автоматический выбор передач!\n          Дождитесь завершения анализа передач...", 42},
        {"239", [] { return std::make_unique<CKdAnalysisProgressDialog>(nullptr); },
         "Предварительный анализ отобранных фильмов",
         "\n    Идёт анализ выбранных передач!\n          Дождитесь завершения анализа передач...", 38},
        {"281", [] { return std::make_unique<CKdCheckProgressDialog>(nullptr); }, "Проверка программы телепередач",
         "\n    Идёт проверка времени начала передач!\n          Дождитесь завершения процесса проверки программы...",
         50},
        {"255", [] { return std::make_unique<CKdStartTimeProgressDialog>(nullptr); },
         "Уточнение времени начала передач",
         "\n    Идёт обновление времени начала передач!\n          Дождитесь завершения процесса обновления "
         "программы...",
         52},
        {"262", [] { return std::make_unique<CKdPrintProgressDialog>(nullptr); }, "Подготовка программы для печати",
         "\n    Идёт подготовка данных для печати!\n          Подождите завершения процесса подготовки данных..",
         39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<CKdProgressDialog> window = c.make();
        // Shown by its constructor and not modal: the caller goes on with its work while the
        // window is up.
        EXPECT_TRUE(window->IsShown());
        EXPECT_FALSE(window->IsModal());
        EXPECT_EQ(window->GetTitle().utf8_string(), c.caption);
        wxTextCtrl& banner = kBannerControl.In(*window);
        EXPECT_EQ(banner.GetValue().utf8_string(), c.banner);
        EXPECT_FALSE(IsBold(banner, 3));
        EXPECT_TRUE(IsBold(banner, 4));
        EXPECT_TRUE(IsBold(banner, c.boldEnd - 1));
        EXPECT_FALSE(IsBold(banner, c.boldEnd));
        // The buttons exist but are disabled, so the user cannot close the window while the
        // operation runs.
        EXPECT_FALSE(window->FindWindow(wxID_OK)->IsEnabled());
        EXPECT_FALSE(window->FindWindow(wxID_HELP)->IsEnabled());
        EXPECT_EQ(static_cast<wxButton*>(window->FindWindow(wxID_OK))->GetLabel().utf8_string(), "Закрыть");
        EXPECT_EQ(CKdProgressDialog::kBar.In(*window).GetRange(), 1000);
        EXPECT_EQ(window->GetShownProgress(), 0);
        // Comes after the check for 0 and only gives the picture a half-filled bar, 500 of 1000.
        window->SetProgress(500);
        kd::test::WriteWindowScreenshot(*window, std::string("progress-") + c.name);
    }
}

TEST(ProgressDialogTest, TheWindowIsOnTheScreenAsSoonAsItIsMade)
{
    // No event loop runs during the operations: the window must have painted
    // by the time its constructor returns.
    CKdAnalysisProgressDialog window(nullptr);
    std::vector<unsigned char> pixels;
    // The share of light pixels below means nothing without a picture, so a failed capture ends
    // the test.
    ASSERT_TRUE(kd::test::CaptureTopWindow(window.GetSize().x, window.GetSize().y, pixels));
    // Counts colour bytes, not pixels. More than half must be light, as in a dialog that has drawn
    // its background.
    const auto light = std::count_if(pixels.begin(), pixels.end(), [](unsigned char c) { return c > 200; });
    EXPECT_GT(light, static_cast<long>(pixels.size() / 2));
}

TEST(ProgressDialogTest, TheBarMovesOnlyInStepsOfFifty)
{
    CKdStartTimeProgressDialog window(nullptr);
    struct Case {
        int reported;
        int shown;
    };
    // One window serves all the rows, so each depends on the one before. After 100 is shown, 120
    // and 149 are less than 50 further and leave the bar alone, while 150 moves it.
    const Case run[] = {{0, 0}, {49, 0}, {50, 50}, {100, 100}, {120, 100}, {149, 100}, {150, 150}, {1000, 1000}};
    for (const Case& c : run) {
        window.SetProgress(c.reported);
        EXPECT_EQ(window.GetShownProgress(), c.shown) << c.reported;
    }
}

TEST(ProgressDialogTest, TheAutomaticChoiceCountsTheProgrammesChosen)
{
    wxFrame frame(nullptr, wxID_ANY, "Kadrum");
    CKdAutoStatusProgressDialog window(&frame);
    EXPECT_EQ(window.GetParent(), &frame);
    wxStaticText& counter = CKdAutoStatusProgressDialog::kCounter.In(window);
    // Empty until the first report, so a shown 0 means that counting has begun.
    EXPECT_EQ(counter.GetLabel(), "");
    ProgressSink& sink = window;
    // Goes through the interface that the operations report to; SetSelected below changes the same
    // label directly.
    sink.SetCount(0);
    EXPECT_EQ(counter.GetLabel().utf8_string(), "Отобрано: 0");
    window.SetSelected(1234567);
    // Large numbers are written without separators between the thousands.
    EXPECT_EQ(counter.GetLabel().utf8_string(), "Отобрано: 1234567");
}

TEST(ProgressDialogTest, TimerTicksWaitUntilTheWindowIsGoneAndComeAsOne)
{
    wxFrame frame(nullptr, wxID_ANY, "Kadrum");
    int ticks = 0;
    frame.Bind(wxEVT_TIMER, [&ticks](wxTimerEvent&) { ++ticks; });
    wxTimer timer(&frame);
    // At one millisecond the timer is due many times during each 20 ms pause below.
    timer.Start(1);
    {
        CKdCheckProgressDialog window(&frame);
        for (const int permille : {100, 200, 300}) {
            // The tick is due each time the window repaints.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            window.SetProgress(permille);
        }
        EXPECT_EQ(window.GetShownProgress(), 300);
        // The repaints must not let the frame's timer handler run, or it would act in the middle
        // of an operation.
        EXPECT_EQ(ticks, 0);
        // Stopped while the window still exists, so a tick counted afterwards can only be one that
        // was held back.
        timer.Stop();
    }
    // The window is destroyed at the end of the block above, and the held event is delivered only
    // when pending events are processed here.
    wxTheApp->ProcessPendingEvents();
    // All the ticks that fell due during the three pauses arrive as a single event.
    EXPECT_EQ(ticks, 1);
}

} // namespace
