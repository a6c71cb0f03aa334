// The menus as data: every item has a handler, every menu command of the
// handlers has an item, items that can carry a check mark are check items,
// every item and dates-bar button has a prompt for the status bar, and the
// tray menu.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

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

// Walks the submenus recursively and maps each command to its item. The map keeps pointers into
// the menus, so these must outlive it. Separators are left out, having no command.
void Collect(const std::vector<MenuItem>& items, std::map<int, const MenuItem*>& found, int& repeats)
{
    for (const MenuItem& item : items) {
        // A submenu counts only through what it contains; one without items fails the calling
        // test.
        if (item.kind == MenuItem::Kind::Submenu) {
            EXPECT_FALSE(item.items.empty()) << kd::test::U(item.text);
            Collect(item.items, found, repeats);
        } else if (item.kind != MenuItem::Kind::Separator) {
            // The map keeps the first item of a command, and a second one with the same id is only
            // counted.
            if (!found.emplace(item.id, &item).second)
                ++repeats;
        }
    }
}

// A repeat is reported without ending the test, so each caller still gets the full map.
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
    // Three places may answer for a command: the application's handlers, the document's, or the
    // frame itself, whose commands are listed above because the fixture has no frame to ask.
    for (const auto& [id, item] : MainMenuItems())
        EXPECT_TRUE(f.applicationCommands.Handles(id) || f.documentCommands.Handles(id) || kFrameCommands.contains(id))
            << id << " " << kd::test::U(item->text);
}

TEST(MainMenuTest, EveryItemAndDatesButtonHasAPromptAndAName)
{
    // The dates bar's buttons have no menu items, so they are named here and the menu's commands
    // added to them.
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
    // An id without a prompt gives an empty text, which shows that the checks above are able to
    // fail.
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
    // The ten digit keys have consecutive ids, so a loop covers them.
    for (int id = kCmdDigitKey0; id <= kCmdDigitKey9; ++id)
        notInMenu.insert(id);
    // Starts one past the first recent file, because that one does have an item in the menu.
    for (int id = kCmdRecentFile1 + 1; id <= kCmdRecentFileLast; ++id)
        notInMenu.insert(id);
    // The handlers give no list of their commands, so each id in this range is tried. A command
    // below 32768 or from 60000 on would go unchecked.
    for (int id = 32768; id < 60000; ++id) {
        if ((f.applicationCommands.Handles(id) || f.documentCommands.Handles(id)) && !notInMenu.contains(id)) {
            EXPECT_TRUE(items.contains(id)) << id;
        }
    }
}

TEST(MainMenuTest, ItemsThatCanBeTickedAreCheckItems)
{
    const std::map<int, const MenuItem*> items = MainMenuItems();
    // Five view modes, the dates bar on or off and four marks give 40 states, each on a fresh
    // fixture so that nothing carries over from the one before.
    for (std::uint8_t mode = 0; mode <= 4; ++mode) {
        for (const bool datesBar : {false, true}) {
            for (std::uint8_t mark = 1; mark <= 4; ++mark) {
                CommandFixture f;
                f.app.SetViewMode(mode);
                f.tree.datesToolBar = datesBar;
                f.grid.focusMark = mark;
                for (const auto& [id, item] : items) {
                    const bool handled = f.applicationCommands.Handles(id) || f.documentCommands.Handles(id);
                    // Only handled commands are asked for their state. The check goes one way: a
                    // ticked command must be a check item, but a check item that is never ticked
                    // here still passes.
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
    // Separators are skipped, but the order of the rest counts, as the lists are compared as a
    // whole.
    for (const MenuItem& item : TrayMenu())
        if (item.kind != MenuItem::Kind::Separator)
            items.emplace_back(item.id, item.text);
    EXPECT_EQ(items, (std::vector<std::pair<int, std::string>> {{kCmdOpenWindow, W("&Открыть Kadrum")},
                                                                 {kCmdStartAllProcesses, W("&Запустить все процессы")},
                                                                 {kCmdStopAllProcesses, W("О&становить все процессы")},
                                                                 {kCmdExit, W("&Выход")}}));
}

} // namespace

namespace {

// A menu title or item as a text names it: without the access key's
// ampersand, the tab and the shortcut, and the dots of a dialog.
std::string Plain(const std::string& text)
{
    std::string plain;
    // Without a tab find gives npos and substr takes the whole text. "&Save as...\tF12" is cut to
    // "&Save as...", loses its ampersand here and its dots below, and ends as "Save as".
    for (const char c : text.substr(0, text.find('\t')))
        if (c != '&')
            plain += c;
    // Only dots at the end go; the test for empty guards back() when a text is nothing but dots.
    while (!plain.empty() && plain.back() == '.')
        plain.pop_back();
    return plain;
}

std::string Unescaped(std::string text)
{
    // The ampersand must come last. "&amp;gt;" then becomes "&gt;" and stays so; decoded first, it
    // would be turned into ">" by a later pass.
    for (const auto& [entity, c] : std::vector<std::pair<std::string, std::string>> {
             {"&quot;", "\""}, {"&gt;", ">"}, {"&lt;", "<"}, {"&amp;", "&"}}) {
        // The search goes on behind the inserted character, so "&amp;amp;" becomes "&amp;" and is
        // not decoded again.
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + c.size()))
            text.replace(at, entity.size(), c);
    }
    return text;
}

TEST(MainMenuTest, EveryMenuCommandTheWindowsNameIsWhereTheyNameIt)
{
    std::map<std::string, std::set<std::string>> menus;
    for (const MenuDefinition& menu : MainMenu()) {
        std::set<std::string>& items = menus[Plain(kd::test::U(menu.title))];
        // A list of items still to visit replaces recursion. Whatever the depth, a text is filed
        // under its top menu, and the submenus' own titles are filed too, so a layout may name
        // either.
        std::vector<const MenuItem*> open;
        for (const MenuItem& item : menu.items)
            open.push_back(&item);
        while (!open.empty()) {
            const MenuItem* item = open.back();
            open.pop_back();
            items.insert(Plain(kd::test::U(item->text)));
            for (const MenuItem& inner : item->items)
                open.push_back(&inner);
        }
    }
    // "Меню" -> "Команда" and "Меню->Команда" in the texts of the layouts.
    const std::regex named("\"([^\"<>]+)\" ?-> ?\"([^\"<>]+)\"|\"([^\"<>-]+)->([^\"<>]+)\"");
    // Counts the mentions so that the test cannot pass merely because the folder was wrong or the
    // pattern matched nothing.
    int found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KADRUM_SOURCE_DIR)) {
        const std::string path = entry.path().string();
        // Layouts copied into a build folder are left out; only those of the source tree are read.
        if (entry.path().extension() != ".xrc" || path.find("/build") != std::string::npos)
            continue;
        std::ifstream file(entry.path());
        // The text needs a name of its own: the matches below refer into it while the loop runs.
        const std::string text = Unescaped(std::string(std::istreambuf_iterator<char>(file), {}));
        for (std::sregex_iterator match(text.begin(), text.end(), named), end; match != end; ++match) {
            // Groups 1 and 2 are filled when menu and command have quotes of their own, groups 3
            // and 4 when one pair encloses both.
            const std::string menu = (*match)[1].matched ? (*match)[1].str() : (*match)[3].str();
            const std::string command = (*match)[2].matched ? (*match)[2].str() : (*match)[4].str();
            ++found;
            EXPECT_TRUE(menus.count(menu)) << entry.path().filename() << ": no menu \"" << menu << "\"";
            // Looking up a missing menu with [] would add it, and later mentions of it would then
            // seem right. The count in front prevents that and spares a second failure for the
            // same text.
            EXPECT_TRUE(menus.count(menu) == 0 || menus[menu].count(command))
                << entry.path().filename() << ": no item \"" << command << "\" in the menu \"" << menu << "\"";
        }
    }
    EXPECT_GT(found, 5) << "the texts that name menu commands";
}

} // namespace
