// The main frame's small decisions: where a job's status text goes and what
// closing the window does.

#include <gtest/gtest.h>

#include "shell/FrameCloseRule.h"
#include "shell/JobStatusRoute.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::W;

TEST(JobStatusRouteTest, PaneAndLogByPrefix)
{
    struct Case {
        const char* text;
        bool pane;
        bool log;
    };
    const Case cases[] = {
        {"Загрузка программ с сайта", true, true},
        {"...получено 3 файла", false, true},
        {"Идёт анализ загруженных программ...", true, false},
        {"Идёт экспорт программ", true, false},
        {"..Идёт анализ", true, true},
        {"Сейчас идёт анализ", true, true}, // only a prefix counts
        {"Идет анализ", true, true},        // "е" is not "ё"
        {"", true, true},
    };
    for (const Case& c : cases) {
        const JobStatusRoute route = JobStatusRoute::Of(W(c.text));
        EXPECT_EQ(route.showInPane, c.pane) << c.text;
        EXPECT_EQ(route.addToLog, c.log) << c.text;
    }
}

TEST(FrameCloseRuleTest, HideSaveOrClose)
{
    struct Case {
        bool exit, hideOnExit, tray, modified, autoSaveDue;
        CloseAction action;
    };
    const Case cases[] = {
        {false, true, true, true, true, CloseAction::Hide},
        {true, true, true, true, true, CloseAction::SaveThenClose}, // Exit from the tray menu
        {true, true, true, true, false, CloseAction::Close},         // the close asks
        {true, true, true, false, true, CloseAction::Close},
        {false, false, true, true, true, CloseAction::SaveThenClose},
        {false, false, true, false, false, CloseAction::Close},
        // Without a tray the close box ends the program as Exit does.
        {false, true, false, true, true, CloseAction::SaveThenClose},
        {false, true, false, false, true, CloseAction::Close},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideClose(c.exit, c.hideOnExit, c.tray, c.modified, c.autoSaveDue), c.action)
            << c.exit << c.hideOnExit << c.tray << c.modified << c.autoSaveDue;
}

} // namespace
