/*
 * Checks how a channel entry and its conditions are stored, loaded and turned into XML and back.
 * The binary tests share one hand-written byte array and one object built with the same values, so
 * storing and loading are each held against the bytes and not only against one another. The XML
 * tests run on a fixture whose fake kernel decides which channels and experts exist, and they call
 * LoadXml with false to validate and with true to apply. Text inside the objects uses a one-byte
 * encoding, so W converts UTF-8 literals on the way in and U converts results before they are
 * compared.
 */
#include "core/CKdLocale.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdCondition.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/SerialRegistry.h"
#include "platform/xml/XmlDocument.h"
#include "tests/core/FakeKernel.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::Bytes;
using kd::test::FakeKernel;
using kd::test::LoadOnlyObject;
using kd::test::StoreObjects;
using kd::test::U;
using kd::test::W;

void Append(Bytes& bytes, std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

// Both classes are registered because the golden bytes name both. Each call builds a fresh
// registry, so no test depends on another's.
kd::SerialRegistry Registry()
{
    kd::SerialRegistry registry;
    registry.Add<CKdLocale>();
    registry.Add<CKdCondition>();
    return registry;
}

// Channel 258 "Первый", shift -60, order 3, flags 0x07, and two conditions:
// "ABCD" +30 not blocked, "NTV1" -15 blocked. Written from the layout: the
// first object brings its class (index 1, the entry itself 2), the first
// condition brings class 3 (object 4), the second refers to class 3.
Bytes GoldenLocale()
{
    Bytes b = {0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00};
    Append(b, "CKdLocale");
    // 02 01 is channel 258 (0x0102, low byte first), and 06 counts the six title letters, one byte
    // each once W has converted them.
    b.insert(b.end(), {0x02, 0x01, 0x06});
    Append(b, W("Первый"));
    // C4 FF FF FF is -60 and 03 00 00 00 the order; then come the single flags byte and 02 00, the
    // number of conditions.
    b.insert(b.end(), {0xC4, 0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x07, 0x02, 0x00});
    b.insert(b.end(), {0xFF, 0xFF, 0x01, 0x00, 0x0C, 0x00});
    Append(b, "CKdCondition");
    // The expert id is a 32-bit number stored low byte first, so "ABCD" (0x41424344) appears as 44
    // 43 42 41. 1E is 30 minutes, and the blocked value takes four bytes.
    b.insert(b.end(), {0x02, 0x01, 0x44, 0x43, 0x42, 0x41, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    // 0x8003 is class index 3 with the top bit set; it stands where the first condition had its FF
    // FF header and class name.
    b.insert(b.end(), {0x03, 0x80});
    b.insert(b.end(), {0x02, 0x01, 0x31, 0x56, 0x54, 0x4E, 0xF1, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00});
    return b;
}

// Builds the object that GoldenLocale spells out in bytes, so a value changed here needs the same
// change there. Each condition gets the channel id too, because it is stored with every condition.
std::unique_ptr<CKdLocale> GoldenLocaleObject()
{
    auto locale = std::make_unique<CKdLocale>(258, W("Первый"), -60, true, 3);
    locale->SetFlags(0x07);
    locale->Conditions().push_back(std::make_unique<CKdCondition>(258, 0x41424344, 30, 0));
    locale->Conditions().push_back(std::make_unique<CKdCondition>(258, 0x4E545631, -15, 1));
    return locale;
}

TEST(CKdLocaleTest, StoresTheLayoutBytes)
{
    // The temporary unique_ptr lives until the end of the full expression, so the raw pointer
    // stays valid while StoreObjects runs.
    EXPECT_EQ(StoreObjects(GoldenLocaleObject().get()), GoldenLocale());
}

TEST(CKdLocaleTest, LoadsGoldenBytesAndDropsTheDerivedFlag)
{
    const auto locale = LoadOnlyObject<CKdLocale>(GoldenLocale(), Registry());
    EXPECT_EQ(locale->GetChannel(), 258);
    EXPECT_EQ(U(locale->GetTitle()), "Первый");
    EXPECT_EQ(locale->GetMinutes(), -60);
    EXPECT_EQ(locale->GetOrder(), 3);
    // 0x07 without bit 0x02 is 0x05: loading clears that one bit and keeps the other two.
    EXPECT_EQ(locale->GetFlags(), 0x05);
    ASSERT_EQ(locale->Conditions().size(), 2u);
    const CKdCondition& first = *locale->Conditions()[0];
    const CKdCondition& second = *locale->Conditions()[1];
    EXPECT_EQ(first.GetChannel(), 258);
    EXPECT_EQ(first.GetExpert(), 0x41424344u);
    EXPECT_EQ(first.GetMinutes(), 30);
    EXPECT_EQ(first.GetBlocked(), 0);
    EXPECT_EQ(second.GetExpert(), 0x4E545631u);
    EXPECT_EQ(second.GetMinutes(), -15);
    EXPECT_EQ(second.GetBlocked(), 1);
    // Storing again gives the same bytes but for the cleared flag.
    Bytes expected = GoldenLocale();
    // The sum is offset 32, the flags byte: 6 header bytes, 9 of class name, 2 of channel, 7 of
    // title with its length, and 8 for minutes and order.
    expected[6 + 9 + 2 + 7 + 8] = 0x05;
    EXPECT_EQ(StoreObjects(locale.get()), expected);
}

TEST(CKdLocaleTest, RefusesDamagedBytes)
{
    const std::size_t channelAt = 6 + 9;
    // channelAt is 15, right after the class name; countAt is 33, one past the flags byte. Both
    // move if the class name, the title or the layout changes.
    const std::size_t countAt = channelAt + 2 + 7 + 8 + 1;

    Bytes outOfRange = GoldenLocale(); // channel 9999: beyond the channel tables
    outOfRange[channelAt] = 0x0F;
    outOfRange[channelAt + 1] = 0x27;
    Bytes nullCondition = GoldenLocale(); // one condition, and that one null
    // Cutting at the count drops both conditions. The four new bytes are a count of 1 and a zero
    // object tag, which reads as a null pointer.
    nullCondition.resize(countAt);
    nullCondition.insert(nullCondition.end(), {0x01, 0x00, 0x00, 0x00});
    Bytes truncated = GoldenLocale();
    truncated.pop_back();

    for (const Bytes& bytes : {outOfRange, nullCondition, truncated})
        EXPECT_THROW(LoadOnlyObject<CKdLocale>(bytes, Registry()), kd::ArchiveException);

    Bytes highest = GoldenLocale(); // 9998 is the last channel id there is
    highest[channelAt] = 0x0E;
    // 0x270E is 9998, one below the refused 0x270F, so the two cases fix the limit from both
    // sides.
    highest[channelAt + 1] = 0x27;
    EXPECT_EQ(LoadOnlyObject<CKdLocale>(highest, Registry())->GetChannel(), 9998);
}

// The id is read as characters from the high byte down. Zero bytes turn into blanks only after a
// non-zero one, so 0x41420000 keeps two trailing blanks and 0 gives an empty text.
TEST(CKdConditionTest, ExpertIdText)
{
    const struct {
        std::uint32_t id;
        const char* text;
    } cases[] = {
        {0x41424344, "ABCD"},
        {0x41004344, "A CD"}, // a zero byte below a non-zero one is a blank
        {0x00004344, "CD"},   // zero high bytes are left out
        {0x41420000, "AB  "},
        {0x00000000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CKdCondition::ExpertIdText(c.id), c.text) << std::hex << c.id;
}

TEST(CKdConditionTest, GetXml)
{
    EXPECT_EQ(CKdCondition(5, 0x41424344, -90, 7).GetXml(),
              "<Condition Expert=\"ABCD\" Minutes=\"-90\" Blocked=\"7\"/>");
    // The middle bytes 0x26 and 0x22 are an ampersand and a quote, which have to be escaped inside
    // the attribute.
    EXPECT_EQ(CKdCondition(5, 0x41262242, 0, 0).GetXml(),
              "<Condition Expert=\"A&amp;&quot;B\" Minutes=\"0\" Blocked=\"0\"/>");
}

TEST(CKdLocaleTest, GetXml)
{
    CKdLocale bare(12, W("Россия \"1\" & К"), 0, true, 4);
    // Bit 0x01 shows up as Subscribed, while bit 0x04 leaves no trace in the XML. Without
    // conditions the element closes itself.
    bare.SetFlags(0x05);
    EXPECT_EQ(U(bare.GetXml()),
              "<Channel ID=\"12\" Title=\"Россия &quot;1&quot; &amp; К\" Subscribed=\"1\" Order=\"4\" "
              "Minutes=\"0\"/>");

    const auto withConditions = GoldenLocaleObject();
    EXPECT_EQ(U(withConditions->GetXml()),
              "<Channel ID=\"258\" Title=\"Первый\" Subscribed=\"1\" Order=\"3\" Minutes=\"-60\">\n"
              "  <Condition Expert=\"ABCD\" Minutes=\"30\" Blocked=\"0\"/>\n"
              "  <Condition Expert=\"NTV1\" Minutes=\"-15\" Blocked=\"1\"/>\n"
              "</Channel>");
}

// Gives each test its own kernel and a place to keep parsed documents. LoadXml looks up channels
// and experts in the kernel, so only the ids added here can be accepted.
class LocaleXmlTest : public ::testing::Test {
protected:
    LocaleXmlTest()
    {
        kernel.AddChannel(5, W("Культура"));
        // Known to the kernel on purpose: when 9999 is refused, the reason is then its range and
        // not a failed lookup.
        kernel.AddChannel(9999, "beyond the tables");
        kernel.AddExpert("ABCD", "A", "");
        kernel.AddExpert("NTV1", "N", "");
    }

    kd::XmlNode Parse(const std::string& utf8)
    {
        // The fixture owns the document so that the returned node can be used after this method
        // ends; holding it by pointer keeps it in place when the vector grows.
        documents.push_back(std::make_unique<kd::XmlDocument>());
        // A fatal ASSERT needs a function returning void, so a failed parse is reported here and
        // the test goes on.
        EXPECT_TRUE(documents.back()->LoadText(W(utf8))) << utf8;
        return documents.back()->Root();
    }

    // An entry with values that every accepted element overwrites.
    static std::unique_ptr<CKdLocale> Existing()
    {
        auto locale = std::make_unique<CKdLocale>(77, "old", 11, false, 22);
        locale->SetFlags(0x04);
        locale->Conditions().push_back(std::make_unique<CKdCondition>(77, 0x4E545631, 1, 1));
        return locale;
    }

    FakeKernel kernel;
    std::vector<std::unique_ptr<kd::XmlDocument>> documents;
};

// One bad value anywhere refuses the whole element, even when an earlier condition is good. The
// ids 65541 and -65531 are 5 plus and minus 65536, so the range must be checked before the number
// is narrowed to 16 bits.
TEST_F(LocaleXmlTest, RefusedElementsChangeNothing)
{
    const char* refused[] = {
        "<Channel ID=\"6\"/>",                 // the kernel has no such channel
        "<Channel ID=\"\"/>",
        "<Channel ID=\"x5\"/>",
        "<Channel ID=\"9999\"/>",              // known, but beyond the channel tables
        "<Channel ID=\"65541\"/>",             // would be channel 5 in 16 bits
        "<Channel ID=\"-65531\"/>",
        "<Channel ID=\"5\" Minutes=\"\"/>",
        "<Channel ID=\"5\" Minutes=\"abc\"/>",
        "<Channel ID=\"5\" Order=\"-\"/>",
        "<Channel ID=\"5\"><Condition Expert=\"ABCE\"/></Channel>",
        "<Channel ID=\"5\"><Condition Expert=\"ABC\"/></Channel>",
        "<Channel ID=\"5\"><Condition Expert=\"ABCD\" Minutes=\"\"/></Channel>",
        "<Channel ID=\"5\"><Condition Expert=\"ABCD\"/><Condition Minutes=\"q\"/></Channel>",
    };
    for (const char* text : refused) {
        const kd::XmlNode element = Parse(text);
        const auto locale = Existing();
        const std::string before = locale->GetXml();
        EXPECT_FALSE(locale->LoadXml(element, kernel, false)) << text;
        EXPECT_EQ(locale->GetXml(), before) << text;
        // GetXml does not show bit 0x04, so the flags need their own comparison.
        EXPECT_EQ(locale->GetFlags(), 0x04) << text;

        // The applying pass has to refuse the same elements by itself, without a validating pass
        // before it.
        EXPECT_FALSE(std::make_unique<CKdLocale>()->LoadXml(element, kernel, true)) << text;
    }
}

// Reading stops at the first character that is not part of the number, so "12abc" gives 12, and a
// value too large for 32 bits ends at 2147483647. A text with no digits at all is refused, as the
// test above shows.
TEST_F(LocaleXmlTest, NumbersReadAsTheirLeadingDigits)
{
    const struct {
        const char* minutes;
        std::int32_t value;
    } cases[] = {
        {"0", 0}, {"12abc", 12}, {"-45", -45}, {" 7", 7}, {"+3", 3}, {"99999999999", 2147483647},
    };
    for (const auto& c : cases) {
        const kd::XmlNode element = Parse(std::string("<Channel ID=\"5\" Minutes=\"") + c.minutes +
                                          "\" Order=\"" + c.minutes + "\"/>");
        CKdLocale locale;
        ASSERT_TRUE(locale.LoadXml(element, kernel, true)) << c.minutes;
        EXPECT_EQ(locale.GetMinutes(), c.value) << c.minutes;
        EXPECT_EQ(locale.GetOrder(), c.value) << c.minutes;
    }
}

TEST_F(LocaleXmlTest, ValidatingPassChangesNothingApplyingPassTakesAll)
{
    // The unknown attributes and the Ignored element must be skipped without refusing the rest.
    const kd::XmlNode element = Parse(
        "<Channel ID=\"5\" Title=\"Культура &amp; К\" Subscribed=\"1\" Order=\"8\" Minutes=\"-30\" Other=\"x\">"
        "<Condition Expert=\"ABCD\" Minutes=\"15\" Blocked=\"0\" Extra=\"y\"/>"
        "<Ignored/>"
        "<Condition Expert=\"NTV1\" Minutes=\"0\" Blocked=\"\"/>"
        "</Channel>");

    const auto locale = Existing();
    const std::string before = locale->GetXml();
    ASSERT_TRUE(locale->LoadXml(element, kernel, false));
    EXPECT_EQ(locale->GetXml(), before);

    // The new conditions replace the old list: the NTV1 entry with 1 minute from Existing is gone,
    // and the order follows the element.
    ASSERT_TRUE(locale->LoadXml(element, kernel, true));
    EXPECT_EQ(U(locale->GetXml()),
              "<Channel ID=\"5\" Title=\"Культура &amp; К\" Subscribed=\"1\" Order=\"8\" Minutes=\"-30\">\n"
              "  <Condition Expert=\"ABCD\" Minutes=\"15\" Blocked=\"0\"/>\n"
              "  <Condition Expert=\"NTV1\" Minutes=\"0\" Blocked=\"1\"/>\n"
              "</Channel>");
    EXPECT_EQ(locale->GetFlags(), 0x05); // the user-title bit stays
    for (const auto& condition : locale->Conditions())
        EXPECT_EQ(condition->GetChannel(), 5); // the entry's id, whatever came before
}

// The value is compared as text and not as a number: "00" and the empty text both count as set,
// and only "0" clears.
TEST_F(LocaleXmlTest, SubscribedAndBlockedAreSetUnlessZero)
{
    const struct {
        const char* text;
        std::uint8_t flags;
        std::int32_t blocked;
    } cases[] = {{"0", 0x04, 0}, {"1", 0x05, 1}, {"yes", 0x05, 1}, {"", 0x05, 1}, {"00", 0x05, 1}};
    for (const auto& c : cases) {
        const kd::XmlNode element =
            Parse(std::string("<Channel ID=\"5\" Subscribed=\"") + c.text + "\"><Condition Expert=\"ABCD\" Blocked=\"" +
                  c.text + "\"/></Channel>");
        auto locale = Existing();
        // Starting with both bits on lets "0" show that it clears 0x01 and leaves 0x04 alone.
        locale->SetFlags(0x05);
        ASSERT_TRUE(locale->LoadXml(element, kernel, true)) << c.text;
        EXPECT_EQ(locale->GetFlags(), c.flags) << c.text;
        ASSERT_EQ(locale->Conditions().size(), 1u);
        EXPECT_EQ(locale->Conditions()[0]->GetBlocked(), c.blocked) << c.text;
    }
}

TEST_F(LocaleXmlTest, WrittenElementReadsBack)
{
    CKdLocale original(5, W("Культура <2>"), 120, true, 9);
    original.Conditions().push_back(std::make_unique<CKdCondition>(5, 0x41424344, -5, 1));
    original.Conditions().push_back(std::make_unique<CKdCondition>(5, 0x4E545631, 0, 0));

    CKdLocale copy;
    // Parse expects UTF-8 and converts it back with W, so the stored text has to pass through U
    // first. The angle brackets in the title test that escaping is undone on reading.
    ASSERT_TRUE(copy.LoadXml(Parse(U(original.GetXml())), kernel, true));
    EXPECT_EQ(copy.GetXml(), original.GetXml());
}

TEST(CKdConditionTest, CopyIsIndependent)
{
    const CKdCondition original(5, 0x41424344, 10, 1);
    CKdCondition copy(original);
    copy.SetMinutes(20);
    EXPECT_EQ(original.GetMinutes(), 10);
    EXPECT_EQ(copy.GetXml(), "<Condition Expert=\"ABCD\" Minutes=\"20\" Blocked=\"1\"/>");
}

} // namespace
