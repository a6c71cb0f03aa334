#pragma once
// The font of a print section as its description names it: "face, style,
// size" with the style one of "normal", "bold", "italic" or "bold italic"
// and the size in points ending in "pt" ("Arial, bold, 10pt"). A font of n
// points is n x 30 hundredths of a millimetre high (its cell: 0.3 mm per
// point), of the sans-serif family when the face is missing on the system.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct PrintFontSpec {
    std::string face; // Windows-1251
    std::int32_t height = 0;
    bool bold = false;
    bool italic = false;

    // Nullopt when the description does not follow the form: no face before
    // the first comma, no second comma at least two characters after it and
    // two before the end, another style word (lower case only), or a size
    // that is not a non-zero number followed by "pt" or whose height does
    // not fit in 32 bits.
    static std::optional<PrintFontSpec> Parse(std::string_view description);

    bool operator==(const PrintFontSpec&) const = default;
};
