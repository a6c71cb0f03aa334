#include "shell/windows/KadrumTrayIcon.h"

#include <wx/menu.h>

#include "ui/KadrumArt.h"
#include "ui/WxText.h"

KadrumTrayIcon::KadrumTrayIcon(Handler& handler) : handler_(handler)
{
    // The desktop may send either a click or a double click, or both.
    const auto open = [this](wxTaskBarIconEvent&) { CallAfter([this] { handler_.OnTrayOpen(); }); };
    Bind(wxEVT_TASKBAR_LEFT_DOWN, open);
    Bind(wxEVT_TASKBAR_LEFT_DCLICK, open);
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { Deliver(event.GetId()); });
}

KadrumTrayIcon::~KadrumTrayIcon() { Remove(); }

bool KadrumTrayIcon::IsAvailable() const { return !refused_ && wxTaskBarIcon::IsAvailable(); }

void KadrumTrayIcon::Show(int iconId, const std::string& tipCp1251)
{
    if (!IsAvailable())
        return;
    // The blink timer shows the same state again and again.
    if (IsIconInstalled() && iconId == shownIcon_ && tipCp1251 == shownTip_)
        return;
    if (SetIcon(KadrumArt::TrayIcon(iconId), ToWx(tipCp1251))) {
        shownIcon_ = iconId;
        shownTip_ = tipCp1251;
    } else if (!IsIconInstalled()) {
        // The desktop would not take the icon: nothing leads to the program
        // through it.
        refused_ = true;
    }
}

void KadrumTrayIcon::Remove()
{
    if (IsIconInstalled())
        RemoveIcon();
    shownIcon_ = 0;
    shownTip_.clear();
}

wxMenu* KadrumTrayIcon::CreatePopupMenu()
{
    const bool stopped = handler_.AreProcessesStopped();
    auto* menu = new wxMenu;
    menu->Append(ItemId(kOpen), wxString::FromUTF8("&Открыть Kadrum"));
    menu->AppendSeparator();
    menu->Append(ItemId(kStartAll), wxString::FromUTF8("&Запустить все процессы"))->Enable(stopped);
    menu->Append(ItemId(kStopAll), wxString::FromUTF8("О&становить все процессы"))->Enable(!stopped);
    menu->AppendSeparator();
    menu->Append(ItemId(kExit), wxString::FromUTF8("&Выход"));
    return menu;
}

void KadrumTrayIcon::Deliver(int itemId)
{
    const int id = itemId - ItemId(0);
    if (id != kOpen && id != kStartAll && id != kStopAll && id != kExit)
        return;
    // The menu is still on its way down; a command that ends the program
    // deletes this icon only after the menu is gone.
    CallAfter([this, id] { handler_.OnTrayCommand(id); });
}
