/*
 * Shows written pages in a wxHtmlWindow and keeps links and loading under the pane's control.
 * WriteDocument stores the page, sets its folder, lays it out and then applies the scroll position
 * asked for beforehand, which serves one page only. The inner window calls back into its owner for
 * the link handler.
 */
#include "views/HtmlWindowBrowser.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/htmlwin.h>

#include "core/HtmlRemoteContent.h"
#include "core/OpenInBrowser.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"
#include "views/logic/PaneNavigation.h"

class HtmlWindowBrowser::Window : public wxHtmlWindow {
public:
    Window(wxWindow* parent, int id, HtmlWindowBrowser& owner)
        : wxHtmlWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHW_DEFAULT_STYLE), owner_(owner)
    {
    }

    // Relative references of the next page start there.
    void ChangeFolder(const std::string& folder)
    {
        if (!folder.empty())
            m_FS->ChangePathTo(wxString::FromUTF8(folder), true);
    }

protected:
    // A place within the page is shown; other links are the handler's or
    // open outside, never in the pane.
    void OnLinkClicked(const wxHtmlLinkInfo& link) override
    {
        const std::string url = link.GetHref().utf8_string();
        if (url.starts_with('#')) {
            wxHtmlWindow::OnLinkClicked(link);
            return;
        }
        if (owner_.handler_ && owner_.handler_(url))
            return;
        // The opening waits until the click has been dealt with, and the address is captured by
        // value because the link may be gone by then.
        if (PaneNavigation::Of(url, {}, {}, true, false) == PaneNavigation::Step::OpenOutside)
            CallAfter([url] { OpenInBrowser(kd::Utf8ToCp1251(url)); });
    }
    // Pictures and the rest come only from this machine.
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url, wxString* redirect) const override
    {
        if (!HtmlRemoteContent::IsLocal(kd::Utf8ToCp1251(url.utf8_string())))
            return wxHTML_BLOCK;
        return wxHtmlWindow::OnOpeningURL(type, url, redirect);
    }

private:
    HtmlWindowBrowser& owner_;
};

// The parent window owns and deletes the inner window; the pointer here is only borrowed.
HtmlWindowBrowser::HtmlWindowBrowser(wxWindow* parent, int id) : window_(new Window(parent, id, *this)) {}

wxWindow& HtmlWindowBrowser::GetWindow() const { return *window_; }

void HtmlWindowBrowser::WriteDocument(const std::string& html)
{
    document_ = html;
    // The folder must be set before SetPage, which already resolves relative pictures while it
    // parses.
    window_->ChangeFolder(baseFolder_);
    window_->SetPage(ToWx(html));
    // The window lays the page out as it takes it.
    int unitX = 1, unitY = 1;
    window_->GetScrollPixelsPerUnit(&unitX, &unitY);
    // Scroll counts in units, not pixels: with a unit of 16, a wanted y of 100 becomes 6 units,
    // and GetScroll then reports 96. A unit of 0 means no scrolling that way.
    window_->Scroll(unitX > 0 ? next_.x / unitX : 0, unitY > 0 ? next_.y / unitY : 0);
    next_ = PageScroll();
}

PageScroll HtmlWindowBrowser::GetScroll() const
{
    int unitX = 1, unitY = 1;
    window_->GetScrollPixelsPerUnit(&unitX, &unitY);
    const wxPoint start = window_->GetViewStart();
    return {start.x * unitX, start.y * unitY};
}

void HtmlWindowBrowser::Blank()
{
    document_.clear();
    window_->SetPage(wxString());
}
