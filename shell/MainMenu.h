#pragma once
// The menus of the main window and of the tray icon as plain data, which the
// frame turns into its menu bar and pop-up menu. Texts are Windows-1251 with
// the mnemonic marked by "&" and the accelerator after a tab.

#include <string>
#include <vector>

struct MenuItem {
    enum class Kind { Normal, Check, Separator, Submenu };

    int id = 0; // 0 for separators and submenus
    std::string text;
    Kind kind = Kind::Normal;
    std::vector<MenuItem> items; // of a submenu
};

struct MenuDefinition {
    std::string title;
    std::vector<MenuItem> items;
};

// The menu bar, left to right. The File menu holds one placeholder item of
// the first recent file (kCmdRecentFile1), which the frame replaces by the
// list.
const std::vector<MenuDefinition>& MainMenu();
// The marks and ratings: a submenu of the menu bar and the drop-down menu of
// the main toolbar's marking button.
const std::vector<MenuItem>& RatingsMenu();
// The tray icon's pop-up menu; its first item is the default one.
const std::vector<MenuItem>& TrayMenu();
