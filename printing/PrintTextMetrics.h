#pragma once
// What the print layout asks of the device it lays out for: the extent of a
// text in the selected font, in hundredths of a millimetre. The window side
// measures with real fonts; tests give fixed metrics.

#include <cstdint>
#include <string_view>

struct PrintFontSpec;

struct PrintExtent {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class PrintTextMetrics {
public:
    virtual ~PrintTextMetrics() = default;

    // Texts are measured (and drawn) in this font from now on; null keeps
    // the font selected before, as a section whose font failed does.
    virtual void SelectFont(const PrintFontSpec* font) = 0;
    // One line of Windows-1251 text.
    virtual PrintExtent Extent(std::string_view text) = 0;
};
