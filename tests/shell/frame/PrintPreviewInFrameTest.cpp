// The print preview in the main window of the running program on the demo
// database: it takes the views, the bars and the menus, shows the demo
// week's first day, and closing the window gives them back before the
// window stores its bars.

#include <gtest/gtest.h>

#include <wx/aui/framemanager.h>
#include <wx/aui/auibar.h>

#include "core/CKdBase.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdPrintTemplate.h"
#include "printing/windows/CKdPreviewView.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/WindowScreenshot.h"

namespace {

using kd::test::ShellFixture;

class PrintPreviewInFrameTest : public ShellFixture {};

TEST_F(PrintPreviewInFrameTest, TakesTheViewsOfTheMainWindowAndGivesThemBackOnClosing)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    ASSERT_NE(frame, nullptr);
    CKdApp& app = shell_->GetApp();

    auto run = std::make_unique<ExportParams>();
    run->Base = shell_->GetDocument().GetDatabase();
    run->Kernel = app.GetKernel().get();
    run->Settings = &app.GetSettings();
    run->Print = true;
    run->DayChoice = 1;
    run->FirstDay = FixtureMonday();
    run->LastDay = AddDays(FixtureMonday(), 6);
    auto print = std::make_unique<CKdPrintTemplate>();
    ASSERT_TRUE(print->LoadDescription(app.GetDataFolder(CKdApp::kPrint) + "default.kdp"));
    run->Template = std::move(print);
    run->ModeCode = 1;
    PrintServices services;
    services.settings = &app.GetSettings();
    services.templateFolder = app.GetDataFolder(CKdApp::kPrint);

    CKdPreviewView* preview = CKdPreviewView::StartPreview(*frame, std::move(run), std::move(services));
    ASSERT_NE(preview, nullptr);
    wxAuiManager* panes = wxAuiManager::GetManager(frame);
    ASSERT_NE(panes, nullptr);
    EXPECT_FALSE(panes->GetPane("client").IsShown());
    EXPECT_EQ(frame->GetMenuBar(), nullptr);
    ASSERT_FALSE(preview->GetView().GetItems().empty());
    EXPECT_EQ(kd::test::U(preview->GetView().GetItems().front().name), "Понедельник, 11 марта 2024");
    EXPECT_GE(preview->GetView().GetPageCount(), 7) << "a page for each day of the week";
    LetItPaint();
    // Every tool of the bar shows in a window 1000 pixels wide, "Отменить"
    // too.
    EXPECT_EQ(frame->GetSize().x, 1000);
    const wxAuiToolBar& bar = preview->GetToolBar();
    ASSERT_GE(bar.GetToolCount(), 10u);
    for (std::size_t i = 0; i < bar.GetToolCount(); ++i)
        EXPECT_TRUE(bar.GetToolFitsByIndex(static_cast<int>(i)))
            << bar.FindToolByIndex(static_cast<int>(i))->GetLabel().utf8_string() << " is cut off";
    EXPECT_TRUE(bar.GetToolFits(CKdPreviewView::kCmdClose));
    kd::test::WriteWindowScreenshot(*frame, "main-window-print-preview");

    CloseFrame();
    const std::string bars = settings_.GetString("Views\\Bars", "Perspective", "");
    EXPECT_EQ(bars.find("name=preview"), std::string::npos) << bars;
    EXPECT_NE(bars.find("name=client"), std::string::npos) << bars;
}

} // namespace
