// The text step of the recognition: HTML removal, code-page detection and
// conversion, on one text re-encoded in every code page.
#include "loading/IncomingText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/text/Cp1251.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::ReadText;
using kd::test::W;

// Every Russian letter, and the words the detection looks for.
constexpr const char* kText =
    "KADRUM PROGRAM BLOCKS\n\n13.03\t101\tMSK\tПервый\n"
    "\t10:00\tНовый художественный фильм: съешь же ещё этих мягких французских булок, да выпей чаю\n"
    "\t12:00\tЁЖИК В ТУМАНЕ И ЧТО ЭТО ТАКОЕ. Широкая электрификация южных губерний даст мощный толчок\n"
    "\t\tКрасивая история и что было дальше\n";

// The pages Encode can produce. Windows-1251 comes from W, and UTF-8 is the source text itself.
enum class Page { Dos866, Koi8R, Iso8859_5 };

// The text in a Cyrillic page, encoded from the code points so that it does
// not lean on the tables under test.
std::string Encode(std::string_view utf8, Page page)
{
    // KOI8-R orders its letters by Latin sound, not by alphabet. A letter's position here is its
    // distance from 0xC0 for small and 0xE0 for capital letters: "а" is at position 1, so it
    // becomes 0xC1 and "А" 0xE1.
    static const std::u32string kKoiOrder = U"юабцдефгхийклмнопярстужвьызшэщчъ";
    std::string out;
    // Going through Windows-1251 gives one byte per character and so one code point per step. The
    // text may hold just ASCII and Russian letters; other characters would get a meaningless
    // letter index.
    for (const char c : kd::Utf8ToCp1251(utf8)) {
        const char32_t code = kd::Cp1251ToUnicode(static_cast<unsigned char>(c));
        if (code < 0x80) {
            out += static_cast<char>(code);
            continue;
        }
        // Ё and ё lie outside the run А..я in Unicode and in the three pages, so they have bytes
        // of their own and must not reach the index arithmetic.
        const bool yo = code == U'Ё' || code == U'ё';
        const bool upper = code == U'Ё' || (code >= U'А' && code <= U'Я');
        // Capitals and small letters are 32 code points apart, so the remainder is the same for
        // both: "р" is 48 after "А", which gives index 16.
        const unsigned index = yo ? 0 : (code - U'А') % 32; // letter index in А..Я
        unsigned byte = 0;
        switch (page) {
        case Page::Dos866:
            // CP866 splits its small letters: "а" to "п" start at 0xA0 and "р" to "я" at 0xE0.
            // Index 15 gives 0xAF and index 16 gives 0xE0; without the second range "р" would land
            // among the box-drawing characters.
            byte = yo ? (upper ? 0xF0 : 0xF1) : upper ? 0x80 + index : index < 16 ? 0xA0 + index : 0xE0 + index - 16;
            break;
        case Page::Iso8859_5:
            byte = yo ? (upper ? 0xA1 : 0xF1) : (upper ? 0xB0 : 0xD0) + index;
            break;
        case Page::Koi8R: {
            // The order string has small letters only, so a capital is lowered before the search.
            // For Ё and ё the search is not evaluated.
            const char32_t lower = upper ? code + 32 : code;
            byte = yo ? (upper ? 0xB3 : 0xA3) : (upper ? 0xE0 : 0xC0) + static_cast<unsigned>(kKoiOrder.find(lower));
            break;
        }
        }
        out += static_cast<char>(byte);
    }
    return out;
}

class IncomingTextTest : public testing::Test {
protected:
    // The page detected, and the converted text.
    std::pair<IncomingCodePage, std::string> Convert(const std::string& bytes)
    {
        const auto source = folder.Write("source.txt", bytes);
        const IncomingCodePage page = DetectCodePage(source);
        const auto converted = folder.Path() / "converted.txt";
        // Several cases share one folder. Removing the last result keeps it from passing for the
        // output of a conversion that wrote nothing.
        std::filesystem::remove(converted);
        if (!ConvertCodePage(source, converted, page))
            return {page, "(not converted)"};
        return {page, ReadText(converted)};
    }

    kd::test::TempFolder folder;
};

} // namespace

TEST_F(IncomingTextTest, DetectsAndConvertsOneTextInEveryCodePage)
{
    // The one expected result for every page: whatever the source encoding, the converted text is
    // Windows-1251.
    const std::string windows = W(kText);
    struct Case {
        const char* what;
        std::string bytes;
        IncomingCodePage page;
    };
    const Case cases[] = {
        {"Windows-1251", windows, IncomingCodePage::Windows1251},
        {"CP866", Encode(kText, Page::Dos866), IncomingCodePage::Dos866},
        {"KOI8-R", Encode(kText, Page::Koi8R), IncomingCodePage::Koi8R},
        {"ISO-8859-5", Encode(kText, Page::Iso8859_5), IncomingCodePage::Iso8859_5},
        {"UTF-8", kText, IncomingCodePage::Utf8},
        {"UTF-8 with the declaration", std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + kText,
         IncomingCodePage::Utf8},
        {"UTF-8 with a byte order mark", std::string("\xEF\xBB\xBF") + kText, IncomingCodePage::Utf8},
    };
    for (const Case& c : cases) {
        const auto [page, text] = Convert(c.bytes);
        EXPECT_EQ(static_cast<int>(page), static_cast<int>(c.page)) << c.what;
        // A byte order mark is dropped by the conversion, but an XML declaration is text and
        // stays, still saying UTF-8 over what are now Windows-1251 bytes.
        const std::string expected =
            c.page == IncomingCodePage::Utf8 && c.bytes[0] == '<'
                ? W(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + kText)
                : windows;
        EXPECT_EQ(kd::test::U(text), kd::test::U(expected)) << c.what;
    }
}

TEST_F(IncomingTextTest, PlainAndUnrecognisableTexts)
{
    struct Case {
        const char* what;
        std::string bytes;
        IncomingCodePage page;
        std::string converted;
    };
    // A file shorter than the XML declaration is matched against as much of it as the file holds,
    // which is why an empty one passes too. Line ends differ by path: the ASCII copy keeps CR LF,
    // the KOI8-R conversion leaves LF.
    const Case cases[] = {
        {"ASCII is copied as it is", "KADRUM PROGRAM BLOCKS\r\n\r\n", IncomingCodePage::Ascii,
         "KADRUM PROGRAM BLOCKS\r\n\r\n"},
        {"an empty file counts as declared UTF-8", "", IncomingCodePage::Utf8, ""},
        {"so does the declaration's beginning", "<?xml ver", IncomingCodePage::Utf8, "<?xml ver"},
        {"no pattern in any page", W("ЪЪЪ ЬЬЬ ЫЫЫ"), IncomingCodePage::Unrecognised, "(not converted)"},
        {"the line ends of a converted page are line feeds", Encode("строка и что\r\nещё\r\n", Page::Koi8R),
         IncomingCodePage::Koi8R, W("строка и что\nещё\n")},
    };
    for (const Case& c : cases) {
        const auto [page, text] = Convert(c.bytes);
        EXPECT_EQ(static_cast<int>(page), static_cast<int>(c.page)) << c.what;
        EXPECT_EQ(text, c.converted) << c.what;
    }
}

TEST_F(IncomingTextTest, UTF8CutByTheSampleIsStillUTF8)
{
    // The 32 KB sample ends inside a two-byte letter.
    std::string bytes(0x8000 - 1, 'a');
    // The 32767 letters before it put the first byte of "Ж" at the last place of the sample and
    // its second byte just outside.
    bytes += "Жизнь";
    EXPECT_EQ(Convert(bytes).first, IncomingCodePage::Utf8);
    // Cut elsewhere, a broken sequence is no UTF-8.
    std::string broken(100, 'a');
    // Here the lead byte is at offset 100, well inside the sample, and the "a" after it is no
    // continuation byte, so the cut cannot excuse it.
    broken += "\xD0";
    broken += std::string(0x8000, 'a');
    EXPECT_NE(Convert(broken).first, IncomingCodePage::Utf8);
}

TEST_F(IncomingTextTest, PreparesTheTextOfAPage)
{
    // The length 22 is given because the text begins with a zero byte, at which a plain C string
    // would end. What follows the zero must not reach the prepared text.
    const std::string page = W("<!DOCTYPE html>\r\n<html><body><p>Первая строка</p>\r\n<p>Вторая &amp; последняя</p>"
                               "</body></html>") +
                             std::string("\0<p>after the zero</p>", 22);
    const auto source = folder.Write("page.htm", page);
    const auto prepared = folder.Path() / "prepared.txt";
    ASSERT_TRUE(PrepareText(source, prepared));
    const std::string text = kd::test::U(ReadText(prepared));
    EXPECT_NE(text.find("Первая строка\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Вторая & последняя"), std::string::npos) << text;
    EXPECT_EQ(text.find('<'), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;
    EXPECT_EQ(text.find("zero"), std::string::npos) << text;
    // A source that cannot be opened is reported by the return value.
    EXPECT_FALSE(PrepareText(folder.Path() / "missing.htm", prepared));
}
