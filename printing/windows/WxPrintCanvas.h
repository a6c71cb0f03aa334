#pragma once
// The print view's device over a wxWidgets drawing context: positions in
// hundredths of a millimetre, y growing upwards from the page's top at 0,
// become the context's pixels at a scale and an origin (the paper's top-left
// corner). Fonts are made for the scale so that a font of n points stands
// n x 30 units high, its whole cell (ascent and descent), as the templates
// measure it; the sans-serif family stands in for a face the system lacks.

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <wx/dc.h>
#include <wx/font.h>

#include "printing/PrintCanvas.h"
#include "printing/PrintFontSpec.h"

class WxPrintCanvas : public PrintCanvas {
public:
    // Units per inch: 25.4 mm.
    static constexpr double kUnitsPerInch = 2540.0;

    // Pixels per unit; the paper's top-left corner at the pixel (originX,
    // originY). The context outlives the canvas.
    WxPrintCanvas(wxDC& dc, double pixelsPerUnit, wxCoord originX = 0, wxCoord originY = 0);
    ~WxPrintCanvas() override;

    void SelectFont(const PrintFontSpec* font) override;
    PrintExtent Extent(std::string_view text) override;
    void DrawText(std::string_view text, std::int32_t x, std::int32_t y) override;
    void DrawRule(std::int32_t left, std::int32_t right, std::int32_t y, std::int32_t width) override;

    // The font of the description at this canvas's scale.
    const wxFont& FontFor(const PrintFontSpec& spec);

private:
    wxCoord ToX(std::int32_t x) const;
    wxCoord ToY(std::int32_t y) const;

    wxDC& dc_;
    const double scale_;
    const wxCoord originX_;
    const wxCoord originY_;
    const wxFont initialFont_;
    std::map<std::tuple<std::string, std::int32_t, bool, bool>, wxFont> fonts_;
};
