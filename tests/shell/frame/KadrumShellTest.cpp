#include "shell/frame/KadrumShell.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/CommandIds.h"
#include "ui/WxText.h"
#include "views/CKdDossierView.h"
#include "views/DeferredBrowser.h"

namespace {

using kd::test::ShellFixture;
using kd::test::W;

class KadrumShellTest : public ShellFixture {};

void WriteScreenshot(const wxImage& image, const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(image.SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
}

// The share of black pixels in the part of the image outside `hole`.
double BlackShare(const wxImage& image, const wxRect& hole)
{
    long black = 0, all = 0;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (hole.Contains(x, y))
                continue;
            ++all;
            black += image.GetRed(x, y) < 16 && image.GetGreen(x, y) < 16 && image.GetBlue(x, y) < 16;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(black) / static_cast<double>(all);
}

// The distinct colours of an image, counted up to the limit.
std::size_t CountColours(const wxImage& image, std::size_t limit)
{
    std::set<std::uint32_t> colours;
    const unsigned char* rgb = image.GetData();
    const std::size_t pixels =
        static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    for (std::size_t i = 0; i < pixels && colours.size() < limit; ++i, rgb += 3)
        colours.insert(static_cast<std::uint32_t>(rgb[0]) << 16 | static_cast<std::uint32_t>(rgb[1]) << 8 | rgb[2]);
    return colours.size();
}

TEST_F(KadrumShellTest, StartsOnTheDemoDatabaseAndShowsItsWeek)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(FromWx(frame->GetTitle()), W("Demo.kdm - Kadrum"));
    ASSERT_NE(shell_->GetDocument().GetDatabase(), nullptr);
    EXPECT_FALSE(shell_->GetDocument().GetDatabase()->Units().empty());
    EXPECT_TRUE(std::filesystem::is_directory(Folder() / "Cache" / "incoming"));
    EXPECT_TRUE(shell_->GetFrame()->IsSchedulerTimerRunning());
    // The first start offers the preset categories.
    EXPECT_EQ(start_.quickStartRuns, 1);
    EXPECT_EQ(start_.offeredCategories, (std::vector<std::uint8_t> {1, 10, 4, 12}));
    EXPECT_TRUE(messages_.Boxes().empty());

    // The week shown is the current one, the database's week.
    std::time_t monday = 0;
    std::uint16_t channel = 0;
    frame->GetWeekAndChannel(monday, channel);
    EXPECT_EQ(monday, FixtureMonday());

    LetItPaint();
    const wxImage shot = kd::test::CaptureScreen(frame->GetScreenRect());
    ASSERT_TRUE(shot.IsOk());
    WriteScreenshot(shot, std::filesystem::path(KADRUM_TEST_OUTPUT) / "main-window.png");
    // Painted: bars, texts and panes, not one background colour.
    EXPECT_GE(CountColours(shot, 16), 16u);
}

// The start-up with its splash window, one picture per step; behind the
// last one the main window is already painted.
TEST_F(KadrumShellTest, TheSplashWindowShowsEveryStepOverAPaintedWindow)
{
    settings_.SetNumber("Settings\\General", "ShowStartup", 1);
    settings_.SetNumber("Settings\\General", "MaximizeOnStart", 0);
    std::vector<std::string> steps;
    KadrumShell::StartOptions options;
    options.file = DemoDatabase();
    options.splashPauseMs = 200;
    // The web engine starts once the main window has painted, in the
    // splash's last step.
    const auto webEngineStarted = [&] {
        auto* browser = dynamic_cast<DeferredBrowser*>(&shell_->GetFrame()->GetDossierView()->GetBrowser());
        return browser != nullptr && browser->Started() != nullptr;
    };
    options.onStep = [&](const std::string& step) {
        steps.push_back(step);
        if (shell_->GetFrame() != nullptr && steps.size() >= 3) {
            EXPECT_EQ(webEngineStarted(), steps.size() == 7) << kd::test::U(step);
        }
        // Until the main window shows the test lets the splash window
        // appear; from then on the start-up has to paint by itself.
        CKdFrame* frame = shell_->GetFrame();
        if (frame == nullptr || !frame->IsShown())
            LetItPaint();
        const wxSize screen = wxGetDisplaySize();
        char name[40];
        std::snprintf(name, sizeof name, "startup-%02zu.png", steps.size());
        const wxImage image = kd::test::CaptureScreen(wxRect(wxPoint(0, 0), screen));
        WriteScreenshot(image, std::filesystem::path(KADRUM_TEST_OUTPUT) / name);
        if (steps.size() == 7 && frame != nullptr) {
            // The main window around the splash window has been painted.
            const wxRect window = frame->GetScreenRect();
            wxRect splash;
            for (wxWindow* top : wxTopLevelWindows) {
                if (top != frame && top->IsShown() && top->GetParent() == frame)
                    splash = top->GetScreenRect();
            }
            EXPECT_FALSE(splash.IsEmpty()) << "no splash window over the main window";
            splash.Offset(-window.GetPosition());
            EXPECT_LT(BlackShare(image.GetSubImage(window.Intersect(wxRect(wxPoint(0, 0), screen))), splash), 0.2);
        }
    };
    ASSERT_TRUE(MakeShell().Start(options));
    const std::vector<std::string> expected = {W("Загрузка установок..."),
                                               W("Загрузка Энциклопедии..."),
                                               W("Инициализация базы телепередач..."),
                                               W("Загрузка базы телепередач..."),
                                               W("Инициализация интерфейса..."),
                                               W("Запуск процессов..."),
                                               W("Загрузка завершена...")};
    EXPECT_EQ(steps, expected);
    LetItPaint();
    WriteScreenshot(kd::test::CaptureScreen(wxRect(wxPoint(0, 0), wxGetDisplaySize())),
                    std::filesystem::path(KADRUM_TEST_OUTPUT) / "startup-08-done.png");
}

TEST_F(KadrumShellTest, FileNewOpenSaveAndExitKeepOneDocument)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdDocument& document = shell_->GetDocument();

    start_.newDatabase = InFolder("Databases/Новая.kdm");
    // The load's archive clean-up counts as a change; File New asks first.
    constexpr int kNo = 7;
    messages_.QueueAnswer(kNo);
    shell_->ExecuteCommand(kCmdFileNew);
    EXPECT_EQ(start_.newDatabaseRuns, 1);
    EXPECT_EQ(document.GetPath(), *start_.newDatabase);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "Databases" / "Новая.kdm"));
    EXPECT_EQ(FromWx(shell_->GetFrame()->GetTitle()), W("Новая.kdm - Kadrum"));

    files_.toOpen = DemoDatabase();
    shell_->ExecuteCommand(kCmdFileOpen);
    EXPECT_EQ(document.GetPath(), DemoDatabase());
    const std::size_t units = document.GetDatabase()->Units().size();
    EXPECT_GT(units, 0u);

    // The File menu lists both, the newest first.
    wxMenuBar& bar = *shell_->GetFrame()->GetMenuBar();
    const wxMenuItem* first = bar.FindItem(CKdFrame::ToWxId(kCmdRecentFile1));
    const wxMenuItem* second = bar.FindItem(CKdFrame::ToWxId(kCmdRecentFile1 + 1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetItemLabelText().utf8_string(), "1 Demo.kdm");
    EXPECT_EQ(second->GetItemLabelText().utf8_string(), "2 Новая.kdm");

    // A modified database is saved without asking when the window closes.
    const auto before = std::filesystem::last_write_time(Folder() / "Databases" / "Demo.kdm");
    document.SetModified();
    CloseFrame();
    EXPECT_EQ(shell_->GetFrame(), nullptr);
    EXPECT_FALSE(document.IsModified());
    EXPECT_GE(std::filesystem::last_write_time(Folder() / "Databases" / "Demo.kdm"), before);
    EXPECT_EQ(messages_.Boxes().size(), 1u);
    shell_->ShutDown();

    // The saved file opens again with the same programme.
    ASSERT_TRUE(Start(DemoDatabase()));
    EXPECT_EQ(shell_->GetDocument().GetDatabase()->Units().size(), units);
}

TEST_F(KadrumShellTest, WithoutAFileTheLastOneOpensAndAMissingOneFallsBackToANewDatabase)
{
    settings_.SetString("Recent File List", "File1", InFolder("Databases/gone.kdm"));
    start_.newDatabase = InFolder("Databases/first.kdm");
    ASSERT_TRUE(Start(std::nullopt));
    EXPECT_EQ(start_.newDatabaseRuns, 1);
    EXPECT_EQ(shell_->GetDocument().GetPath(), *start_.newDatabase);
}

TEST_F(KadrumShellTest, FailedStartsEndWithTheirMessageAndStillShutDown)
{
    // A cancelled quick start.
    start_.finishQuickStart = false;
    EXPECT_FALSE(Start(DemoDatabase()));
    EXPECT_EQ(shell_->GetFrame(), nullptr);
    ASSERT_EQ(messages_.Boxes().size(), 1u);
    EXPECT_EQ(messages_.Boxes()[0].text, W("Запуск Kadrum невозможен!"));
    shell_->ShutDown();

    // A new database that is not made: the program ends without a window.
    start_.finishQuickStart = true;
    EXPECT_FALSE(Start(std::nullopt));
    EXPECT_EQ(start_.newDatabaseRuns, 1);
    shell_->ShutDown();
    Pump();
    EXPECT_EQ(shell_->GetFrame(), nullptr);
}

TEST_F(KadrumShellTest, WithoutATrayHidingMinimisesAndClosingExits)
{
    settings_.SetNumber("Settings\\General", "HideOnStart", 1);
    settings_.SetNumber("Settings\\General", "HideOnExit", 1);
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    // Xvfb has no tray (and no window manager to show the minimised state).
    ASSERT_FALSE(frame->IsTrayAvailable());
    EXPECT_TRUE(frame->IsShown());

    // The close box ends the program as Exit does, saving a modified
    // database without asking.
    shell_->GetDocument().SetModified();
    frame->Close();
    Pump();
    EXPECT_EQ(shell_->GetFrame(), nullptr);
    EXPECT_FALSE(shell_->GetDocument().IsModified());
    EXPECT_TRUE(messages_.Boxes().empty());
}

TEST_F(KadrumShellTest, StatusTextsOfJobsGoToTheirPane)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame& frame = *shell_->GetFrame();
    struct Case {
        const char* text;
        bool shown;
    };
    for (const Case& c : {Case {"Загрузка программы...", true}, Case {"...скрытая строка", false}}) {
        kd::JobMessage message = kd::JobMessage::Data(kd::ThreadDataCode::StatusText,
                                                      std::make_unique<std::string>(W(c.text)));
        frame.HandleJobMessage(message);
        EXPECT_EQ(frame.GetJobStatusText() == W(c.text), c.shown) << c.text;
    }
    kd::JobMessage clear = kd::JobMessage::Data(kd::ThreadDataCode::StatusText);
    frame.HandleJobMessage(clear);
    EXPECT_EQ(frame.GetJobStatusText(), "");
}

} // namespace

namespace {

// A Wednesday noon in Moscow: the load's clean-up and reminder purge work
// from a pinned day.
constexpr std::time_t kPinnedNow = 1710320400; // 2024-03-13 12:00 MSK

class OpenedDocumentTest : public ShellFixture {
protected:
    // Rewrites the demo database with the clean-up switch as given and at
    // most one reminder.
    void RewriteDemo(bool autoClean, bool reminder)
    {
        CKdKernel kernel;
        DatabaseFile::Times times;
        const std::filesystem::path file = Folder() / "Databases" / "Demo.kdm";
        std::unique_ptr<CKdBase> base = DatabaseFile(&kernel).Load(file, times);
        base->SetAutoCleanArchive(autoClean);
        base->Reminders().clear();
        if (reminder)
            base->Reminders().push_back(base->Topics().front().get());
        DatabaseFile(&kernel).Save(file, *base, times);
    }

    const kd::test::FixedClock pinned_ {kPinnedNow};
};

// Only what the load itself changes makes an opened database modified: the
// archive clean-up and the purge of the reminders count as changes, nothing
// else does. An unmodified database is neither asked about nor written.
TEST_F(OpenedDocumentTest, OnlyTheLoadsOwnChangesMarkItModified)
{
    struct Case {
        bool autoClean, reminder, modified;
    };
    for (const Case c : {Case {false, false, false}, Case {true, false, true}, Case {false, true, true}}) {
        SCOPED_TRACE(testing::Message() << "clean-up " << c.autoClean << ", reminder " << c.reminder);
        RewriteDemo(c.autoClean, c.reminder);
        const std::filesystem::path demo = Folder() / "Databases" / "Demo.kdm";
        const std::string stored = kd::test::ReadText(demo);
        ASSERT_TRUE(Start(DemoDatabase()));
        EXPECT_EQ(shell_->GetDocument().IsModified(), c.modified);

        // File New asks to save only a modified database.
        start_.newDatabase = InFolder("Databases/Новая.kdm");
        constexpr int kNo = 7;
        messages_.Clear();
        messages_.QueueAnswer(kNo);
        shell_->ExecuteCommand(kCmdFileNew);
        EXPECT_EQ(messages_.Boxes().size(), c.modified ? 1u : 0u);
        EXPECT_EQ(kd::test::ReadText(demo), stored);

        // Back on the database, an exit writes it only when it is modified.
        files_.toOpen = DemoDatabase();
        shell_->ExecuteCommand(kCmdFileOpen);
        CloseFrame();
        EXPECT_EQ(kd::test::ReadText(demo) == stored, !c.modified);
        shell_->ShutDown();
        std::filesystem::remove(Folder() / "Databases" / "Новая.kdm");
    }
}

} // namespace
