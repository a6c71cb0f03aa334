/*
 * Widens default column widths by the font ratio or to the measured content, with the caption's
 * width as the floor when it can be measured.
 */
#include "views/logic/ColumnFit.h"

#include <algorithm>
#include <cmath>

int ColumnFit::Fit(int defaultWidth, const std::string& caption, bool scaled) const
{
    if (defaultWidth <= 0)
        return defaultWidth;
    int width = scaled ? static_cast<int>(std::lround(defaultWidth * std::max(1.0, scale))) : defaultWidth;
    if (captionWidth)
        width = std::max(width, captionWidth(caption));
    return width;
}

int ColumnFit::FitColumn(std::uint32_t id, int defaultWidth, const std::string& caption) const
{
    const int needed = content ? content(id) : 0;
    if (defaultWidth <= 0 || needed <= 0)
        return Fit(defaultWidth, caption);
    // With a default of 50 and a scale of 1.5 the cap is 150: content needing 400 gets 150,
    // content needing 30 gets 30, less than the default.
    int width = std::min(needed, 2 * static_cast<int>(std::lround(defaultWidth * std::max(1.0, scale))));
    if (captionWidth)
        width = std::max(width, captionWidth(caption));
    return width;
}
