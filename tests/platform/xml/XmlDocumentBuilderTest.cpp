#include "platform/xml/XmlDocumentBuilder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/xml/XmlDump.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::Dump;
using test::W;

// The text given in pieces of `step` bytes, which the parser takes as they
// come.
bool Build(const std::string& text, std::size_t step, XmlDocument& document, std::string& error) {
    XmlDocumentBuilder builder(step);
    for (std::size_t at = 0; at < text.size(); at += step)
        builder.Append(std::string_view(text).substr(at, step));
    const bool built = builder.Finish(document);
    error = builder.Error();
    return built;
}

TEST(XmlDocumentBuilderTest, MakesTheTreeLoadingTheWholeTextMakes) {
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n";
    const std::vector<std::string> texts = {
        declaration + W("<Export Mode=\"2\">\n  <Topic Day=\"Пн\">\n    <Title>Новости \x98 Ё</Title>\n"
                        "    <Plot>  строка\n      вторая  </Plot>\n    <Empty/>\n    <Blank>   </Blank>\n"
                        "  </Topic>\n  <Topic>\n    <Title>&quot;А&quot; &amp; &#1025;</Title>\n  </Topic>\n</Export>"),
        // Blank text is kept below xml:space="preserve", on the root or on
        // a child, and a child may take it back.
        "<Root xml:space=\"preserve\">\n  <A>  </A>\n  <B xml:space=\"default\">\n    <C> </C>\n  </B>\n</Root>\n",
        "<Root>\n  <A xml:space=\"preserve\">\n    <B>  </B>\n  </A>\n  <C>\n  </C>\n</Root>",
        // Comments, instructions and sections stay where they are.
        "<Root>\n  <!-- a -->\n  <?pi x?>\n  <A><![CDATA[ <x> ]]></A>\n  <B><![CDATA[  ]]></B>\n  text\n</Root>",
        "<Root/>",
        // Text that starts with white space and goes on after a reference,
        // a long run or a piece's end; white space alone around markup.
        "<Root><A>  &amp;x</A><B>" + std::string(700, ' ') + "x</B><C>&#13;\t&#10;</C><D>  <!-- c -->  x</D>"
        "<E> <![CDATA[y]]> </E><F> <?p q?> </F><G>x  </G></Root>",
        "<Root xml:space=\"preserve\"><A xml:space=\"other\"> </A><B> <C xml:space=\"preserve\"> </C> </B></Root>",
        // A zero byte ends the text.
        std::string("<Root><A/></Root>\0\0<B>", 22),
        // Line ends in sections, long ones too, and sections side by side.
        "<Root><A><![CDATA[a\r\nb\rc\r]]><![CDATA[\nd]]></A><B><![CDATA[" + std::string(350, 'x') + "\r\n" +
            std::string(300, 'y') + "\r]]>\r\n<![CDATA[\n" + std::string(310, 'z') + "\r\r\n]]></B></Root>",
    };
    for (const std::string& text : texts) {
        XmlDocument whole;
        ASSERT_TRUE(whole.LoadText(text)) << whole.Error();
        for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}, text.size()}) {
            SCOPED_TRACE(text.substr(0, 60) + " in pieces of " + std::to_string(step));
            XmlDocument built;
            std::string error;
            ASSERT_TRUE(Build(text, step, built, error)) << error;
            EXPECT_EQ(Dump(built), Dump(whole));
        }
    }
}

TEST(XmlDocumentBuilderTest, RefusesWhatLoadingRefuses) {
    const char* const texts[] = {
        "",
        "<Root>",
        "<Root></Other>",
        "<Root/><Second/>",
        "<Root><p:A/></Root>",
        "<!DOCTYPE Root [<!ENTITY e \"x\">]><Root>&e;</Root>",
        "<!DOCTYPE Root [<!ENTITY e \"x\">]><Root/>",
        "<Root>\n  <A>text</A>\n  <B>&unknown;</B>\n</Root>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        XmlDocument whole;
        EXPECT_FALSE(whole.LoadText(text));
        for (const std::size_t step : {std::size_t{1}, std::size_t{5}, std::size_t{1000}}) {
            XmlDocument built;
            std::string error;
            EXPECT_FALSE(Build(text, step, built, error));
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(built.IsLoaded());
        }
    }
}

// A text of many of the pieces the builder hands on.
std::string LargeText(std::size_t topics, const std::string& broken = {}) {
    std::string text = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<Export>\n";
    for (std::size_t i = 0; i < topics; ++i) {
        text += W("  <Topic N=\"") + std::to_string(i) + W("\">\n    <Title>Передача ") + std::to_string(i) +
                W(" &amp; Ё</Title>\n    <Empty>  </Empty>\n  </Topic>\n");
        if (i == topics / 2)
            text += broken;
    }
    return text + "</Export>";
}

TEST(XmlDocumentBuilderTest, ALargeTextMakesTheSameTreeInWhateverPiecesItComes) {
    const std::string text = LargeText(20000);
    ASSERT_GT(text.size(), 1000000u);
    XmlDocument whole;
    ASSERT_TRUE(whole.LoadText(text));
    for (const std::size_t step : {std::size_t{997}, std::size_t{70000}, text.size()}) {
        SCOPED_TRACE(step);
        XmlDocument built;
        std::string error;
        ASSERT_TRUE(Build(text, step, built, error)) << error;
        EXPECT_TRUE(Dump(built) == Dump(whole));
    }
}

TEST(XmlDocumentBuilderTest, AnErrorDeepInALargeTextIsReportedAndABuilderMayBeLeftUnfinished) {
    const std::string text = LargeText(20000, "<Unclosed>");
    XmlDocument built;
    std::string error;
    EXPECT_FALSE(Build(text, 4096, built, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(built.IsLoaded());

    // Given up half way: the builder frees what it made.
    XmlDocumentBuilder abandoned;
    abandoned.Append(std::string_view(text).substr(0, text.size() / 3));
}

} // namespace
} // namespace kd
