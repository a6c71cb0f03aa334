#pragma once
// A device the print view draws a page on: the page as the printer or the
// preview shows it, in hundredths of a millimetre with y growing upwards
// from the page's top at 0.

#include <cstdint>
#include <string_view>

#include "printing/PrintTextMetrics.h"

class PrintCanvas : public PrintTextMetrics {
public:
    // One line of Windows-1251 text in black in the selected font, its
    // top-left corner at the point.
    virtual void DrawText(std::string_view text, std::int32_t x, std::int32_t y) = 0;
    // A solid black horizontal rule of that width.
    virtual void DrawRule(std::int32_t left, std::int32_t right, std::int32_t y, std::int32_t width) = 0;
};
