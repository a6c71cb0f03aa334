#pragma once
// The program's icon in the desktop's notification area, with the menu 513.
// Its clicks and menu commands reach the handler from the event loop after
// the click has been dealt with, so the handler may close the window that
// owns the icon. Where the desktop has no notification area the icon shows
// nothing and the program must not rely on it.

#include <string>

#include <wx/taskbar.h>

class wxMenu;

class KadrumTrayIcon : public wxTaskBarIcon {
public:
    struct Handler {
        // A left click or double click.
        virtual void OnTrayOpen() = 0;
        // A command of the menu.
        virtual void OnTrayCommand(int id) = 0;
        virtual bool AreProcessesStopped() const = 0;
        virtual ~Handler() = default;
    };

    // The menu's commands.
    enum {
        kMenu = 513,
        kOpen = 32824,
        kStartAll = 32815,
        kStopAll = 32816,
        kExit = 32823,
    };
    // wxWidgets wants menu item ids below 0x7fff; an item's id is its
    // command less 0x8000.
    static constexpr int ItemId(int command) { return command - 0x8000; }

    explicit KadrumTrayIcon(Handler& handler);
    ~KadrumTrayIcon() override;
    KadrumTrayIcon(const KadrumTrayIcon&) = delete;
    KadrumTrayIcon& operator=(const KadrumTrayIcon&) = delete;

    // Whether the desktop has a notification area now and took the icon.
    bool IsAvailable() const;
    // Shows the icon (a TrayIcons id) with its tip (Windows-1251); nothing
    // without a notification area.
    void Show(int iconId, const std::string& tipCp1251);
    void Remove();

    // The menu as the processes stand now; the caller owns it. "Открыть
    // Kadrum" comes first, as the menu's default (the desktop's menus have
    // no bold item).
    wxMenu* CreatePopupMenu() override;

private:
    void Deliver(int itemId);

    Handler& handler_;
    int shownIcon_ = 0;
    std::string shownTip_;
    bool refused_ = false;
};
