/*
 * Feeds sheets and inputs as text through TransformXmlText and checks the bytes or the error that
 * come back. The tests cover the output methods and their encoding, sheets that try to write
 * files, files a sheet pulls in, and failures, which must be reported in the result and not on
 * stderr. The last test loads one sheet from a file and shares it between threads, each with its
 * own input document.
 */
#include "platform/xml/XslStyleSheet.h"

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"
#include "platform/xml/TransformXmlText.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::W;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n";

// The sheet is a single template for the document root; output lands outside it, where XSLT wants
// xsl:output, and namespaces needs a leading blank.
std::string Sheet(const std::string& output, const std::string& body, const std::string& namespaces = "") {
    return kDeclaration +
           "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"" + namespaces +
           ">\n" + output + "\n<xsl:template match=\"/\">" + body + "</xsl:template>\n</xsl:stylesheet>\n";
}

// The prices add up to 1227.5, which the thread test relies on. The reference in the second item
// is a character Windows-1251 lacks, so each output method has to find a way to write it.
const std::string kProgramme =
    kDeclaration + W("<Data>\n  <Item Price=\"1234.5\" Share=\"0.25\">Фильм «Ёж» ") + "\x98" +
    W("</Item>\n  <Item Price=\"-7\">Второй&#252;</Item>\n</Data>\n");

// Reports the transform's error but lets the test go on: a failed result turns into an empty
// string, and the caller's comparison runs on that.
std::string Output(const XslResult& result) {
    EXPECT_TRUE(result.text.has_value()) << result.error;
    return result.text.value_or("");
}

TEST(XslStyleSheetTest, HtmlOutputIsWindows1251WithNumbersInXPathForm) {
    const std::string xsl = Sheet(
        "<xsl:output method=\"html\" encoding=\"UTF-8\"/>",
        W("<html><head><title>Т</title></head><body><xsl:for-each select=\"Data/Item\">"
          "<p><xsl:value-of select=\".\"/>: <xsl:value-of select=\"format-number(@Price, '#,##0.00')\"/>"
          "<xsl:text> </xsl:text><xsl:value-of select=\"@Price div 2\"/></p></xsl:for-each>"
          "<i><xsl:value-of select=\"format-number(Data/Item/@Share, '0%')\"/></i></body></html>"));
    const std::string html = Output(TransformXmlText(kProgramme, xsl));

    // 1234.5 comes out as 1,234.50 through the pattern and as 617.25 when halved, with a point for
    // decimals and no padding.
    EXPECT_NE(html.find(W("<p>Фильм «Ёж» ") + "\x98" + ": 1,234.50 617.25</p>"), std::string::npos) << html;
    // A character outside the code page becomes a reference.
    EXPECT_NE(html.find(W("<p>Второй&#252;: -7.00 -3.5</p>")), std::string::npos) << html;
    // The percent sign in the pattern multiplies by 100, so 0.25 reads 25%.
    EXPECT_NE(html.find("<i>25%</i>"), std::string::npos) << html;
    // The meta element tells the truth about the bytes, whatever the sheet asked for.
    EXPECT_NE(html.find("charset=Windows-1251"), std::string::npos) << html;
    EXPECT_EQ(html.find("UTF-8"), std::string::npos) << html;
}

TEST(XslStyleSheetTest, OutputMethods) {
    struct Case {
        const char* name;
        std::string output;
        std::string body;
        std::string expected;
    };
    // In XSLT 1.0 value-of takes the first node of a set, so Data/Item gives the first item alone.
    // The count in the last case is 2 for the two items; with the three blank texts around them it
    // would be 5.
    const Case cases[] = {
        {"xml declares Windows-1251", "<xsl:output method=\"xml\" encoding=\"UTF-8\"/>",
         W("<Т><xsl:value-of select=\"Data/Item\"/></Т>"),
         "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n" + W("<Т>Фильм «Ёж» ") + "\x98" + W("</Т>\n")},
        {"xml without declaration", "<xsl:output method=\"xml\" omit-xml-declaration=\"yes\"/>", "<a/>",
         "<a/>\n"},
        {"text is plain, '?' for what the code page lacks", "<xsl:output method=\"text\"/>",
         "<xsl:value-of select=\"Data/Item[2]\"/>|<xsl:text>&#13;&#10;</xsl:text>", W("Второй?|\r\n")},
        {"html when the result is html", "", "<HTML><br/></HTML>", "<HTML><br></HTML>\n"},
        // The input has lost its white-space-only text, as the processor's does.
        {"input without blank text", "<xsl:output method=\"text\"/>",
         "<xsl:value-of select=\"count(Data/node())\"/>", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Output(TransformXmlText(kProgramme, Sheet(c.output, c.body))), c.expected);
    }
}

TEST(XslStyleSheetTest, RefusesEveryWrite) {
    test::TempFolder folder;
    const std::string target = (folder.Path() / "out.txt").string();
    // The folder "dir" doesn't exist, so this path shows whether a refused write still creates
    // folders on its way.
    const std::string nested = (folder.Path() / "dir" / "out.txt").string();
    struct Case {
        const char* name;
        std::string namespaces;
        std::string body;
    };
    // The exsl and saxon prefixes must be listed as extension prefixes, or the processor would
    // copy those elements to the result as plain markup and the case would try no write. The
    // xsl:document element is in the XSLT namespace and needs no such listing.
    const Case cases[] = {
        {"xsl:document", "", "<xsl:document href=\"" + target + "\" method=\"text\">x</xsl:document>"},
        {"xsl:document in a new folder", "", "<xsl:document href=\"" + nested + "\">x</xsl:document>"},
        {"exsl:document",
         " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"",
         "<exsl:document href=\"" + target + "\" method=\"text\">x</exsl:document>"},
        {"saxon:output",
         " xmlns:saxon=\"http://icl.com/saxon\" extension-element-prefixes=\"saxon\"",
         "<saxon:output href=\"" + target + "\" method=\"text\">x</saxon:output>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // libxml2 and libxslt print their errors to stderr by default; here the reason has to
        // arrive in the result and nowhere else.
        testing::internal::CaptureStderr();
        const XslResult result = TransformXmlText("<a/>", Sheet("", c.body, c.namespaces));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(result.text.has_value());
        EXPECT_FALSE(result.error.empty());
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "dir"));
    }
}

// Files a sheet pulls in are read, but not one that declares an entity, be
// it an outside file or text that grows without bound.
TEST(XslStyleSheetTest, LocalFilesAreReadUnlessTheyDeclareEntities) {
    test::TempFolder folder;
    // An expanded external entity would bring this word into the output, where the comparison
    // below would show it.
    const std::string secret = folder.Write("secret.txt", "SECRET").string();
    const std::string plain = folder.Write("plain.xml", "<o>seen</o>").string();
    const std::string other = folder.Write(
        "other.xml", "<!DOCTYPE o [<!ENTITY e SYSTEM \"" + secret + "\">]><o>other &e;</o>").string();
    const std::string internal = folder.Write(
        "internal.xml", "<!DOCTYPE o [<!ENTITY e \"inner\">]><o>internal &e;</o>").string();
    const std::string stylesheet = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";
    const std::string included =
        folder.Write("included.xsl", stylesheet + "<xsl:template name=\"t\">included</xsl:template></xsl:stylesheet>")
            .string();
    const std::string xsl = kDeclaration + stylesheet + "<xsl:include href=\"" + included +
                            "\"/><xsl:output method=\"text\"/><xsl:template match=\"/\">"
                            "<xsl:value-of select=\"document('" + plain + "')/o\"/>|"
                            "<xsl:value-of select=\"document('" + other + "')/o\"/>|"
                            "<xsl:value-of select=\"document('" + internal + "')/o\"/>|"
                            "<xsl:call-template name=\"t\"/></xsl:template></xsl:stylesheet>";
    testing::internal::CaptureStderr();
    const std::string text = Output(TransformXmlText("<a/>", xsl));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The two empty fields lack even the words before the entity, "other" and "internal": the
    // whole document is refused, not just its reference. The transform itself still succeeds, and
    // the include works.
    EXPECT_EQ(text, "seen|||included");

    // Unlike a document() call, which yields nothing and lets the transform go on, an include that
    // declares an entity fails the whole sheet.
    const std::string declaring = folder.Write(
        "declaring.xsl", "<!DOCTYPE xsl:stylesheet [<!ENTITY e \"inner\">]>" + stylesheet +
                             "<xsl:template name=\"t\">&e;</xsl:template></xsl:stylesheet>").string();
    testing::internal::CaptureStderr();
    const XslResult refused = TransformXmlText(
        "<a/>", kDeclaration + stylesheet + "<xsl:include href=\"" + declaring + "\"/></xsl:stylesheet>");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(refused.text.has_value());
    EXPECT_FALSE(refused.error.empty());
}

TEST(XslStyleSheetTest, FailuresComeBackAsText) {
    struct Case {
        const char* name;
        std::string xml;
        std::string xsl;
    };
    // The faults lie in the sheet's markup, its root element, an XPath, the run itself and, in the
    // last case, the input under a good sheet.
    const Case cases[] = {
        {"malformed sheet", "<a/>", "<xsl:stylesheet"},
        {"not a sheet", "<a/>", "<a/>"},
        {"bad XPath in the sheet", "<a/>", Sheet("", "<xsl:value-of select=\"a[\"/>")},
        {"terminating message", "<a/>", Sheet("", "<xsl:message terminate=\"yes\">stop</xsl:message>")},
        {"unknown function", "<a/>", Sheet("", "<xsl:value-of select=\"nothing()\"/>")},
        {"malformed input", "<a>", Sheet("", "<b/>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This also covers the text of the terminating message, which libxslt would send to stderr
        // by default.
        testing::internal::CaptureStderr();
        const XslResult result = TransformXmlText(c.xml, c.xsl);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(result.text.has_value());
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(XslStyleSheetTest, CompiledSheetServesManyThreads) {
    test::TempFolder folder;
    XslStyleSheet sheet;
    ASSERT_TRUE(sheet.LoadFile(folder.Write(
        "sheet.xsl", Sheet("<xsl:output method=\"text\"/>",
                           "<xsl:value-of select=\"format-number(sum(Data/Item/@Price), '0.0')\"/>"))))
        << sheet.Error();
    std::vector<std::thread> threads;
    // One slot per thread, so the counts need no lock. The index is captured by value, because the
    // loop changes it while earlier threads run.
    std::vector<int> good(8, 0);
    for (std::size_t t = 0; t < good.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 30; ++i) {
                XmlDocument input;
                // A failed transform has no text, and an empty optional is unequal to the string,
                // so it simply isn't counted.
                if (input.LoadText(kProgramme) && sheet.Transform(input).text == "1227.5")
                    ++good[t];
            }
        });
    }
    // The counts may be read only after the joins, which make the threads' writes visible here;
    // destroying a thread not yet joined would end the program.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(good, std::vector<int>(8, 30));
}

} // namespace
} // namespace kd
