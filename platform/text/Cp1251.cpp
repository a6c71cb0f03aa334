#include "platform/text/Cp1251.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace kd {
namespace {

using ByteTable = std::array<unsigned char, 256>;

// Unicode of the bytes 0x80..0xFF. 0x98 has no character in the code page;
// it keeps its own value so that every byte survives a round trip.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0 А..
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0 а..
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

struct CasePair {
    unsigned char upper;
    unsigned char lower;
};

// Cyrillic letters outside the contiguous А..я block.
constexpr CasePair kCyrillicPairs[] = {
    {0x80, 0x90},  // Ђ ђ
    {0x81, 0x83},  // Ѓ ѓ
    {0x8A, 0x9A},  // Љ љ
    {0x8C, 0x9C},  // Њ њ
    {0x8D, 0x9D},  // Ќ ќ
    {0x8E, 0x9E},  // Ћ ћ
    {0x8F, 0x9F},  // Џ џ
    {0xA1, 0xA2},  // Ў ў
    {0xA3, 0xBC},  // Ј ј
    {0xA5, 0xB4},  // Ґ ґ
    {0xA8, 0xB8},  // Ё ё
    {0xAA, 0xBA},  // Є є
    {0xAF, 0xBF},  // Ї ї
    {0xB2, 0xB3},  // І і
    {0xBD, 0xBE},  // Ѕ ѕ
};

constexpr ByteTable Identity() {
    ByteTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<unsigned char>(i);
    return table;
}

constexpr ByteTable MakeCaseTable(bool toLower) {
    ByteTable table = Identity();
    auto map = [&](unsigned upper, unsigned lower) {
        if (toLower)
            table[upper] = static_cast<unsigned char>(lower);
        else
            table[lower] = static_cast<unsigned char>(upper);
    };
    for (unsigned c = 'A'; c <= 'Z'; ++c) map(c, c + 0x20);
    for (unsigned c = 0xC0; c <= 0xDF; ++c) map(c, c + 0x20);
    for (const CasePair& pair : kCyrillicPairs) map(pair.upper, pair.lower);
    return table;
}

constexpr ByteTable kLower = MakeCaseTable(true);
constexpr ByteTable kUpper = MakeCaseTable(false);

constexpr bool CaseTablesAreInverse() {
    for (unsigned c = 0; c < 256; ++c) {
        if (kLower[c] != c && kUpper[kLower[c]] != c) return false;
        if (kUpper[c] != c && kLower[kUpper[c]] != c) return false;
    }
    return true;
}
static_assert(CaseTablesAreInverse());

inline unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

struct Reverse {
    char16_t code;
    unsigned char byte;
};

// The bytes 0x80..0xBF sorted by code point, for the reverse lookup; the
// letters 0xC0..0xFF are contiguous and need no table.
constexpr std::array<Reverse, 64> MakeReverse() {
    std::array<Reverse, 64> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(table.begin(), table.end(),
              [](const Reverse& a, const Reverse& b) { return a.code < b.code; });
    return table;
}
constexpr std::array<Reverse, 64> kReverse = MakeReverse();

// DOS Cyrillic to Windows-1251. Letters map exactly; box drawing becomes the
// nearest ASCII shape, shades and blocks become '?'.
constexpr ByteTable MakeCp866() {
    ByteTable table = Identity();
    for (unsigned c = 0x80; c <= 0xAF; ++c) table[c] = static_cast<unsigned char>(c + 0x40);  // А..п
    for (unsigned c = 0xE0; c <= 0xEF; ++c) table[c] = static_cast<unsigned char>(c + 0x10);  // р..я
    for (unsigned c = 0xB0; c <= 0xDF; ++c) table[c] = '+';
    for (unsigned c : {0xB0u, 0xB1u, 0xB2u, 0xDBu, 0xDCu, 0xDDu, 0xDEu, 0xDFu}) table[c] = '?';
    table[0xB3] = '|';  // │
    table[0xBA] = '|';  // ║
    table[0xC4] = '-';  // ─
    table[0xCD] = '=';  // ═
    constexpr unsigned char kTail[16] = {
        0xA8, 0xB8,  // Ё ё
        0xAA, 0xBA,  // Є є
        0xAF, 0xBF,  // Ї ї
        0xA1, 0xA2,  // Ў ў
        0xB0,        // °
        0xB7,        // ∙ as ·
        0xB7,        // ·
        '?',         // √
        0xB9,        // №
        0xA4,        // ¤
        '?',         // ■
        0xA0,        // no-break space
    };
    for (unsigned i = 0; i < 16; ++i) table[0xF0 + i] = kTail[i];
    return table;
}
constexpr ByteTable kCp866 = MakeCp866();

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Every character of the code page lies in the BMP.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendCode(std::string& out, char32_t code, char replacement) {
    const int byte = UnicodeToCp1251(code);
    out += byte < 0 ? replacement : static_cast<char>(byte);
}

} // namespace

char ToUpper(char c) { return static_cast<char>(kUpper[Byte(c)]); }
char ToLower(char c) { return static_cast<char>(kLower[Byte(c)]); }

std::string ToUpper(std::string_view text) {
    std::string out(text);
    MakeUpper(out);
    return out;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    MakeLower(out);
    return out;
}

void MakeUpper(std::string& text) {
    for (char& c : text) c = static_cast<char>(kUpper[Byte(c)]);
}

void MakeLower(std::string& text) {
    for (char& c : text) c = static_cast<char>(kLower[Byte(c)]);
}

// Every letter of the code page has a case pair, so a letter is exactly a
// byte that one of the tables changes.
bool IsUpper(char c) { return kLower[Byte(c)] != Byte(c); }
bool IsLower(char c) { return kUpper[Byte(c)] != Byte(c); }
bool IsLetter(char c) { return IsUpper(c) || IsLower(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int CompareNoCase(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int left = kLower[Byte(a[i])];
        const int right = kLower[Byte(b[i])];
        if (left != right) return left - right;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

int CompareAlphabetical(std::string_view a, std::string_view b) {
    // Twice the lower-cased byte; ё takes the odd place after е.
    constexpr unsigned char kSmallYo = 0xB8;
    constexpr unsigned char kSmallYe = 0xE5;
    const auto weight = [](char c) {
        const unsigned char lower = kLower[Byte(c)];
        return lower == kSmallYo ? 2 * kSmallYe + 1 : 2 * lower;
    };
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const int left = weight(a[i]);
        const int right = weight(b[i]);
        if (left != right) return left - right;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

char32_t Cp1251ToUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{kHighHalf[byte - 0x80]};
}

int UnicodeToCp1251(char32_t code) {
    if (code < 0x80) return static_cast<int>(code);
    if (code >= 0x410 && code <= 0x44F) return static_cast<int>(code - 0x410 + 0xC0);
    if (code > 0xFFFF) return -1;
    const auto it = std::lower_bound(
        kReverse.begin(), kReverse.end(), code,
        [](const Reverse& entry, char32_t value) { return entry.code < value; });
    if (it == kReverse.end() || it->code != code) return -1;
    return it->byte;
}

std::string Cp1251ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) AppendUtf8(out, Cp1251ToUnicode(Byte(c)));
    return out;
}

namespace {

constexpr char32_t kMalformed = static_cast<char32_t>(-1);

// A lead byte announces the length of its sequence; the sequence ends early at
// the first byte that is not a continuation byte, which then starts afresh.
// A truncated, overlong, surrogate or out-of-range sequence, a stray
// continuation byte and a byte that can never lead each count as one
// malformed sequence. Decodes the sequence at i into code (kMalformed for a
// malformed one) and returns the position after it.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& code) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        code = lead;
        return i + 1;
    }
    std::size_t length;
    char32_t smallest;
    if (lead >= 0xC0 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
        code = lead & 0x07;
        smallest = 0x10000;
    } else {
        code = kMalformed;
        return i + 1;
    }
    std::size_t next = i + 1;
    while (next < i + length && next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) {
        code = (code << 6) | (static_cast<unsigned char>(text[next]) & 0x3F);
        ++next;
    }
    if (next != i + length || code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = kMalformed;
    return next;
}

} // namespace

std::string Utf8ToCp1251(std::string_view text, char replacement) {
    // Each character, even a malformed one, takes at least one byte of the
    // text and gives one: the result fits in the text's size.
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out[length++] = text[i++];
            continue;
        }
        // А to я, most of a Russian text: two bytes that map by offset.
        if ((lead == 0xD0 || lead == 0xD1) && i + 1 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const char32_t letter = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            if (letter >= 0x410 && letter <= 0x44F) {
                out[length++] = static_cast<char>(letter - 0x410 + 0xC0);
                i += 2;
                continue;
            }
        }
        char32_t code;
        i = DecodeUtf8(text, i, code);
        const int byte = code == kMalformed ? -1 : UnicodeToCp1251(code);
        out[length++] = byte < 0 ? replacement : static_cast<char>(byte);
    }
    out.resize(length);
    return out;
}

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        char32_t code;
        i = DecodeUtf8(text, i, code);
        if (code == kMalformed)
            return false;
    }
    return true;
}

std::string Utf16ToCp1251(std::u16string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A pair is one character outside the code page; a lone half is
            // malformed. Either way one replacement.
            if (unit <= 0xDBFF && i + 1 < size && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
            out += replacement;
            continue;
        }
        AppendCode(out, unit, replacement);
    }
    return out;
}

std::string Cp866ToCp1251(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kCp866[Byte(c)]);
    return out;
}

} // namespace kd
