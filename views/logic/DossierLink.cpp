/*
 * Splits a link address into a mode, a role and an index by trying a table of prefixes. A link
 * starts as Foreign, turns Broken once a prefix matches and becomes Open only when its digits are
 * read, so the early returns leave the right kind behind.
 */
#include "views/logic/DossierLink.h"

#include <array>
#include <limits>

namespace {

struct Prefix {
    std::string_view text;
    std::uint8_t mode;
    int role;
};

// In the order they are tried.
constexpr std::array<Prefix, 14> kPrefixes {{
    {"director:", 1, 1},
    {"award:", 4, 0},
    {"state:", 2, 2},
    {"year:", 2, 1},
    {"movie:", 2, 0},
    {"actor:", 1, 2},
    {"camerman:", 1, 0x10},
    {"composer:", 1, 0x20},
    {"editor:", 1, 0x100},
    {"producer:", 1, 0x40},
    {"writer:", 1, 0x80},
    {"keyword:", 2, 4},
    {"language:", 2, 3},
    {"company:", 3, 0},
}};

} // namespace

DossierLink DossierLink::Parse(std::string_view url)
{
    DossierLink link;
    for (const Prefix& prefix : kPrefixes) {
        if (url.substr(0, prefix.text.size()) != prefix.text)
            continue;
        link.kind = Kind::Broken;
        link.mode = prefix.mode;
        link.role = prefix.role;
        const std::string_view digits = url.substr(prefix.text.size());
        std::int64_t value = 0;
        std::size_t used = 0;
        for (; used < digits.size() && digits[used] >= '0' && digits[used] <= '9'; ++used) {
            value = value * 10 + (digits[used] - '0');
            // Tested after each digit, so the 64-bit value cannot overflow however long the number
            // is: 2147483647 passes, 2147483648 does not.
            if (value > std::numeric_limits<std::int32_t>::max())
                return link;
        }
        // Text after the digits is ignored: "movie:12x" opens index 12.
        if (used == 0)
            return link;
        link.kind = Kind::Open;
        link.index = static_cast<std::int32_t>(value);
        return link;
    }
    return link;
}
