#pragma once
// The dossier pane of the main window: one browser over the strip of the
// dossier's tabs, the list of the review search's log in its place for the
// log tab, and a placeholder with the overview of the grid's list while
// nothing is shown. What it shows and when is DossierView's; this class
// shows that state and forwards the tabs' and the browser's events.

#include <memory>
#include <string>

#include <wx/panel.h>

#include "views/HtmlBrowser.h"
#include "views/logic/DossierView.h"
#include "views/logic/DossierWidget.h"

class DossierHost;
class DossierPlaceholder;
class TabStrip;
class wxListBox;

class CKdDossierView : public wxPanel, public DossierWidget {
public:
    static constexpr int kLogId = 1094;
    static constexpr int kPlaceholderId = 1304;
    static constexpr int kTabsId = 1009;
    static constexpr int kBrowserId = 10000;

    // Without a factory the desktop's engine (HtmlBrowser::Create) is used.
    explicit CKdDossierView(wxWindow* parent, const HtmlBrowser::Factory& browser = {});
    ~CKdDossierView() override;

    // The program's side; the pane shows nothing before.
    void Attach(DossierHost* host);

    DossierView& GetLogic() { return logic_; }
    HtmlBrowser& GetBrowser() const { return *browser_; }
    TabStrip* GetTabs() const { return tabs_; }
    wxListBox* GetLog() const { return log_; }
    DossierPlaceholder* GetPlaceholder() const { return placeholder_; }

    // ---- DossierWidget ----
    int GetTabCount() const override;
    std::string GetTabTitle(int index) const override;
    void InsertTab(int index, const std::string& title) override;
    void DeleteAllTabs() override;
    int GetCurrentTab() const override;
    void SetCurrentTab(int index) override;
    void FocusTabs() override;
    int GetLogCount() const override;
    void ClearLog() override;
    void AppendLog(const std::string& line) override;
    void SetLayout(const PaneLayout& layout) override;
    void ShowPage(const DossierPage& page) override;
    PageScroll GetScroll() const override;
    void BlankPage() override;
    void SetOverview(const DossierOverview& overview) override;
    void Repaint() override;

private:
    // True when the browser must not go there: the program's own link,
    // followed once the browser's event is over.
    bool OnLink(const std::string& url);

    DossierView logic_;
    std::unique_ptr<HtmlBrowser> browser_;
    wxListBox* log_ = nullptr;
    DossierPlaceholder* placeholder_ = nullptr;
    TabStrip* tabs_ = nullptr;
    // The page the browser shows carries the program's links.
    bool followsLinks_ = false;
};
