/*
 * Computes tab positions from plain numbers, without a window. The constructor settles whether
 * buttons are needed, SetFirstShown and EnsureShown move first_, and GetTab, on which EnsureShown
 * and HitTest rest, counts positions from first_.
 */
#include "ui/logic/TabStripLayout.h"

#include <algorithm>
#include <utility>

TabStripLayout::TabStripLayout(std::vector<int> titleWidths, int stripWidth, int padding, int buttonWidth)
    : widths_(std::move(titleWidths)), stripWidth_(stripWidth), padding_(padding), buttonWidth_(buttonWidth)
{
    int total = 0;
    // Tabs scrolled out of view count too, so the buttons do not vanish while scrolling.
    for (const int width : widths_)
        total += width + 2 * padding_;
    needsButtons_ = total > stripWidth_;
}

int TabStripLayout::GetTabArea() const
{
    // A strip narrower than both buttons has no room for tabs.
    return std::max(0, needsButtons_ ? stripWidth_ - 2 * buttonWidth_ : stripWidth_);
}

void TabStripLayout::SetFirstShown(int first)
{
    const int count = static_cast<int>(widths_.size());
    first_ = std::clamp(first, 0, std::max(0, count - 1));
}

void TabStripLayout::EnsureShown(int index)
{
    const int count = static_cast<int>(widths_.size());
    if (index < 0 || index >= count)
        return;
    if (index < first_) {
        first_ = index;
        return;
    }
    // Move on until the tab ends inside the area, or it is the first.
    while (first_ < index) {
        const Tab tab = GetTab(index);
        if (tab.left + tab.width <= GetTabArea())
            break;
        ++first_;
    }
}

TabStripLayout::Tab TabStripLayout::GetTab(int index) const
{
    Tab tab;
    if (index < first_ || index >= static_cast<int>(widths_.size()))
        return tab;
    int left = 0;
    for (int i = first_; i < index; ++i)
        left += widths_[static_cast<std::size_t>(i)] + 2 * padding_;
    tab.left = left;
    tab.width = widths_[static_cast<std::size_t>(index)] + 2 * padding_;
    // A tab cut off at the right still counts as shown.
    tab.shown = left < GetTabArea();
    return tab;
}

int TabStripLayout::HitTest(int x) const
{
    if (x < 0 || x >= GetTabArea())
        return -1;
    for (int i = first_; i < static_cast<int>(widths_.size()); ++i) {
        const Tab tab = GetTab(i);
        if (x >= tab.left && x < tab.left + tab.width)
            return i;
    }
    return -1;
}

int TabStripLayout::HitButton(int x) const
{
    if (!needsButtons_ || x < GetTabArea() || x >= stripWidth_)
        return 0;
    return x < GetTabArea() + buttonWidth_ ? -1 : 1;
}
