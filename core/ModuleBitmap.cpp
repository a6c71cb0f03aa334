/*
 * Copies a module's picture into a vector and frees the malloc'ed original, so the result does not
 * depend on the module's memory.
 */
#include "core/ModuleBitmap.h"

#include <cstdlib>

#include "modules/include/KadrumModule.h"

namespace {

// Far above any list picture; a larger size is a broken module.
constexpr std::int32_t kMaxSide = 4096;

} // namespace

std::optional<ModuleBitmap> ModuleBitmap::Adopt(KdBitmap* bitmap)
{
    if (bitmap == nullptr)
        return std::nullopt;
    std::optional<ModuleBitmap> result;
    if (bitmap->pixels != nullptr && bitmap->width > 0 && bitmap->height > 0 && bitmap->width <= kMaxSide &&
        bitmap->height <= kMaxSide) {
        // Sizes are checked first, which bounds the copy to 4096 * 4096 pixels.
        result.emplace();
        result->width = bitmap->width;
        result->height = bitmap->height;
        result->pixels.assign(bitmap->pixels,
                              bitmap->pixels + static_cast<std::size_t>(bitmap->width) * bitmap->height);
    }
    // A rejected picture is freed too; the caller must not touch the pointer afterwards.
    std::free(bitmap->pixels);
    std::free(bitmap);
    return result;
}
