// The removal of scripts from review pages, where it must read tags and
// comments as browsers do: what a browser would run must not be left inside
// what the rewriter took for an attribute value or a comment.
#include "loading/ReviewHtmlRewriter.h"

#include <gtest/gtest.h>

namespace {

TEST(ReviewHtmlRewriterTest, ScriptsGoWhereBrowsersSeeThem)
{
    const struct {
        const char* page;
        const char* clean;
    } cases[] = {
        // A quote inside an unquoted value opens nothing: the tag ends at its ">".
        {"<a href=x title=2\"g><script>alert(1)</script>\"<i>", "<a href=x title=2\"g>\"<i>"},
        {"<a onclick =2\"g>x</SCRIPT ></head><b onload=\"f()\">", "<a>x</head><b>"},
        // An attribute name may begin with "="; its quote opens no value either.
        {"<a =\"x>y\"<script>alert(1)</script>", "<a>y\""},
        // A quoted value keeps its ">"; a handler right after it still goes.
        {"<p title=\"a>b\" onclick=x>t</p><img src=\"x\"onerror=alert(1)>", "<p title=\"a>b\">t</p><img src=\"x\">"},
        {"<img/onerror=alert(1)><a href=\" java script:x\">", "<img/><a href=\"#\">"},
        // The tag's name runs up to a blank, "/" or ">".
        {"<b\"onclick=x><a.x=1 onclick=y>", "<b\"onclick=x><a.x=1>"},
        // What is removed joins nothing into new markup.
        {"<b onclick=\"a\"title=\"<img onerror=alert(1)>\">", "<b title=\"<img onerror=alert(1)>\">"},
        {"<a href onclick=x =javascript:alert(1)>", "<a href>"},
        {"<a href=x onclick=\"y\"/title=z>", "<a href=x /title=z>"},
        {"<<script>x</script>img src=x onerror=alert(1)>", "&lt;img src=x onerror=alert(1)>"},
        {"<</script>b onclick=x>", "&lt;b onclick=x>"},
        {"</<script>x</script>script>", "&lt;/script>"},
        // Comments end where browsers end them.
        {"<!--><script>alert(1)</script>-->", "<!-->-->"},
        {"<!---><script>alert(1)</script>", "<!--->"},
        {"<!-- <script>kept</script> --!><b onclick=x>", "<!-- <script>kept</script> --!><b>"},
        {"<!-- a -- b --><script>x</script>", "<!-- a -- b -->"},
        {"<!-- open <script>x</script>", "<!-- open <script>x</script>"},
        // Cut pages.
        {"<a title=\"x", "<a title=\"x"},
        {"<a onclick", "<a"},
    };
    for (const auto& c : cases) {
        std::string page = c.page;
        ReviewHtmlRewriter::RemoveScripts(page);
        EXPECT_EQ(page, c.clean) << c.page;
        std::string again = page;
        ReviewHtmlRewriter::RemoveScripts(again);
        EXPECT_EQ(again, page) << c.page;
    }
}

} // namespace
