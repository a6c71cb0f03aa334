#pragma once
// The dossier pane's window as its logic drives it: the strip of tabs, the
// log list of the review search, the placeholder shown when nothing is
// shown, and one browser that shows the page of the current pane. Texts
// are Windows-1251. The window implements it; tests use a recording fake.

#include <string>

#include "views/logic/DossierOverview.h"
#include "views/logic/PageScroll.h"

struct DossierPage;

class DossierWidget {
public:
    // What is visible.
    struct PaneLayout {
        bool placeholder = true;
        bool tabs = false;
        bool log = false;
        bool browser = false;
    };

    virtual ~DossierWidget() = default;

    virtual int GetTabCount() const = 0;
    virtual std::string GetTabTitle(int index) const = 0;
    // Before index; the tab at index and those after it move on.
    virtual void InsertTab(int index, const std::string& title) = 0;
    virtual void DeleteAllTabs() = 0;
    // -1 when none is current.
    virtual int GetCurrentTab() const = 0;
    // Sends no change notification.
    virtual void SetCurrentTab(int index) = 0;
    virtual void FocusTabs() = 0;

    virtual int GetLogCount() const = 0;
    virtual void ClearLog() = 0;
    virtual void AppendLog(const std::string& line) = 0;

    virtual void SetLayout(const PaneLayout& layout) = 0;
    // The browser shows the page (written anew even when it is the one it
    // shows: that is the refresh), scrolled to where the page says. Links
    // of a page that follows links are handed to the logic before the
    // browser goes to them.
    virtual void ShowPage(const DossierPage& page) = 0;
    // Where the page the browser shows is scrolled to now.
    virtual PageScroll GetScroll() const = 0;
    // The browser shows an empty page.
    virtual void BlankPage() = 0;
    // What the placeholder shows; an empty overview leaves it bare.
    virtual void SetOverview(const DossierOverview& overview) = 0;
    virtual void Repaint() = 0;
};
