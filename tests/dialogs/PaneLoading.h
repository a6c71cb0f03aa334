#pragma once
// A condition for a script's wait: a browser pane has loaded its page and
// had some ticks more to paint it (the web view draws in a process of its
// own), so that a screenshot shows the page.

#include <functional>

namespace kd::test {

inline std::function<bool()> AfterLoading(std::function<bool()> loaded)
{
    constexpr int kPaintTicks = 50;
    return [loaded = std::move(loaded), ticks = 0]() mutable { return loaded() && ++ticks > kPaintTicks; };
}

} // namespace kd::test
