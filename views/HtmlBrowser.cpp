/*
 * Picks the engine behind the HTML pane; the environment setting is tested first, so with "html"
 * the web engine is not even probed.
 */
#include "views/HtmlBrowser.h"

#include <cstdlib>
#include <string_view>

#include "views/HtmlWindowBrowser.h"
#include "views/WebViewBrowser.h"

std::unique_ptr<HtmlBrowser> HtmlBrowser::Create(wxWindow* parent, int id)
{
    const char* engine = std::getenv("KADRUM_HTML_ENGINE");
    if ((engine == nullptr || std::string_view(engine) != "html") && WebViewBrowser::IsAvailable())
        return std::make_unique<WebViewBrowser>(parent, id);
    return std::make_unique<HtmlWindowBrowser>(parent, id);
}
