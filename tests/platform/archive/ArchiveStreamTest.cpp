// Numbers, strings, counts and plain arrays of the archive format.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GoldenBytes.h"
#include "TestSerialClasses.h"
#include "platform/archive/Archive.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestText.h"

namespace kd::test {
namespace {

using Cause = ArchiveException::Cause;

TEST(ArchiveStream, NumbersAreLittleEndian)
{
    auto out = Archive::ForStoring();
    // The braced types choose the width written: -2 takes two bytes as int16 (FEFF) and four as
    // int32 (FEFFFFFF). Doubles go out as their eight IEEE 754 bytes, lowest first, so 1.0 ends in
    // F03F.
    out << std::uint8_t{0xAB} << std::uint16_t{0x1234} << std::int16_t{-2} << std::int32_t{-2}
        << std::uint32_t{0x89ABCDEF} << 1.0 << -0.1;
    const Bytes expected = Hex("AB | 3412 | FEFF | FEFFFFFF | EFCDAB89 | 000000000000F03F |"
                               "9A9999999999B9BF");
    ASSERT_EQ(out.Bytes(), expected);

    // Loading starts from the expected bytes and has to name the same types in the same order,
    // because the stream holds bare values with nothing to tell them apart.
    auto in = Load(expected);
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::int16_t i16 = 0;
    std::int32_t i32 = 0;
    std::uint32_t u32 = 0;
    double d1 = 0, d2 = 0;
    in >> u8 >> u16 >> i16 >> i32 >> u32 >> d1 >> d2;
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u32, 0x89ABCDEFu);
    EXPECT_EQ(d1, 1.0);
    EXPECT_EQ(d2, -0.1);
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(ArchiveStream, StringLengthPrefixAtEachBoundary)
{
    // One byte holds lengths up to 254, since FF announces a 16-bit length. That form stops at
    // 0xFFFD: 0xFFFE after FF is the UTF-16 marker and 0xFFFF announces a 32-bit length. A string
    // of 0xFFFE bytes therefore needs the longest prefix, or it would be read back as UTF-16.
    const struct {
        std::size_t length;
        const char* prefix;
    } cases[] = {
        {0, "00"},
        {1, "01"},
        {254, "FE"},
        {255, "FF FF00"},
        {0xFFFD, "FF FDFF"},
        {0xFFFE, "FF FFFF FEFF0000"},
        {0x10000, "FF FFFF 00000100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The fill repeats every 256 bytes, and as 7 is odd each byte value occurs once per round,
        // so the cases from 0xFFFD up carry all 256 values.
        std::string text(c.length, '\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>(i * 7);  // includes NUL and bytes above 0x7F

        auto out = Archive::ForStoring();
        out << text;
        const Bytes prefix = Hex(c.prefix);
        const Bytes& bytes = out.Bytes();
        ASSERT_EQ(bytes.size(), prefix.size() + c.length);
        EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), bytes.begin()));
        // Plain char may be signed, so it is made unsigned before comparing; otherwise a stored
        // 0x85 would be -123 on one side and 133 on the other.
        EXPECT_TRUE(std::equal(text.begin(), text.end(), bytes.begin() + prefix.size(),
                               [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));

        auto in = Load(bytes);
        std::string back;
        in >> back;
        EXPECT_EQ(back, text);
        EXPECT_EQ(in.BytesLeft(), 0u);
    }
}

TEST(ArchiveStream, ReadsTheUtf16StringForm)
{
    // After the marker FF FEFF comes a second length in the same one-, two- or four-byte forms. It
    // counts UTF-16 units, not bytes: 03 is followed by six bytes. The text is converted to the
    // code page on reading, with "?" for what does not fit.
    const struct {
        const char* bytes;
        std::string expected;
    } cases[] = {
        {"FF FEFF 00", ""},
        // "A", Cyrillic Zhe, euro sign.
        {"FF FEFF 03 4100 1604 AC20", W("AЖ€")},
        {"FF FEFF FF 0200 | 4100 1604", W("AЖ")},
        {"FF FEFF FF FFFF 02000000 | 4100 1604", W("AЖ")},
        // A character the code page lacks.
        {"FF FEFF 01 2D4E", "?"},
        // The short length forms are also accepted in their long spelling.
        {"FF 0200 'ab'", "ab"},
        {"FF FFFF 02000000 'ab'", "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // The extra 5A must be the next byte read, which shows that the string took exactly its
        // own bytes, no fewer and no more.
        const Bytes bytes = Hex(c.bytes) + Hex("5A");
        auto in = Load(bytes);
        std::string text;
        std::uint8_t after = 0;
        in >> text >> after;
        EXPECT_EQ(text, c.expected) << U(text);
        EXPECT_EQ(after, 0x5A);
    }
}

TEST(ArchiveStream, CountFormsRoundTrip)
{
    // A count is 16 bits up to 0xFFFE, and FFFF announces a 32-bit one. Unlike a string length,
    // 0xFFFE has no special meaning here and stays in the short form.
    const struct {
        std::uint32_t count;
        const char* bytes;
    } cases[] = {
        {0, "0000"},
        {0xFFFE, "FEFF"},
        {0xFFFF, "FFFF FFFF0000"},
        {0x12345, "FFFF 45230100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto out = Archive::ForStoring();
        out.WriteCount(c.count);
        EXPECT_EQ(out.Bytes(), Hex(c.bytes));
        auto in = Load(out.Bytes());
        EXPECT_EQ(in.ReadCount(), c.count);
    }
    // Five would be stored as 0500, yet the reader also takes a small count in the long form.
    const Bytes longFive = Hex("FFFF 05000000");
    auto in = Load(longFive);
    EXPECT_EQ(in.ReadCount(), 5u);
}

TEST(ArchiveStream, ArraysAreCountThenElements)
{
    std::vector<std::uint8_t> bytes{0x01, 0xFF};
    std::vector<std::uint16_t> words{0x1234, 0xFFFF};
    std::vector<std::uint32_t> dwords{0x01020304};
    std::vector<std::string> strings{"ab", ""};
    std::vector<std::uint8_t> noBytes;

    auto out = Archive::ForStoring();
    out.SerializeArray(bytes);
    out.SerializeArray(words);
    out.SerializeArray(dwords);
    out.SerializeArray(strings);
    out.SerializeArray(noBytes);
    // Each string element brings its own length prefix after the array's count: 02 for "ab" and 00
    // for the empty one.
    const Bytes expected = Hex("0200 01FF | 0200 3412 FFFF | 0100 04030201 | 0200 02'ab' 00 | 0000");
    ASSERT_EQ(out.Bytes(), expected);

    auto in = Load(expected);
    // Some targets start with old contents, because loading must replace them: appending would
    // give 9, 1, 255 here, and noBytes2 has to end up empty.
    std::vector<std::uint8_t> bytes2{9};
    std::vector<std::uint16_t> words2;
    std::vector<std::uint32_t> dwords2;
    std::vector<std::string> strings2{"old"};
    std::vector<std::uint8_t> noBytes2{1, 2};
    in.SerializeArray(bytes2);
    in.SerializeArray(words2);
    in.SerializeArray(dwords2);
    in.SerializeArray(strings2);
    in.SerializeArray(noBytes2);
    EXPECT_EQ(bytes2, bytes);
    EXPECT_EQ(words2, words);
    EXPECT_EQ(dwords2, dwords);
    EXPECT_EQ(strings2, strings);
    EXPECT_TRUE(noBytes2.empty());
}

TEST(ArchiveStream, LongByteArrayUsesTheLongCount)
{
    // 0xFFFF is the smallest count that needs the long form, so the header is 2 + 4 = 6 bytes.
    std::vector<std::uint8_t> items(0xFFFF, 0x42);
    auto out = Archive::ForStoring();
    out.SerializeArray(items);
    ASSERT_EQ(out.Bytes().size(), 6u + 0xFFFF);
    EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().begin() + 6), Hex("FFFF FFFF0000"));
    auto in = Load(out.Bytes());
    std::vector<std::uint8_t> back;
    in.SerializeArray(back);
    EXPECT_EQ(back, items);
}

// Lengths and counts come from the file: more than the data holds must fail
// before anything of that size is allocated (the huge ones would not fit).
TEST(ArchiveStream, LengthsAndCountsBeyondTheDataFail)
{
    using Reader = std::function<void(Archive&)>;
    // The readers throw away what they read; only the cause of the failure is compared. The table
    // refers to them by reference, so they are declared before it and outlive it.
    const Reader string = [](Archive& a) { std::string s; a >> s; };
    const Reader bytes = [](Archive& a) { std::vector<std::uint8_t> v; a.SerializeArray(v); };
    const Reader words = [](Archive& a) { std::vector<std::uint16_t> v; a.SerializeArray(v); };
    const Reader dwords = [](Archive& a) { std::vector<std::uint32_t> v; a.SerializeArray(v); };
    const Reader strings = [](Archive& a) { std::vector<std::string> v; a.SerializeArray(v); };
    const Reader objects = [](Archive& a) { std::vector<TLeaf*> v; a.SerializeRefs(v); };
    const Reader owned = [](Archive& a) { std::vector<std::unique_ptr<TLeaf>> v; a.SerializeOwned(v); };
    const Reader raw = [](Archive& a) { std::uint8_t b[4]; a.Read(b, sizeof b); };
    const Reader number = [](Archive& a) { std::uint32_t n; a >> n; };

    // Each row promises more than follows. "FE 41" declares 254 bytes and has one. The UTF-16 row
    // has 3 bytes for 2 units and the words row 3 bytes for 2 elements, so comparing the bare
    // count with the bytes left would not catch them. A count of FFFFFFFF dwords also has a byte
    // size that overflows 32 bits.
    const struct {
        const char* name;
        const Reader& read;
        const char* bytes;
    } cases[] = {
        {"string", string, "FE 41"},
        {"string 2-byte length", string, "FF 0001 41"},
        {"string 4-byte length", string, "FF FFFF FFFFFFFF 41"},
        {"utf-16 string", string, "FF FEFF 02 4100 16"},
        {"utf-16 string 4-byte length", string, "FF FEFF FF FFFF FFFFFFFF 4100"},
        {"bytes", bytes, "0300 0102"},
        {"bytes 4-byte count", bytes, "FFFF FFFFFFFF 00"},
        {"words", words, "0200 3412 56"},
        {"dwords", dwords, "0100 010203"},
        {"dwords 4-byte count", dwords, "FFFF FFFFFFFF 00000000"},
        {"strings", strings, "0200 00"},
        {"strings 4-byte count", strings, "FFFF FFFFFFFF 00"},
        {"object references", objects, "0300 0000 0000"},
        {"owned objects 4-byte count", owned, "FFFF FFFFFFFF 0000"},
        {"raw block", raw, "010203"},
        {"number", number, "010203"},
        {"count itself", bytes, "FFFF 0100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes data = Hex(c.bytes);
        auto in = Load(data);
        EXPECT_EQ(CauseOf([&] { c.read(in); }), Cause::EndOfFile);
    }
}

TEST(ArchiveStream, TwoUtf16MarkersAreRefused)
{
    // The length after a marker may not be another marker. The closing 00 would complete an empty
    // string, so the refusal is for the repeated marker and not for lack of data.
    const Bytes data = Hex("FF FEFF FF FEFF 00");
    auto in = Load(data);
    std::string text;
    EXPECT_EQ(CauseOf([&] { in >> text; }), Cause::Generic);
}

} // namespace
} // namespace kd::test
