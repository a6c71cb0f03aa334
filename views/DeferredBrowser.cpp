/*
 * Stands in for a browser until Start creates the real one inside its panel. Before that, calls
 * are recorded: next_ gathers settings for the coming page, and WriteDocument freezes them in
 * written_ beside the page. Start replays both, and from then on calls are passed to the real
 * browser.
 */
#include "views/DeferredBrowser.h"

#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>

DeferredBrowser::DeferredBrowser(wxWindow* parent, int id, Factory factory)
    : panel_(new wxPanel(parent, id)), factory_(std::move(factory))
{
    // The colour of an empty page, which the browser shows first.
    panel_->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    panel_->SetSizer(new wxBoxSizer(wxVERTICAL));
}

DeferredBrowser::~DeferredBrowser() = default;

void DeferredBrowser::Start()
{
    if (started_ || !factory_)
        return;
    started_ = factory_(panel_, wxID_ANY);
    panel_->GetSizer()->Add(&started_->GetWindow(), 1, wxEXPAND);
    panel_->Layout();
    // The handler goes in before the page, so that its links are handled from the start.
    if (handler_)
        started_->SetLinkHandler(handler_);
    // Scripts off, page written, scripts on, then Start: the page is written with scripts off, and
    // the lines after this block turn them on for the next one.
    if (!document_.empty()) {
        started_->SetScriptsEnabled(written_.scripts);
        started_->SetBaseFolder(written_.baseFolder);
        started_->ScrollNextPageTo(written_.scroll);
        started_->WriteDocument(document_);
        document_.clear();
    }
    started_->SetScriptsEnabled(next_.scripts);
    started_->SetBaseFolder(next_.baseFolder);
    if (next_.scroll != PageScroll())
        started_->ScrollNextPageTo(next_.scroll);
}

void DeferredBrowser::WriteDocument(const std::string& html)
{
    if (started_) {
        started_->WriteDocument(html);
        return;
    }
    // A later page replaces an earlier one, and an empty one counts as no page at Start.
    document_ = html;
    written_ = next_;
    // The scroll goes with the page it was asked for.
    next_.scroll = PageScroll();
}

wxWindow& DeferredBrowser::GetWindow() const { return *panel_; }

void DeferredBrowser::SetLinkHandler(LinkHandler handler)
{
    handler_ = std::move(handler);
    if (started_)
        started_->SetLinkHandler(handler_);
}

void DeferredBrowser::SetScriptsEnabled(bool on)
{
    next_.scripts = on;
    if (started_)
        started_->SetScriptsEnabled(on);
}

void DeferredBrowser::SetBaseFolder(const std::string& folder)
{
    next_.baseFolder = folder;
    if (started_)
        started_->SetBaseFolder(folder);
}

void DeferredBrowser::Blank()
{
    if (started_) {
        started_->Blank();
        return;
    }
    // The page and both scrolls go, but scripts and base folder stay in next_.
    document_.clear();
    written_.scroll = next_.scroll = PageScroll();
}

void DeferredBrowser::ScrollNextPageTo(PageScroll scroll)
{
    if (started_)
        started_->ScrollNextPageTo(scroll);
    else
        next_.scroll = scroll;
}

PageScroll DeferredBrowser::GetScroll() const
{
    // Before the start: where the page kept is to go.
    return started_ ? started_->GetScroll() : written_.scroll;
}

const std::string& DeferredBrowser::GetDocument() const
{
    return started_ ? started_->GetDocument() : document_;
}
