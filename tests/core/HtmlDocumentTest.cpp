/*
 * Checks the way from a page or an XML body to the pane that shows it. Placeholders for folders
 * are replaced by URL paths, a page may come from a stream, and XML is first run through a style
 * sheet, with the placeholders expanded afterwards. RecordingPane stands in for the real pane and
 * keeps what it is given, so a test can also prove that nothing was written.
 */
#include "core/HtmlDocument.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// Keeps every document in order of arrival, so a second or an unwanted write shows up as an extra
// element.
class RecordingPane : public HtmlPane {
public:
    void WriteDocument(const std::string& html) override { written.push_back(html); }
    std::vector<std::string> written;
};

// The values are untidy on purpose of the checks: outer blanks, doubled separators and backslashes
// all have to vanish from the URL paths. The first value feeds {template}, the third {images} and
// the fourth {kadrum}.
const HtmlFolders kFolders{W(" /opt/kadrum/Design/Синий// "), "/opt/kadrum/Design/Default/", "C:\\Kadrum\\Images\\",
                           "/opt/kadrum/"};

TEST(HtmlDocumentTest, PlaceholdersBecomeUrlPathsOfTheirFolders) {
    // With empty folders the known placeholders vanish, while an unknown one such as {other} stays
    // as it is.
    const HtmlFolders empty{};
    struct Case {
        std::string html;
        HtmlFolders folders;
        std::string expected;
    };
    const Case cases[] = {
        {"<img src=\"file://{template}/a.png\"><img src=\"{images}/b.png\"><a href=\"{kadrum}/Help\">{template}</a>",
         kFolders,
         W("<img src=\"file:///opt/kadrum/Design/Синий/a.png\"><img src=\"C:/Kadrum/Images/b.png\">"
           "<a href=\"/opt/kadrum/Help\">/opt/kadrum/Design/Синий</a>")},
        {"{template}|{images}|{kadrum}|{other}", empty, "|||{other}"},
        {"no placeholders", kFolders, "no placeholders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(ExpandHtmlPlaceholders(c.html, c.folders), c.expected);
        RecordingPane pane;
        WriteHtmlDocument(pane, c.html, c.folders);
        // Exactly one write is expected, holding the same text as the plain expansion.
        EXPECT_EQ(pane.written, std::vector<std::string>{c.expected});
    }
}

TEST(HtmlDocumentTest, ShowHtmlFileReadsTheWholeFileFromItsStart) {
    std::istringstream file(W("<p>Привет</p>\n<img src=\"{images}x.gif\">"));
    // Moves the read position into the text; the expected page still begins at the first byte, so
    // ShowHtmlFile must rewind.
    file.seekg(5);
    RecordingPane pane;
    ShowHtmlFile(pane, file, kFolders);
    // The expanded folder ends without a separator, so {images}x.gif becomes Imagesx.gif: a page
    // has to write the slash itself.
    EXPECT_EQ(pane.written, std::vector<std::string>{W("<p>Привет</p>\n<img src=\"C:/Kadrum/Imagesx.gif\">")});

    // The file can't be opened, and the pane must then keep what it shows instead of receiving an
    // empty page.
    std::ifstream missing("/nonexistent/kadrum/versions.htm");
    RecordingPane untouched;
    ShowHtmlFile(untouched, missing, kFolders);
    EXPECT_TRUE(untouched.written.empty());
}

// Braces in an attribute are evaluated by XSLT, so {{template}} is doubled to come out as
// {template}. In element text {images} is literal and needs no doubling.
const std::string kPairsSheet =
    "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n"
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "<xsl:output method=\"html\"/>\n"
    "<xsl:template match=\"/Data\"><html><body><img src=\"{{template}}/logo.png\"/><p>{images}</p><table>"
    "<xsl:for-each select=\"Pairs/Pair\"><tr><td><xsl:value-of select=\"@Name\"/></td>"
    "<td><xsl:value-of select=\"format-number(., '#,##0.0')\"/></td></tr></xsl:for-each>"
    "</table></body></html></xsl:template>\n</xsl:stylesheet>\n";

TEST(HtmlDocumentTest, TransformsXmlIntoThePane) {
    const std::string body =
        W("<Data>\r\n  <Pairs Title=\"Список\">\r\n    <Pair Name=\"Фильмов\">12345.67</Pair>\r\n  </Pairs>\r\n</Data>");
    // The number format groups thousands and keeps one decimal, so 12345.67 becomes 12,345.7.
    const std::string expectedRow = W("<tr>\n<td>Фильмов</td>\n<td>12,345.7</td>\n</tr>");

    const std::optional<std::string> html = TransformXmlToString(body, kPairsSheet);
    // An assertion, not an expectation, because the lines below dereference the result.
    ASSERT_TRUE(html.has_value());
    EXPECT_NE(html->find(expectedRow), std::string::npos) << kd::test::U(*html);
    // Placeholders survive the transformation, in addresses as well.
    EXPECT_NE(html->find("src=\"{template}/logo.png\""), std::string::npos) << *html;
    EXPECT_NE(html->find("<p>{images}</p>"), std::string::npos) << *html;

    RecordingPane pane;
    TransformXml(pane, body, kPairsSheet, kFolders);
    ASSERT_EQ(pane.written.size(), 1u);
    // The folder is inserted after the transformation, so its Cyrillic letters arrive unescaped
    // even inside an address.
    EXPECT_NE(pane.written[0].find(W("src=\"/opt/kadrum/Design/Синий/logo.png\"")), std::string::npos);
    EXPECT_NE(pane.written[0].find("<p>C:/Kadrum/Images</p>"), std::string::npos);
    EXPECT_NE(pane.written[0].find(expectedRow), std::string::npos);
}

TEST(HtmlDocumentTest, TransformOutputLosesCarriageReturnsAndTheUtf16MetaLine) {
    const std::string sheet =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
        "<xsl:text>a&#13;&#13;&#10;&#13;&#10;b\n"
        "&lt;META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\"&gt;\n"
        "c</xsl:text></xsl:template></xsl:stylesheet>";
    // The sheet emits a, CR CR LF, CR LF, b. Without the carriage returns two line feeds remain
    // between a and b. The META line goes together with its own line feed, so b and c end up on
    // neighbouring lines.
    EXPECT_EQ(TransformXmlToString("<Data/>", sheet), "a\n\nb\nc");
}

TEST(HtmlDocumentTest, FailedTransformsLeaveThePaneAlone) {
    // In order: a body that is not well formed, a sheet that is not well formed, and a sheet that
    // is XML but no style sheet.
    const std::pair<std::string, std::string> cases[] = {
        {"<Data>", kPairsSheet},
        {"<Data/>", "<xsl:stylesheet"},
        {"<Data/>", "<not-a-sheet/>"},
        // The body follows a declaration of its own, so it may not bring one.
        {"<?xml version=\"1.0\"?><Data/>", kPairsSheet},
    };
    for (const auto& [body, sheet] : cases) {
        SCOPED_TRACE(body + sheet);
        EXPECT_EQ(TransformXmlToString(body, sheet), std::nullopt);
        RecordingPane pane;
        TransformXml(pane, body, sheet, kFolders);
        // No write at all, not even an empty document, so the pane's earlier content survives a
        // failure.
        EXPECT_TRUE(pane.written.empty());
    }
}

} // namespace
