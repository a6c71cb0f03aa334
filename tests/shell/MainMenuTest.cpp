// The menus as data: every item has a handler, every menu command of the
// handlers has an item, items that can carry a check mark are check items,
// every item and dates-bar button has a prompt for the status bar, and the
// tray menu.

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "shell/CommandPrompts.h"
#include "shell/MainMenu.h"
#include "tests/shell/CommandFakes.h"

namespace {

using kd::test::CommandFixture;
using kd::test::W;

// The frame's own commands.
const std::set<int> kFrameCommands {kCmdExit, kCmdOpenWindow, kCmdHideWindow, kCmdProcessManager, kCmdHelpContents,
                                    kCmdHelpSearch};

void Collect(const std::vector<MenuItem>& items, std::map<int, const MenuItem*>& found, int& repeats)
{
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Submenu) {
            EXPECT_FALSE(item.items.empty()) << kd::test::U(item.text);
            Collect(item.items, found, repeats);
        } else if (item.kind != MenuItem::Kind::Separator) {
            if (!found.emplace(item.id, &item).second)
                ++repeats;
        }
    }
}

std::map<int, const MenuItem*> MainMenuItems()
{
    std::map<int, const MenuItem*> found;
    int repeats = 0;
    for (const MenuDefinition& menu : MainMenu())
        Collect(menu.items, found, repeats);
    EXPECT_EQ(repeats, 0) << "a command in two places of the menu bar";
    return found;
}

TEST(MainMenuTest, EveryItemHasAHandler)
{
    CommandFixture f;
    for (const auto& [id, item] : MainMenuItems())
        EXPECT_TRUE(f.applicationCommands.Handles(id) || f.documentCommands.Handles(id) || kFrameCommands.contains(id))
            << id << " " << kd::test::U(item->text);
}

TEST(MainMenuTest, EveryItemAndDatesButtonHasAPromptAndAName)
{
    std::set<int> commands {kCmdMonday, kCmdTuesday, kCmdWednesday, kCmdThursday, kCmdFriday,    kCmdSaturday,
                            kCmdSunday, kCmdNow,     kCmdToday,     kCmdWeekBox,  kCmdChannelBox};
    for (const auto& [id, item] : MainMenuItems())
        commands.insert(id);
    for (const int id : commands) {
        EXPECT_FALSE(CommandPrompts::Of(id).prompt.empty()) << id;
        EXPECT_FALSE(CommandPrompts::Of(id).name.empty()) << id;
    }
    // The tree's commands as the string resources give them.
    EXPECT_EQ(kd::test::U(CommandPrompts::Of(kCmdSaturday).prompt), "Программа передач на субботу");
    EXPECT_EQ(kd::test::U(CommandPrompts::Of(kCmdSaturday).name), "Суббота");
    EXPECT_TRUE(CommandPrompts::Of(kCmdDigitKey0).prompt.empty());
}

TEST(MainMenuTest, EveryMenuCommandHasAnItem)
{
    CommandFixture f;
    const std::map<int, const MenuItem*> items = MainMenuItems();
    // Buttons and keys only: the dates toolbar, the digit keys, and the
    // recent files after the first, which the frame adds.
    std::set<int> notInMenu {kCmdMonday, kCmdTuesday, kCmdWednesday, kCmdThursday, kCmdFriday, kCmdSaturday,
                             kCmdSunday, kCmdNow,    kCmdToday,     kCmdWeekBox,  kCmdChannelBox};
    for (int id = kCmdDigitKey0; id <= kCmdDigitKey9; ++id)
        notInMenu.insert(id);
    for (int id = kCmdRecentFile1 + 1; id <= kCmdRecentFileLast; ++id)
        notInMenu.insert(id);
    for (int id = 32768; id < 60000; ++id) {
        if ((f.applicationCommands.Handles(id) || f.documentCommands.Handles(id)) && !notInMenu.contains(id)) {
            EXPECT_TRUE(items.contains(id)) << id;
        }
    }
}

TEST(MainMenuTest, ItemsThatCanBeTickedAreCheckItems)
{
    const std::map<int, const MenuItem*> items = MainMenuItems();
    for (std::uint8_t mode = 0; mode <= 4; ++mode) {
        for (const bool datesBar : {false, true}) {
            for (std::uint8_t mark = 1; mark <= 4; ++mark) {
                CommandFixture f;
                f.app.SetViewMode(mode);
                f.tree.datesToolBar = datesBar;
                f.grid.focusMark = mark;
                for (const auto& [id, item] : items) {
                    const bool handled = f.applicationCommands.Handles(id) || f.documentCommands.Handles(id);
                    if (handled && f.State(id).checked) {
                        EXPECT_EQ(item->kind, MenuItem::Kind::Check) << id;
                    }
                }
            }
        }
    }
}

TEST(MainMenuTest, TrayMenu)
{
    std::vector<std::pair<int, std::string>> items;
    for (const MenuItem& item : TrayMenu())
        if (item.kind != MenuItem::Kind::Separator)
            items.emplace_back(item.id, item.text);
    EXPECT_EQ(items, (std::vector<std::pair<int, std::string>> {{kCmdOpenWindow, W("&Открыть Kadrum")},
                                                                 {kCmdStartAllProcesses, W("&Запустить все процессы")},
                                                                 {kCmdStopAllProcesses, W("О&становить все процессы")},
                                                                 {kCmdExit, W("&Выход")}}));
}

} // namespace
