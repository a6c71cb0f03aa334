#include "views/HtmlWindowBrowser.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/htmlwin.h>

#include "ui/WxText.h"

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
    void OnLinkClicked(const wxHtmlLinkInfo& link) override
    {
        if (owner_.handler_ && owner_.handler_(link.GetHref().utf8_string()))
            return;
        wxHtmlWindow::OnLinkClicked(link);
    }

private:
    HtmlWindowBrowser& owner_;
};

HtmlWindowBrowser::HtmlWindowBrowser(wxWindow* parent, int id) : window_(new Window(parent, id, *this)) {}

wxWindow& HtmlWindowBrowser::GetWindow() const { return *window_; }

void HtmlWindowBrowser::WriteDocument(const std::string& html)
{
    document_ = html;
    window_->ChangeFolder(baseFolder_);
    window_->SetPage(ToWx(html));
}

void HtmlWindowBrowser::Blank()
{
    document_.clear();
    window_->SetPage(wxString());
}
