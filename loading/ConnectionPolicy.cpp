/*
 * Turns a policy text of three words into a bit mask, cutting it at the first two slashes and
 * shifting each word's bits into its own group of three.
 */
#include "loading/ConnectionPolicy.h"

#include <optional>

namespace {

// The bit of the word within its triple; 0 for "None".
std::optional<std::uint16_t> WordBits(std::string_view word)
{
    if (word == "Restricted")
        return 1;
    if (word == "Normal")
        return 2;
    if (word == "Unlimited")
        return 4;
    if (word == "None")
        return 0;
    return std::nullopt;
}

} // namespace

bool ParseConnectionPolicy(std::string_view text, std::uint16_t& policy)
{
    const std::size_t first = text.find('/');
    if (first == std::string_view::npos)
        return false;
    const std::size_t second = text.find('/', first + 1);
    if (second == std::string_view::npos)
        return false;
    const std::string_view words[] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                      text.substr(second + 1)};
    // "Normal/None/Unlimited" gives 2, then 0 << 3, then 4 << 6 = 0x100, together 0x102. A third
    // slash would stay in the last word, which then matches nothing.
    std::uint16_t result = 0;
    int shift = 0;
    for (const std::string_view word : words) {
        const std::optional<std::uint16_t> bits = WordBits(word);
        // Tests whether the word was recognised, not its value: "None" holds 0 and passes.
        if (!bits)
            return false;
        result = static_cast<std::uint16_t>(result | (*bits << shift));
        shift += 3;
    }
    policy = result;
    return true;
}
