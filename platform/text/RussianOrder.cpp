#include "platform/text/RussianOrder.h"

#include <array>
#include <cstdint>

#include "platform/text/Cp1251.h"

namespace kd {
namespace {

unsigned Byte(char c) { return static_cast<unsigned char>(c); }

// The lower-case Cyrillic letters of the code page in sorting order.
constexpr unsigned char kCyrillicOrder[] = {
    0xE0,             // а
    0xE1, 0xE2,       // б в
    0xE3, 0xB4, 0x83, // г ґ ѓ
    0xE4, 0x90,       // д ђ
    0xE5, 0xB8, 0xBA, // е ё є
    0xE6, 0xE7, 0xBE, // ж з ѕ
    0xE8, 0xB3, 0xBF, // и і ї
    0xE9, 0xBC,       // й ј
    0xEA, 0x9D,       // к ќ
    0xEB, 0x9A,       // л љ
    0xEC, 0xED, 0x9C, // м н њ
    0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0x9E, // о п р с т ћ
    0xF3, 0xA2,       // у ў
    0xF4, 0xF5, 0xF6, 0xF7, 0x9F, // ф х ц ч џ
    0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF, // ш щ ъ ы ь э ю я
};

using Weights = std::array<std::uint16_t, 256>;

Weights MakeWeights()
{
    Weights weights {};
    std::uint16_t next = 1;
    // Signs and everything else that is neither a digit nor a letter, in
    // byte order.
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (!IsDigit(c) && !IsLetter(c))
            weights[byte] = next++;
    }
    for (unsigned byte = '0'; byte <= '9'; ++byte)
        weights[byte] = next++;
    for (unsigned byte = 'a'; byte <= 'z'; ++byte)
        weights[byte] = next++;
    for (const unsigned char byte : kCyrillicOrder)
        weights[byte] = next++;
    // Upper case weighs as its lower case.
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned lower = Byte(ToLower(static_cast<char>(byte)));
        if (lower != byte && weights[lower] != 0)
            weights[byte] = weights[lower];
    }
    return weights;
}

const Weights& LetterWeights()
{
    static const Weights weights = MakeWeights();
    return weights;
}

} // namespace

int CompareRussian(std::string_view a, std::string_view b)
{
    const Weights& weights = LetterWeights();
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const int left = weights[Byte(a[i])];
        const int right = weights[Byte(b[i])];
        if (left != right)
            return left - right;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i) {
        const bool leftUpper = IsUpper(a[i]);
        const bool rightUpper = IsUpper(b[i]);
        if (leftUpper != rightUpper)
            return leftUpper ? 1 : -1;
    }
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i])
            return static_cast<int>(Byte(a[i])) - static_cast<int>(Byte(b[i]));
    }
    return 0;
}

} // namespace kd
