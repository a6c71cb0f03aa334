#pragma once
// How the default widths of the grid's columns fit the window's font: the
// defaults were made for a smaller font than the desktop's, so a column
// with no stored width takes the width its common values need, or else is
// widened by the ratio of the fonts, and at least its caption's; the title
// column then takes what the other columns leave of the window's width, its
// default being the least. The window measures; tests give numbers.

#include <cstdint>
#include <functional>
#include <string>

struct ColumnFit {
    // The window font's average character width to the one the defaults
    // were made for; never below 1.
    double scale = 1.0;
    // The width a caption (Windows-1251) needs in the header, margins and
    // sort mark included; null: captions are not measured.
    std::function<int(const std::string& caption)> captionWidth;
    // The width the columns share without a horizontal scroll bar; 0 while
    // the window does not know it yet.
    int available = 0;
    // The width a Windows-1251 text takes in the cells' font; null: texts
    // are not measured.
    std::function<int(const std::string& text)> textWidth;
    // The width the common values of a column need; 0 or null: not known.
    std::function<int(std::uint32_t id)> content;

    // A default width fitted to the caption, and scaled to the font unless
    // told not to.
    int Fit(int defaultWidth, const std::string& caption, bool scaled = true) const;
    // The width of a column without a stored one: what its values need, at
    // most twice its scaled default, else its scaled default; at least
    // what the caption needs.
    int FitColumn(std::uint32_t id, int defaultWidth, const std::string& caption) const;
};
