/*
 * Checks the Windows-1251 text functions: conversion to and from Unicode, UTF-8, UTF-16 and code
 * page 866, then letter case, comparison, UTF-8 validation and the letters of other Cyrillic
 * pages. Expected values come from literal tables or, where a system converter exists, from iconv
 * through SystemConvert. The tests share no changing state, only constant tables and helpers, so
 * they can run in any order. Many loops take all 256 byte values, because the functions must give
 * a defined answer for bytes that are no letters and for the zero byte as well.
 */
#include "platform/text/Cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/CyrillicLetters.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::U;
using test::W;

// Builds the string by length, so b = 0 gives one zero byte where a C string would be empty.
std::string Byte(int b) { return std::string(1, static_cast<char>(b)); }

// glibc's converter as an independent reference; nullopt when it refuses.
std::optional<std::string> SystemConvert(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1 cast to the handle type, not as null.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string source = in;
    // Sixteen bytes are ample for the single characters passed here. A longer result would make
    // iconv stop with an error and so come back as nullopt.
    std::string out(16, '\0');
    char* inPtr = source.data();
    size_t inLeft = source.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // The handle is closed before the result is looked at, so both outcomes release it.
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) return std::nullopt;
    // outLeft is the unused room: the euro sign takes three bytes in UTF-8, leaving 13, so the
    // string is cut to 16 - 13 = 3.
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Cp1251Conversion, EveryByteRoundTripsThroughUtf8AndUnicode) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
        // The result is compared as an int, so a byte from 0x80 up must come back as 128 to 255. A
        // sign-extended 0xFF would be -1, the value that means no byte.
        EXPECT_EQ(UnicodeToCp1251(Cp1251ToUnicode(static_cast<unsigned char>(b))), b) << b;
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(Byte(b))), Byte(b)) << b;
    }
    // All bytes in one string, with the zero byte first: a conversion that stopped at zero would
    // return nothing here.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(all)), all);
}

TEST(Cp1251Conversion, MatchesSystemConverterAndKeepsUnassigned98) {
    // Converting a plain "A" tells a missing converter, which skips the test, from a refusal of
    // one byte, which fails it in the loop.
    if (!SystemConvert("UTF-8", "CP1251", "A")) GTEST_SKIP() << "no CP1251 converter";
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;
        const auto expected = SystemConvert("UTF-8", "CP1251", Byte(b));
        ASSERT_TRUE(expected.has_value()) << b;
        EXPECT_EQ(Cp1251ToUtf8(Byte(b)), *expected) << "byte " << b;
    }
    // 0x98 has no character in the code page, so literals are the reference here. It passes
    // through as U+0098, which is C2 98 in UTF-8, and must survive the way back.
    EXPECT_EQ(Cp1251ToUnicode(0x98), U'\u0098');
    EXPECT_EQ(Cp1251ToUtf8("\x98"), "\xC2\x98");
    EXPECT_EQ(Utf8ToCp1251("\xC2\x98"), "\x98");
}

TEST(Cp1251Conversion, CodePointsOutsideTheCodePageHaveNoByte) {
    // Several of these are neighbours of mapped characters: U+00A1 follows the no-break space, and
    // U+0400 and U+0450 each stand next to Ё or ё. The last lies above 16 bits, so cutting it to
    // 16 would look up another character.
    for (const char32_t code : {U'\u00A1', U'\u0400', U'\u0450', U'\u4E2D', U'\uFFFD', U'\U0001F600'})
        EXPECT_EQ(UnicodeToCp1251(code), -1) << static_cast<unsigned>(code);
    EXPECT_EQ(UnicodeToCp1251(U'\u20AC'), 0x88);
    EXPECT_EQ(UnicodeToCp1251(U'\u2116'), 0xB9);
    // я is the top byte, 255, and must stay distinct from -1.
    EXPECT_EQ(UnicodeToCp1251(U'\u044F'), 0xFF);
}

// The letters at the same position of both strings are a pair, so the strings must have equal
// length and order.
struct CaseRow {
    const char* upper;  // UTF-8
    const char* lower;
};

// Latin, Russian with Ё, and the other Cyrillic letters of the page: 26 + 33 + 14 = 73 pairs.
// EveryOtherByteIsNoLetterAndUnchanged treats each byte missing here as no letter, so a letter the
// functions learn must be added here too.
const CaseRow kCaseRows[] = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"},
    {"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
    {"ЂЃЉЊЌЋЏЎЈҐЄЇІЅ", "ђѓљњќћџўјґєїіѕ"},
};

TEST(Cp1251Case, LettersMapBothWays) {
    for (const CaseRow& row : kCaseRows) {
        const std::string upper = W(row.upper);
        const std::string lower = W(row.lower);
        // Must stop the test on a mismatch, since the loop below indexes both strings with the
        // same i.
        ASSERT_EQ(upper.size(), lower.size()) << row.upper;
        EXPECT_EQ(U(ToLower(upper)), row.lower);
        EXPECT_EQ(U(ToUpper(lower)), row.upper);
        for (size_t i = 0; i < upper.size(); ++i) {
            EXPECT_EQ(ToLower(upper[i]), lower[i]) << U(upper.substr(i, 1));
            EXPECT_EQ(ToUpper(lower[i]), upper[i]) << U(lower.substr(i, 1));
            EXPECT_TRUE(IsUpper(upper[i]) && !IsLower(upper[i]) && IsLetter(upper[i]));
            EXPECT_TRUE(IsLower(lower[i]) && !IsUpper(lower[i]) && IsLetter(lower[i]));
        }
        // The in-place forms run in a chain: MakeUpper starts from what MakeLower left, so the
        // text must end as it began.
        std::string text = upper;
        MakeLower(text);
        EXPECT_EQ(text, lower);
        MakeUpper(text);
        EXPECT_EQ(text, upper);
    }
}

TEST(Cp1251Case, EveryOtherByteIsNoLetterAndUnchanged) {
    std::string letters;
    for (const CaseRow& row : kCaseRows) letters += W(row.upper) + W(row.lower);
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // Skips the 146 letters. The search takes a character, not a C string, so the zero byte is
        // looked up like any other and gets tested.
        if (letters.find(c) != std::string::npos) continue;
        EXPECT_EQ(ToUpper(c), c) << b;
        EXPECT_EQ(ToLower(c), c) << b;
        EXPECT_FALSE(IsLetter(c) || IsUpper(c) || IsLower(c)) << b;
    }
    // Only x changes. Unicode has a capital for µ, but it is a Greek letter without a byte in this
    // page, so µ must stay.
    EXPECT_EQ(ToUpper(W("µ, №5 «x»")), W("µ, №5 «X»"));
}

// Covers the upper half as well, where char is negative on platforms with signed char.
TEST(Cp1251Case, DigitsAreOnlyAsciiDigits) {
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(IsDigit(static_cast<char>(b)), b >= '0' && b <= '9') << b;
}

TEST(Cp1251Compare, FoldsCaseThenComparesUnsignedBytes) {
    struct Row {
        const char* a;
        const char* b;
        int sign;
    };
    // Both sides are folded first, then compared byte by byte: "Я" becomes я, FF, which is above
    // а, E0. When one text is the start of the other, the shorter comes first.
    const Row rows[] = {
        {"", "", 0},
        {"Первый канал", "ПЕРВЫЙ КАНАЛ", 0},
        {"ёлка", "ЁЛКА", 0},
        {"Їжак", "їЖАК", 0},
        {"а", "б", -1},
        {"Я", "а", 1},
        {"B", "a", 1},       // strcmp would put "B" first
        {"z", "а", -1},      // Latin before Cyrillic: bytes are unsigned
        {"Ё", "а", -1},      // ё is B8, below а (E0)
        {"аб", "абв", -1},
        {"абв", "АБ", 1},
    };
    for (const Row& row : rows) {
        const int result = CompareNoCase(W(row.a), W(row.b));
        // Only the sign counts, not the size: a result of 5 gives 1 - 0 = 1 and -3 gives 0 - 1 =
        // -1.
        const int sign = (result > 0) - (result < 0);
        EXPECT_EQ(sign, row.sign) << row.a << " vs " << row.b;
        // Ties the two functions together: equality must hold exactly where the comparison gives
        // zero.
        EXPECT_EQ(EqualsNoCase(W(row.a), W(row.b)), row.sign == 0) << row.a << " vs " << row.b;
    }
}

TEST(CompareAlphabetical, PutsYoAfterYeAndOtherwiseComparesAsNoCase) {
    struct Row {
        const char* a;
        const char* b;
        int sign;
    };
    // In bytes ё is B8 and а is E0, so CompareNoCase would put "ёж" before "Абв"; here the sign is
    // reversed. A difference of case alone still gives 0, so distinct texts can compare as equal.
    const Row rows[] = {
        {"Ёлка", "ёЛКА", 0},
        {"Ёлка", "Ель", 1},    // ё after е
        {"Ёлка", "Ж", -1},     // and before ж
        {"ёж", "Абв", 1},      // not before а as in the code page
        {"Ель", "Ёж", -1},
        {"z", "а", -1},
        {"Время", "время", 0},
        {"НТВ", "НТВ Плюс", -1},
    };
    for (const Row& row : rows) {
        const int result = CompareAlphabetical(W(row.a), W(row.b));
        EXPECT_EQ((result > 0) - (result < 0), row.sign) << row.a << " vs " << row.b;
    }
}

TEST(Utf8ToCp1251, MalformedSequencesBecomeOneReplacementEach) {
    // Both fields are std::string because one row holds a zero byte, at which a C string would
    // end.
    struct Row {
        std::string in;
        std::string out;
    };
    // A lead byte takes the continuation bytes that belong to it, and the whole gives one mark: C0
    // AF is one "?". A byte that cannot lead counts by itself, so F8 88 80 80 80 gives five. A
    // byte that does not continue the sequence is read afresh, which keeps the "a" after D0.
    // Literals such as "\xBF" "b" are split because b is a hex digit and would join the escape.
    const Row rows[] = {
        {"x\xE2\x82\xACy", "x\x88y"},             // euro sign
        {"\xD0\x96", "\xC6"},                     // Ж
        {"\xC0\xAF", "?"},                        // overlong '/'
        {"\xC1\xBF", "?"},                        // overlong
        {"\xE0\x80\xAF", "?"},                    // overlong, three bytes
        {"\xF0\x82\x82\xAC", "?"},                // overlong, four bytes
        {"\xED\xA0\x80", "?"},                    // high surrogate
        {"\xED\xBF\xBF", "?"},                    // low surrogate
        {"\xF4\x90\x80\x80", "?"},                // above U+10FFFF
        {"\xF7\xBF\xBF\xBF", "?"},
        {"\x80", "?"},                            // stray continuation
        {"a\x80\xBF" "b", "a??b"},
        {"\xFF\xFE", "??"},                       // can never lead
        {"\xF8\x88\x80\x80\x80", "?????"},        // no five-byte form
        {"a\xD0", "a?"},                          // truncated at the end
        {"\xD0" "a", "?a"},                       // truncated, next byte kept
        {"\xE2\x82" "b\xD0\x96", "?b\xC6"},
        {"\xF0\x9F\x98", "?"},
        {"\xF0\x9F\x98\x80", "?"},                // valid, outside the code page
        {"\xE4\xB8\xAD", "?"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Row& row : rows) EXPECT_EQ(Utf8ToCp1251(row.in), row.out) << U(row.in);
    // The second argument replaces the question mark, for a malformed sequence and for a valid
    // character without a byte alike.
    EXPECT_EQ(Utf8ToCp1251("\xC0\xAF\xE4\xB8\xAD", '_'), "__");
}

TEST(Utf16ToCp1251, SurrogatePairsAndLoneHalvesBecomeOneReplacement) {
    struct Row {
        std::u16string in;
        std::string out;
    };
    // Surrogates are given as numbers because a literal cannot name a lone half. D83D DE00
    // together are U+1F600, one character and so one mark, while the reversed order makes two.
    const Row rows[] = {
        {u"Привет, мир!", W("Привет, мир!")},
        {u"\u20AC\u2116\u0098\u00A0", "\x88\xB9\x98\xA0"},
        {{u'a', 0xD83D, 0xDE00, u'b'}, "a?b"},   // pair: one character
        {{0xD83D, u'x'}, "?x"},                  // lone high half
        {{0xDE00, 0xD83D}, "??"},                // low then high: two lone halves
        {{0xD83D}, "?"},
        {u"\u4E2D", "?"},
    };
    for (const Row& row : rows) EXPECT_EQ(Utf16ToCp1251(row.in), row.out) << U(row.out);
    EXPECT_EQ(Utf16ToCp1251(std::u16string{0xD83D, 0xDE00, u'\u4E2D'}, '*'), "**");
}

TEST(Cp866ToCp1251, LettersMapExactly) {
    EXPECT_EQ(U(Cp866ToCp1251("\x8F\xA5\xE0\xA2\xEB\xA9.ndx")), "Первый.ndx");
    std::string upper, lower;
    // In code page 866 the capitals are one run, but the small letters are split into A0 to AF and
    // E0 to EF, with pseudographics between. Ё and ё stand apart at F0 and F1, so the first two
    // alphabets below lack them.
    for (int b = 0x80; b <= 0x9F; ++b) upper += static_cast<char>(b);
    for (int b = 0xA0; b <= 0xAF; ++b) lower += static_cast<char>(b);
    for (int b = 0xE0; b <= 0xEF; ++b) lower += static_cast<char>(b);
    EXPECT_EQ(U(Cp866ToCp1251(upper)), "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    EXPECT_EQ(U(Cp866ToCp1251(lower)), "абвгдежзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_EQ(U(Cp866ToCp1251("\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xFC\xFF")),
              "ЁёЄєЇїЎў°№\u00A0");
}

TEST(Cp866ToCp1251, AgreesWithSystemConverterOnLettersAndKeepsAscii) {
    std::string ascii;
    for (int b = 0; b < 0x80; ++b) ascii += static_cast<char>(b);
    EXPECT_EQ(Cp866ToCp1251(ascii), ascii);

    // Placed after the ASCII check, which needs no converter and so runs everywhere.
    if (!SystemConvert("CP1251", "CP866", "A")) GTEST_SKIP() << "no CP866 converter";
    // Only bytes with a Windows-1251 counterpart are compared. B0 to DF, F9, FB and FE are left
    // out, since the converter has nothing to give for them.
    std::vector<int> bytes;
    for (int b = 0x80; b <= 0xAF; ++b) bytes.push_back(b);
    for (int b = 0xE0; b <= 0xF7; ++b) bytes.push_back(b);
    bytes.insert(bytes.end(), {0xF8, 0xFA, 0xFC, 0xFD, 0xFF});
    for (const int b : bytes) {
        const auto expected = SystemConvert("CP1251", "CP866", Byte(b));
        ASSERT_TRUE(expected.has_value()) << b;
        EXPECT_EQ(Cp866ToCp1251(Byte(b)), *expected) << "byte " << b;
    }
}

TEST(Cp866ToCp1251, PseudographicsBecomeAsciiNeverLetters) {
    // Corners become a plus, single and double lines a minus, bar or equals sign, and shades and
    // blocks a question mark.
    EXPECT_EQ(Cp866ToCp1251("\xDA\xC4\xBF\xB3\xCD\xBA\xB0\xDB"), "+-+|=|??");
    for (int b = 0xB0; b <= 0xDF; ++b) {
        const char c = Cp866ToCp1251(Byte(b))[0];
        EXPECT_TRUE(static_cast<unsigned char>(c) < 0x80 && !IsLetter(c)) << b;
    }
}

// Windows-1251 Russian fails at once: CF announces a two-byte sequence, but F0 is no continuation
// byte.
TEST(Utf8Validity, TellsWellFormedUtf8) {
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xD0\x96\xD0\xB8\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // Truncated, stray, overlong, surrogate, beyond U+10FFFF, never a lead;
    // and Windows-1251 Russian.
    for (const char* bad : {"\xD0", "\xD0z", "\x80", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF",
                            "\xCF\xF0\xE8\xE2\xE5\xF2"})
        EXPECT_FALSE(IsValidUtf8(bad)) << U(bad);
}

// The letters of each Cyrillic page against the system's converter; every
// other byte stays, pseudo-graphics included.
TEST(CyrillicLetters, MapTheRussianLettersOnly) {
    const std::pair<CyrillicCodePage, const char*> pages[] = {{CyrillicCodePage::Dos866, "CP866"},
                                                              {CyrillicCodePage::Windows1251, "CP1251"},
                                                              {CyrillicCodePage::Koi8R, "KOI8-R"},
                                                              {CyrillicCodePage::Iso8859_5, "ISO-8859-5"}};
    std::string letters;
    // C0 to FF are the 64 letters from А to я; Ё and ё, A8 and B8, are added to make 66.
    for (int b = 0xC0; b <= 0xFF; ++b) letters += static_cast<char>(b);
    letters += "\xA8\xB8";
    for (const auto& [page, name] : pages) {
        for (const char letter : letters) {
            const auto expected = SystemConvert(name, "CP1251", std::string(1, letter));
            ASSERT_TRUE(expected.has_value()) << name;
            const std::string encoded = LettersFromCp1251(std::string(1, letter), page);
            EXPECT_EQ(encoded, *expected) << name << ' ' << U(std::string(1, letter));
            std::string back = encoded;
            // Converts in place, so it works on a copy and encoded stays as it was for comparison.
            LettersToCp1251(back, page);
            EXPECT_EQ(back, std::string(1, letter)) << name;
        }
        // Nothing but the 66 letters changes.
        int changed = 0;
        // Counts the byte values that change. The 66 expected also means that no letter has the
        // same byte in both pages; for Windows-1251 itself nothing may change.
        for (int b = 0; b < 256; ++b) {
            std::string byte = Byte(b);
            LettersToCp1251(byte, page);
            changed += byte != Byte(b);
        }
        EXPECT_EQ(changed, page == CyrillicCodePage::Windows1251 ? 0 : 66) << name;
    }
    // Here the pseudographics keep their bytes, unlike in Cp866ToCp1251, which turns them into
    // ASCII.
    std::string graphics = "\xB0\xB3\xC4\xDB";
    LettersToCp1251(graphics, CyrillicCodePage::Dos866);
    EXPECT_EQ(graphics, "\xB0\xB3\xC4\xDB");
}

} // namespace
} // namespace kd

