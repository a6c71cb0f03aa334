#include "shell/frame/KadrumShell.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "core/CKdBase.h"
#include "shell/CommandIds.h"
#include "shell/windows/WxText.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::ShellFixture;
using kd::test::W;

class KadrumShellTest : public ShellFixture {};

// Lets the window appear and paint.
void LetItPaint()
{
    for (int round = 0; round < 30; ++round) {
        wxYield();
        wxMilliSleep(10);
    }
}

// The window as the screen shows it.
wxImage TakeScreenshot(wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    wxBitmap bitmap(rect.width, rect.height);
    {
        wxScreenDC screen;
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    }
    return bitmap.ConvertToImage();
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
    const wxImage shot = TakeScreenshot(*frame);
    ASSERT_TRUE(shot.IsOk());
    const std::filesystem::path file = std::filesystem::path(KADRUM_TEST_OUTPUT) / "main-window.png";
    std::filesystem::create_directories(file.parent_path());
    wxImage::AddHandler(new wxPNGHandler);
    EXPECT_TRUE(shot.SaveFile(wxString::FromUTF8(file.string()), wxBITMAP_TYPE_PNG));
    // Painted: bars, texts and panes, not one background colour.
    EXPECT_GE(CountColours(shot, 16), 16u);
}

TEST_F(KadrumShellTest, FileNewOpenSaveAndExitKeepOneDocument)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdDocument& document = shell_->GetDocument();

    start_.newDatabase = InFolder("Databases/Новая.kdm");
    // Opening marked the database modified; File New asks first.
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

TEST_F(KadrumShellTest, HidingWithoutATrayMinimisesInstead)
{
    settings_.SetNumber("Settings\\General", "HideOnStart", 1);
    settings_.SetNumber("Settings\\General", "HideOnExit", 1);
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    // Xvfb has no tray (and no window manager to show the minimised state).
    ASSERT_FALSE(frame->IsTrayAvailable());
    EXPECT_TRUE(frame->IsShown());

    // Closing only minimises too; Exit closes.
    frame->Close();
    Pump();
    ASSERT_EQ(shell_->GetFrame(), frame);
    EXPECT_TRUE(frame->IsShown());
    CloseFrame();
    EXPECT_EQ(shell_->GetFrame(), nullptr);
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
