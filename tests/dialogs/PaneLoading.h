#pragma once
// A condition for a script's wait: a browser pane has loaded its page and
// had some ticks more to paint it (the web view draws in a process of its
// own), so that a screenshot shows the page.

#include <functional>

#include <wx/toplevel.h>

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

} // namespace kd::test
