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
