#pragma once
// Where the tabs of a tab strip stand: each tab as wide as its title plus
// padding, side by side from a first shown tab on. Tabs that do not fit
// leave room for the two scroll buttons at the right end. The window draws
// what this places and asks it which tab a click hits.

#include <vector>

class TabStripLayout {
public:
    struct Tab {
        int left = 0;
        int width = 0;
        bool shown = false;
    };

    // Title widths in pixels, the strip's width, the padding on either side
    // of a title and the width of one scroll button.
    TabStripLayout(std::vector<int> titleWidths, int stripWidth, int padding, int buttonWidth);

    // The first tab drawn; tabs before it are scrolled out of view.
    int GetFirstShown() const { return first_; }
    // Moves the first shown tab, kept within the tabs that can be scrolled.
    void SetFirstShown(int first);
    // Scrolls as little as needed to show the tab whole.
    void EnsureShown(int index);

    bool NeedsButtons() const { return needsButtons_; }
    // The strip's width left for tabs.
    int GetTabArea() const;
    Tab GetTab(int index) const;
    // The tab under x, -1 for none (the buttons included).
    int HitTest(int x) const;
    // Which scroll button x is on: -1 left, 1 right, 0 none.
    int HitButton(int x) const;

private:
    std::vector<int> widths_;
    int stripWidth_;
    int padding_;
    int buttonWidth_;
    int first_ = 0;
    bool needsButtons_ = false;
};
