#pragma once
// A picture of the logo module, copied out of the module's allocation: width
// x height pixels 0x00RRGGBB, top row first. White stands for transparent.

#include <cstdint>
#include <optional>
#include <vector>

struct KdBitmap;

struct ModuleBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    // Takes the module's picture over and frees it; nothing for null or a
    // picture without pixels.
    static std::optional<ModuleBitmap> Adopt(KdBitmap* bitmap);
};
