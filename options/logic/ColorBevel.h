#pragma once
// The bevel of a colour sample: rings from the outside inwards, each with the
// colour of its top and left edges and that of its bottom and right edges
// (0x00BBGGRR). A positive depth raises the sample, a negative one sinks
// it. One ring is white over grey; deeper bevels fade from the outer ring
// inwards, and a sunken one ends in a near-black inner edge.

#include <cstdint>
#include <vector>

class ColorBevel {
public:
    struct Ring {
        std::uint32_t topLeft;
        std::uint32_t bottomRight;
        bool operator==(const Ring&) const = default;
    };

    static std::vector<Ring> Rings(int depth);
};
