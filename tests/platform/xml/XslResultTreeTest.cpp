/*
 * Runs small stylesheets over one fixed input and compares the ways of getting at the result:
 * bytes handed to a callback in pieces, the whole text, and the tree taken over as a document. A
 * fixture loads sheet and input and applies the one to the other, and most tests work on the
 * result it holds. A separate run through Transform is the reference for the text, and a reload of
 * the result's own text is the reference for the taken document.
 */
#include "platform/xml/XslResultTree.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/xml/XslStyleSheet.h"
#include "tests/platform/xml/XmlDump.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::Dump;
using test::W;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n";

// Wraps the body in a template for the document root, with the output element beside it at the top
// level. The namespaces go into the start tag as written, so that string must begin with a blank.
std::string Sheet(const std::string& output, const std::string& body, const std::string& namespaces = "") {
    return kDeclaration + "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"" +
           namespaces + ">\n" + output + "\n<xsl:template match=\"/\">" + body +
           "</xsl:template>\n</xsl:stylesheet>\n";
}

// Texts with blanks, line breaks, carriage returns, quotes and characters
// the code page lacks.
const std::string kInput = kDeclaration + W("<Data>\n  <Item Note=\"a&#10;b&#9;c&#13;&quot;\">  Ёж ") + "\x98" +
                           W(" &#x4E2D; &lt;x&gt;&#13;\n</Item>\n  <Item Note=\"\">   </Item>\n  <Item/>\n</Data>\n");

// Members are destroyed in reverse order, so the result goes before the input and the sheet it was
// made from.
struct Transformed {
    XslStyleSheet sheet;
    XmlDocument input;
    std::optional<XslResultTree> result;

    // Failures here don't end the test, as gtest has no fatal assertions in constructors; the
    // loops below therefore assert the result before they use it.
    explicit Transformed(const std::string& xsl) {
        EXPECT_TRUE(sheet.LoadText(xsl)) << sheet.Error();
        EXPECT_TRUE(input.LoadText(kInput)) << input.Error();
        std::string error;
        result = sheet.Apply(input, error);
        EXPECT_TRUE(result) << error;
    }
};


TEST(XslResultTreeTest, WritesInPiecesWhatTheWholeTextHolds) {
    const std::string each = "<xsl:for-each select=\"Data/Item\"><p n=\"{@Note}\"><xsl:value-of select=\".\"/></p>"
                             "</xsl:for-each>";
    const std::string sheets[] = {
        Sheet("<xsl:output method=\"xml\"/>", "<r>" + each + "</r>"),
        Sheet("<xsl:output method=\"html\"/>", "<html><body>" + each + "</body></html>"),
        Sheet("<xsl:output method=\"text\"/>", "<xsl:for-each select=\"Data/Item\"><xsl:value-of select=\".\"/>"
                                               "<xsl:value-of select=\"@Note\"/>|</xsl:for-each>"),
    };
    for (const std::string& xsl : sheets) {
        Transformed run(xsl);
        ASSERT_TRUE(run.result);
        const XslResult whole = run.sheet.Transform(run.input);
        ASSERT_TRUE(whole.text) << whole.error;
        std::string pieces;
        int calls = 0;
        EXPECT_TRUE(run.result->Write([&](std::string_view bytes) {
            pieces.append(bytes);
            ++calls;
            return true;
        }));
        EXPECT_EQ(pieces, *whole.text);
        EXPECT_EQ(run.result->Text(), *whole.text);
        EXPECT_GE(calls, 1);
        // A callback that returns false makes Write fail, here on a tree already written once and
        // turned to text.
        EXPECT_FALSE(run.result->Write([](std::string_view) { return false; }));
    }
    // Text output holds the code page's bytes; a character it lacks is '?'.
    Transformed text(sheets[2]);
    // The first item gives its text, then its note. The second has lost its blank text and the
    // third is empty, so they add just their '|', which makes three with the first.
    EXPECT_EQ(text.result->Text(), W("  Ёж ") + "\x98" + W(" ? <x>\r\na\nb\tc\r\"|||"));
}

TEST(XslResultTreeTest, TextOfALargeOutputComesInPiecesCutBetweenCharacters) {
    std::string items;
    for (int i = 0; i < 3000; ++i)
        items += W("<i>Ёжик в тумане ") + std::to_string(i) + "</i>";
    XslStyleSheet sheet;
    // The value of "/" joins the text of the 3000 items into one text node. libxml2 holds it in
    // UTF-8, two bytes to a Cyrillic letter, so a piece converted with half a letter at its edge
    // would not match the expected text.
    ASSERT_TRUE(sheet.LoadText(Sheet("<xsl:output method=\"text\"/>", "<xsl:value-of select=\"/\"/>")));
    XmlDocument input;
    ASSERT_TRUE(input.LoadText("<d>" + items + "</d>"));
    std::string error;
    const std::optional<XslResultTree> result = sheet.Apply(input, error);
    ASSERT_TRUE(result) << error;
    std::string expected;
    for (int i = 0; i < 3000; ++i)
        expected += W("Ёжик в тумане ") + std::to_string(i);
    int calls = 0;
    std::string pieces;
    ASSERT_TRUE(result->Write([&](std::string_view bytes) {
        pieces.append(bytes);
        ++calls;
        return true;
    }));
    EXPECT_EQ(pieces, expected);
    // The output is 52890 bytes: 3000 times the 14 characters of the phrase, and 10890 digits.
    EXPECT_GT(calls, 2);
}

TEST(XslResultTreeTest, TakesAPlainResultAsTheDocumentItsTextWouldLoadAs) {
    const std::string plain[] = {
        // Blanks, adjacent texts, empty values, escaped characters.
        Sheet("<xsl:output method=\"xml\"/>",
              "<r><xsl:for-each select=\"Data/Item\"><e n=\"{@Note}\"><xsl:value-of select=\".\"/></e>"
              "<t><xsl:text> </xsl:text><xsl:value-of select=\".\"/><xsl:text> </xsl:text></t>"
              "<b><xsl:text>  </xsl:text></b><v><xsl:value-of select=\"@Missing\"/></v></xsl:for-each></r>"),
        Sheet("", "<xsl:text>\n</xsl:text><r a=\"1\"><xsl:value-of select=\"count(//Item)\"/></r><xsl:text> </xsl:text>"),
        Sheet("<xsl:output method=\"xml\" omit-xml-declaration=\"yes\"/>",
              W("<Программа><xsl:copy-of select=\"Data/Item[1]\"/></Программа>")),
    };
    for (const std::string& xsl : plain) {
        SCOPED_TRACE(xsl);
        Transformed run(xsl);
        ASSERT_TRUE(run.result);
        XmlDocument loaded;
        // The reference is loaded before TakeAsDocument gets hold of the tree, so it can't depend
        // on what taking leaves behind.
        ASSERT_TRUE(loaded.LoadText(*run.result->Text())) << loaded.Error();
        XmlDocument taken;
        ASSERT_TRUE(run.result->TakeAsDocument(taken));
        EXPECT_EQ(Dump(taken), Dump(loaded));
    }
}

TEST(XslResultTreeTest, LeavesOtherResultsToTheirText) {
    // Where no method is set, a root named html in no namespace makes the output html. A declared
    // prefix counts even unused, since a literal element carries the sheet's namespaces into the
    // result.
    const std::string others[] = {
        Sheet("<xsl:output method=\"html\"/>", "<r>x</r>"),
        Sheet("<xsl:output method=\"text\"/>", "<r>x</r>"),
        Sheet("", "<html><body>x</body></html>"),
        Sheet("<xsl:output method=\"xml\" indent=\"yes\"/>", "<r><a>x</a></r>"),
        Sheet("<xsl:output method=\"xml\" cdata-section-elements=\"a\"/>", "<r><a>x</a></r>"),
        Sheet("<xsl:output method=\"xml\" doctype-system=\"r.dtd\"/>", "<r/>"),
        Sheet("", "<r><xsl:comment>c</xsl:comment></r>"),
        Sheet("", "<r><xsl:processing-instruction name=\"p\">v</xsl:processing-instruction></r>"),
        Sheet("", "<r><xsl:text disable-output-escaping=\"yes\">&lt;a/&gt;</xsl:text></r>"),
        Sheet("", "<r xml:space=\"preserve\"> </r>"),
        Sheet("", "<n:r/>", " xmlns:n=\"urn:n\""),
        Sheet("", "<r/>", " xmlns:n=\"urn:n\""),
        Sheet("", "<r/><r/>"),
        Sheet("", "text<r/>"),
        Sheet("", "<xsl:text>&#13;</xsl:text><r/>"),
        Sheet("", "<xsl:comment>c</xsl:comment><r/>"),
        Sheet("", "<r><xsl:element name=\"{concat('a', '&#x4E2D;')}\"/></r>"),
        Sheet("", ""),
    };
    for (const std::string& xsl : others) {
        SCOPED_TRACE(xsl);
        Transformed run(xsl);
        ASSERT_TRUE(run.result);
        XmlDocument taken;
        // A refusal leaves the target unloaded and the result still able to give its text, so a
        // caller can fall back on that.
        EXPECT_FALSE(run.result->TakeAsDocument(taken));
        EXPECT_FALSE(taken.IsLoaded());
        EXPECT_TRUE(run.result->Text());
    }
}

} // namespace
} // namespace kd
