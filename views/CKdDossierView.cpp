/*
 * Stacks the browser, the log and the placeholder above the tabs and ties them to logic_, which
 * decides what they show. Tab changes and followed links go to logic_; it answers through the
 * DossierWidget methods, which act on the child windows and convert text between Windows-1251 and
 * wxString. Attach gives logic_ its host and starts it.
 */
#include "views/CKdDossierView.h"

#include <wx/listbox.h>
#include <wx/sizer.h>

#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/DossierPlaceholder.h"
#include "views/HtmlBrowser.h"
#include "views/logic/DossierLink.h"
#include "views/logic/DossierPage.h"

// logic_ is built before the browser and the tabs exist, so its constructor must not call back
// into this widget.
CKdDossierView::CKdDossierView(wxWindow* parent, const HtmlBrowser::Factory& browser)
    : wxPanel(parent, wxID_ANY), logic_(*this),
      browser_(browser ? browser(this, kBrowserId) : HtmlBrowser::Create(this, kBrowserId))
{
    browser_->SetLinkHandler([this](const std::string& url) { return OnLink(url); });
    log_ = new wxListBox(this, kLogId);
    placeholder_ = new DossierPlaceholder(this, kPlaceholderId);
    tabs_ = new TabStrip(this, kTabsId, TabStrip::Side::Bottom);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(&browser_->GetWindow(), 1, wxEXPAND);
    sizer->Add(log_, 1, wxEXPAND | wxTOP, 1);
    sizer->Add(placeholder_, 1, wxEXPAND);
    sizer->Add(tabs_, 0, wxEXPAND);
    SetSizer(sizer);

    // SetCurrentTab sends no event, so only the user's choices arrive here.
    tabs_->Bind(EVT_TAB_STRIP_CHANGED, [this](wxCommandEvent&) { logic_.OnTabChanged(); });
    // Needs the sizer set above, which SetLayout reads back.
    SetLayout(PaneLayout());
}

CKdDossierView::~CKdDossierView() = default;

void CKdDossierView::Attach(DossierHost* host)
{
    logic_.Attach(host);
    logic_.OnInitialUpdate();
}

// Foreign links are left to the browser, as is every link while followsLinks_ is false. The later
// call holds its own copy of url, since the reference may be gone by then.
bool CKdDossierView::OnLink(const std::string& url)
{
    if (!followsLinks_ || DossierLink::Parse(url).kind == DossierLink::Kind::Foreign)
        return false;
    // Following it writes pages into this very browser.
    CallAfter([this, url] { logic_.FollowLink(url); });
    return true;
}

// ---- DossierWidget ----

int CKdDossierView::GetTabCount() const { return tabs_->GetTabCount(); }

std::string CKdDossierView::GetTabTitle(int index) const { return FromWx(tabs_->GetTabTitle(index)); }

void CKdDossierView::InsertTab(int index, const std::string& title) { tabs_->InsertTab(index, ToWx(title)); }

void CKdDossierView::DeleteAllTabs() { tabs_->DeleteAllTabs(); }

int CKdDossierView::GetCurrentTab() const { return tabs_->GetSelection(); }

void CKdDossierView::SetCurrentTab(int index) { tabs_->SetSelection(index); }

void CKdDossierView::FocusTabs() { tabs_->SetFocus(); }

int CKdDossierView::GetLogCount() const { return static_cast<int>(log_->GetCount()); }

void CKdDossierView::ClearLog() { log_->Clear(); }

void CKdDossierView::AppendLog(const std::string& line) { log_->Append(ToWx(line)); }

void CKdDossierView::SetLayout(const PaneLayout& layout)
{
    wxSizer* sizer = GetSizer();
    // The log or the placeholder takes the browser's place even when layout.browser is set.
    sizer->Show(&browser_->GetWindow(), layout.browser && !layout.log && !layout.placeholder);
    sizer->Show(log_, layout.log);
    sizer->Show(placeholder_, layout.placeholder);
    sizer->Show(tabs_, layout.tabs);
    Layout();
}

void CKdDossierView::ShowPage(const DossierPage& page)
{
    followsLinks_ = page.followsLinks;
    browser_->SetScriptsEnabled(page.scripts);
    browser_->SetBaseFolder(page.baseFolder);
    if (page.html.empty()) {
        browser_->Blank();
        return;
    }
    // Comes before WriteDocument, like the settings above, so that they are in place when the page
    // is written.
    browser_->ScrollNextPageTo(page.scroll);
    browser_->WriteDocument(page.html);
}

PageScroll CKdDossierView::GetScroll() const { return browser_->GetScroll(); }

void CKdDossierView::BlankPage()
{
    // From here on OnLink no longer passes links to logic_.
    followsLinks_ = false;
    browser_->Blank();
}

void CKdDossierView::SetOverview(const DossierOverview& overview) { placeholder_->SetOverview(overview); }

void CKdDossierView::Repaint() { Refresh(); }
