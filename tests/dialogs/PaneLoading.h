#pragma once
// A condition for a script's wait: a browser pane has loaded its page and
// had some ticks more to paint it (the web view draws in a process of its
// own), so that a screenshot shows the page. And whether a loaded page fits
// its pane.

#include <functional>

#include <wx/toplevel.h>
#include <wx/webview.h>

#include "dialogs/WebViewPane.h"

namespace kd::test {

inline std::function<bool()> AfterLoading(std::function<bool()> loaded)
{
    constexpr int kPaintTicks = 50;
    return [loaded = std::move(loaded), ticks = 0]() mutable { return loaded() && ++ticks > kPaintTicks; };
}

// The same for the description pane of the open dialog of that class.
template <class Dialog>
std::function<bool()> AfterDescriptionLoading()
{
    return AfterLoading([] {
        for (wxWindow* window : wxTopLevelWindows)
            if (const auto* shown = dynamic_cast<const Dialog*>(window))
                return shown->GetDescriptionPane().IsShowingDocument();
        return false;
    });
}

// Whether the pane shows its whole page, with nothing to scroll down to.
inline bool ShowsWholePage(const WebViewPane& pane)
{
    wxString fits;
    return pane.GetView().RunScript("document.documentElement.scrollHeight <= window.innerHeight", &fits)
           && fits == "true";
}

} // namespace kd::test
