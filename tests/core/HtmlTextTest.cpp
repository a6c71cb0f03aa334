/*
 * Checks the text helpers around HTML: turning a page into plain text, decoding numeric character
 * references, tidying a path for use in a URL, and searching for words. Each function is run over
 * its own table, and the cases also pin odd results that a rewrite could easily change. Text is
 * given in UTF-8, converted to Windows-1251 by W where needed, and turned back by U for readable
 * messages.
 */
#include "core/HtmlText.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

// Shared by the tests that map one text to another; the name is printed when a case fails.
struct TextCase {
    const char* name;
    std::string input;
    std::string output;
};

TEST(HtmlTextTest, HtmlToText)
{
    // Reading starts at the html line and text is collected from the body on; without such a line
    // the input comes back unchanged. Line breaks in the source count as blanks outside
    // preformatted text. Named entities are replaced one kind after another with &amp; before
    // &lt;, so &amp;lt; ends up as a bracket. When the body is not closed, a last piece of one
    // character is lost: a, line feed, b gives just a.
    const TextCase cases[] = {
        {"no html line: unchanged", "<b>a</b>\n<br>b\n", "<b>a</b>\n<br>b\n"},
        {"line break in the body", "<html><body>a<br>b</body></html>", "a\nb"},
        {"upper-case tags, text case kept", "<HTML><BODY>Aa<BR>Bb</BODY></HTML>", "Aa\nBb"},
        {"lines before <html> are not read", "<body>lost<br>\n<html><body>kept</body>", "kept"},
        {"nothing before the body is collected",
         "<html>\n<head><title>Title</title>\n<style>\np { color: red }\n</style></head>\n<body>text</body>\n</html>\n",
         "text"},
        {"pieces joined by one blank", "<html><body>  <b>Hello</b>   <i>world</i>  </body>", "Hello world"},
        {"source lines joined by a blank", "<html><body>one\n  two\n</body>", "one two"},
        // A cell's blank comes first, and only trailing blanks go.
        {"table cells", "<html><body><table><tr><td>1</td><td class=x>2</td></tr><tr><td>3</td></tr></table>",
         " 1 2\n 3"},
        {"paragraphs, lists and divisions end lines",
         "<html><body><p>one</p><ul><li>two<li class=a>three</ul><div>four</div><center>five</center></body>",
         "one\ntwo\nthree\nfour\nfive"},
        {"comments over lines", "<html><body>a<!-- <br>\nhidden <p> -->b</body>", "a b"},
        {"scripts over lines", "<html><body>a<script>if (x<y) {\nalert('<p>');\n}</script>b</body>", "a b"},
        {"a tag continues on the next line", "<html><body>a<br\n>b</body>", "a\nb"},
        {"text after the body is dropped", "<html><body>a</body>after", "a"},
        {"preformatted lines kept as they are",
         "<html><body>x<pre>\n  a   b\n\n c\n</pre>y</body>", "x\n  a   b\n\n c\ny"},
        {"named entities in order",
         "<html><body>&laquo;A&raquo;&nbsp;&ndash; &quot;B&quot; &lt;c&gt;&hellip; &amp;lt;</body>",
         "\"A\" - \"B\" <c>... <"},
        {"numeric references", "<html><body>&#1058;&#1042; &#65;</body>", W("ТВ A")},
        {"a last piece of one character is dropped", "<html><body>a\nb", "a"},
        {"a last piece of two characters is kept", "<html><body>a\nbc", "a bc"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(U(HtmlToText(c.input)), U(c.output)) << c.name;
}

TEST(HtmlTextTest, DecodeNumericEntities)
{
    // The number of digits matters as well as the value. &#300; stays as it is, but &#12345;,
    // which the code page can't hold either, becomes a blank; likewise &#0; stays and &#0000;
    // turns into a blank. Decoding is a single pass: &#38;#65; yields &#65; and is not decoded
    // again.
    const TextCase cases[] = {
        {"decimal letter", "x&#65;y", "xAy"},
        {"one digit", "&#9;", "\t"},
        {"below 192: that byte", "&#171;&#150;", W("«–")},
        {"Latin-1 letters lose their accents", "Am&#233;lie &#192;&#215;", "Amelie Ax"},
        {"Latin-1 without a plain letter", "&#198;&#223;", "&#198;&#223;"},
        {"three digits above 255", "&#300;", "&#300;"},
        {"Cyrillic letters", "&#1058;&#1077;&#1089;&#1090; &#1025;&#1105;", W("Тест Ёё")},
        {"code page punctuation", "&#8212;&#8470;&#8364;", W("—№€")},
        {"five digits outside the code page", "a&#12345;b", "a b"},
        {"long non-numeric reference", "a&#x41F;b", "a b"},
        {"zero", "&#0;&#0000;", "&#0; "},
        {"no digits", "&#x41;&#;", "&#x41;&#;"},
        {"no semicolon", "a&#65 b", "a&#65 b"},
        {"far-away semicolon", "AT&#38T company; b", "AT&#38T company; b"},
        {"unfinished before a reference", "&#65&#66;", "&#65B"},
        {"a decoded & starts nothing", "&#38;#65;", "&#65;"},
        {"at the very end", "x&#", "x&#"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(U(DecodeNumericEntities(c.input)), U(c.output)) << c.name;
}

TEST(HtmlTextTest, ToUrlPath)
{
    // Backslashes turn into slashes, and outer blanks and trailing separators go.
    const TextCase cases[] = {
        {"backslashes, blanks, trailing separators", "  C:\\Kadrum\\Design\\\\ ", "C:/Kadrum/Design"},
        {"posix folder", "/home/user/Kadrum/Images/", "/home/user/Kadrum/Images"},
        {"empty", "", ""},
        {"blanks only", " \t ", ""},
    };
    for (const TextCase& c : cases) EXPECT_EQ(ToUrlPath(c.input), c.output) << c.name;
}

TEST(HtmlTextTest, FindWord)
{
    struct Case {
        const char* text;
        const char* word;
        bool whole;
        bool found;
    };
    // Case is ignored, Cyrillic included. A whole word needs a separator or the end of the text on
    // both sides, and a failed hit does not end the search: in the fourth case the first hit is
    // followed by a letter, and the second one counts.
    const Case cases[] = {
        {"Фильм (Титаник) 1997", "титаник", true, true},
        {"Титаники", "титаник", true, false},
        {"Титаники", "титаник", false, true},
        {"Титаники и ТИТАНИК", "титаник", true, true}, // a later occurrence passes
        {"Ёлки-2", "ёлки", true, true},
        {"дом_2", "дом", true, true},
        {"[дом]", "дом", true, false},                  // brackets are no separators
        {"Москва", "москва", true, true},
        {"Москва", "питер", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindWord(W(c.text), W(c.word), c.whole), c.found) << c.text << " / " << c.word << " " << c.whole;
}

TEST(HtmlTextTest, IsWordSeparator)
{
    for (const char c : std::string(" ~`!@#$%^&*()_+-=:;\"'\\/?,.<>|")) EXPECT_TRUE(IsWordSeparator(c)) << c;
    // Digits, brackets, tabs and line feeds belong to words here. The zero byte is appended
    // separately because a literal would end at it.
    for (const char c : std::string("aZ09[]{}\t\n") + W("яЁ«") + std::string(1, '\0'))
        EXPECT_FALSE(IsWordSeparator(c)) << static_cast<int>(static_cast<unsigned char>(c));
}

} // namespace
