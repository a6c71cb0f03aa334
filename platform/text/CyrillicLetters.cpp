#include "platform/text/CyrillicLetters.h"

#include <array>
#include <cstddef>

namespace kd {
namespace {

constexpr std::size_t kLetters = 66;
using LetterCodes = std::array<unsigned char, kLetters>;
using ByteTable = std::array<unsigned char, 256>;

// Pages whose capitals and small letters run on without a gap from first,
// with Ё and ё elsewhere. The letters in a fixed order: А..Я, а..я, Ё, ё.
constexpr LetterCodes MakeRunOfLetters(unsigned first, unsigned capitalYo, unsigned smallYo)
{
    LetterCodes codes{};
    for (std::size_t i = 0; i < 64; ++i)
        codes[i] = static_cast<unsigned char>(first + i);
    codes[64] = static_cast<unsigned char>(capitalYo);
    codes[65] = static_cast<unsigned char>(smallYo);
    return codes;
}

constexpr LetterCodes MakeDosLetters()
{
    LetterCodes codes{};
    for (std::size_t i = 0; i < 48; ++i) // А..п
        codes[i] = static_cast<unsigned char>(0x80 + i);
    for (std::size_t i = 48; i < 64; ++i) // р..я
        codes[i] = static_cast<unsigned char>(0xE0 + i - 48);
    codes[64] = 0xF0;
    codes[65] = 0xF1;
    return codes;
}

// KOI8-R keeps the letters in the order of their Latin sound: the lower
// case letters 0xC0..0xDF are ю а б ц д е ф г х и й к л м н о п я р с т у ж
// в ь ы з ш э щ ч ъ, the capitals 0xE0..0xFF the same.
constexpr LetterCodes MakeKoiLetters()
{
    constexpr unsigned char kOrder[32] = {0xFE, 0xE0, 0xE1, 0xF6, 0xE4, 0xE5, 0xF4, 0xE3, 0xF5, 0xE8, 0xE9,
                                          0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xFF, 0xF0, 0xF1, 0xF2, 0xF3,
                                          0xE6, 0xE2, 0xFC, 0xFB, 0xE7, 0xF8, 0xFD, 0xF9, 0xF7, 0xFA};
    LetterCodes codes{};
    for (std::size_t i = 0; i < 32; ++i) {
        const std::size_t lower = kOrder[i] - 0xC0; // index of the lower case letter
        codes[lower] = static_cast<unsigned char>(0xC0 + i);
        codes[lower - 32] = static_cast<unsigned char>(0xE0 + i);
    }
    codes[64] = 0xB3;
    codes[65] = 0xA3;
    return codes;
}

constexpr ByteTable Identity()
{
    ByteTable table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<unsigned char>(i);
    return table;
}

constexpr LetterCodes kWindows = MakeRunOfLetters(0xC0, 0xA8, 0xB8);

constexpr ByteTable MakeTable(const LetterCodes& page, bool toWindows)
{
    ByteTable table = Identity();
    for (std::size_t i = 0; i < kLetters; ++i) {
        if (toWindows)
            table[page[i]] = kWindows[i];
        else
            table[kWindows[i]] = page[i];
    }
    return table;
}

struct Tables {
    ByteTable toWindows;
    ByteTable fromWindows;
};

constexpr std::array<LetterCodes, 4> kPages = {MakeDosLetters(), kWindows, MakeKoiLetters(),
                                               MakeRunOfLetters(0xB0, 0xA1, 0xF1)};

constexpr std::array<Tables, 4> MakeAllTables()
{
    std::array<Tables, 4> tables{};
    for (std::size_t page = 0; page < kPages.size(); ++page)
        tables[page] = {MakeTable(kPages[page], true), MakeTable(kPages[page], false)};
    return tables;
}
constexpr std::array<Tables, 4> kTables = MakeAllTables();

// Every page maps its 66 letters one to one.
constexpr bool TablesAreInverse()
{
    for (std::size_t page = 0; page < kPages.size(); ++page) {
        for (std::size_t i = 0; i < kLetters; ++i) {
            if (kTables[page].toWindows[kPages[page][i]] != kWindows[i] ||
                kTables[page].fromWindows[kWindows[i]] != kPages[page][i])
                return false;
        }
    }
    return true;
}
static_assert(TablesAreInverse());

const Tables& TablesOf(CyrillicCodePage page) { return kTables[static_cast<std::size_t>(page)]; }

} // namespace

void LettersToCp1251(std::string& text, CyrillicCodePage page)
{
    const ByteTable& table = TablesOf(page).toWindows;
    for (char& c : text)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
}

std::string LettersFromCp1251(std::string_view text, CyrillicCodePage page)
{
    const ByteTable& table = TablesOf(page).fromWindows;
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(table[static_cast<unsigned char>(c)]);
    return out;
}

} // namespace kd
