/*
 * Each ring gets a light and a dark colour from its index, and the sign of the depth decides which
 * edges take which; depth 0 gives no rings.
 */
#include "options/logic/ColorBevel.h"

#include <cstdlib>

namespace {

constexpr std::uint32_t Grey(std::uint32_t level) { return level | level << 8 | level << 16; }

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kShadow = 0x808080;
constexpr std::uint32_t kInnerEdge = 0x010101;

} // namespace

std::vector<ColorBevel::Ring> ColorBevel::Rings(int depth)
{
    const int count = std::abs(depth);
    std::vector<Ring> rings;
    for (int ring = 0; ring < count; ++ring) {
        const auto c = static_cast<std::uint32_t>(ring);
        // Integer division sets the fade: at depth 3 the light levels are 255, 223, 213 and the
        // dark ones 127, 85, 63.
        const std::uint32_t light = count == 1 ? kWhite : Grey(192 + 63 / (c + 1));
        const std::uint32_t dark = count == 1 ? kShadow : Grey(255 / (c + 2));
        if (depth > 0)
            rings.push_back({light, dark});
        else
            rings.push_back({dark, count > 1 && ring == count - 1 ? kInnerEdge : light});
    }
    return rings;
}
