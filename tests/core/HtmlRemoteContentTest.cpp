/*
 * Checks the filter that keeps a page from fetching anything over the network when it is shown.
 * IsLocal judges a single address, and Remove edits a whole page in place, dropping elements or
 * emptying attributes that would load remote content. Links that need a click are left alone. Both
 * are run over tables of input and expected result.
 */
#include "core/HtmlRemoteContent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HtmlRemoteContentTest, OnlyAddressesOfThisMachineAreLocal)
{
    struct Case {
        const char* address;
        bool local;
    };
    // An address without a scheme is local, as are data addresses and file addresses that name no
    // server; other schemes, even about, are not. Disguises have to be seen through: line breaks
    // or tabs inside the scheme, and character references with or without the semicolon, where
    // &#104; is the h of http. An unknown reference or a backslash makes an address remote, but
    // &amp; alone does not.
    const Case cases[] = {
        {"", true},
        {"ext001001.gif", true},
        {"/home/user/.local/share/Kadrum/Cache/ext001001.gif", true},
        {"#top", true},
        {"file:///home/user/a.css", true},
        {"FILE:/home/user/a.css", true},
        {"data:image/png;base64,AAAA", true},
        {"http://site.example/a.png", false},
        {"HTTPS://site.example/a.png", false},
        {"//site.example/a.png", false},
        {"file://server/share/a.png", false},
        {"ftp://site.example/a", false},
        {"about:blank", false},
        {"  http://site.example/", false},
        {"ht\ntp://site.example/", false},
        {"h\ttp://site.example/", false},
        {"&#104;ttp://site.example/", false},
        {"&#x68;ttp://site.example/", false},
        {"&#104ttp://site.example/", false},
        {"http&colon;//site.example/", false},
        {"&sol;&sol;site.example/", false},
        {"&unknown;//site.example/", false},
        {"\\\\site.example\\a.png", false},
        {"/\\site.example/a.png", false},
        {"u\\72l", false},
        {"a&amp;b.png", true},
        {"\xCA\xE0\xED\xE0\xEB.png", true}, // Windows-1251 letters
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlRemoteContent::IsLocal(c.address), c.local) << c.address;
}

TEST(HtmlRemoteContentTest, WhatWouldLoadByItselfGoesAndTheRestStays)
{
    struct Case {
        const char* what;
        const char* page;
        const char* shown;
    };
    // What is dropped differs by element. An iframe goes with its content, but an object leaves
    // its fallback behind. A link to a remote style sheet goes whole, while a picture stays with
    // an empty address. One remote entry empties a whole srcset. In the case with the doubled
    // bracket, removing the iframe would join the first bracket to the img text and create a new
    // tag, so that bracket is written as &lt; instead.
    const Case cases[] = {
        {"refreshes", "<META HTTP-EQUIV=Refresh CONTENT='0;URL=http://x/'><meta http-equiv=\" refresh \" content=1>"
                      "<meta charset=\"utf-8\">", "<meta charset=\"utf-8\">"},
        {"frames and objects",
         "<iframe src=\"http://x/\"><p>never shown</p></iframe><frameset><frame src=\"http://x/\"></frameset>"
         "<object data=\"http://x/\"><p>fallback</p></object><embed src=\"http://x/\"><applet code=a></applet>",
         "<p>fallback</p>"},
        {"a base address", "<base href=\"http://x/\"><img src=\"a.png\">", "<img src=\"a.png\">"},
        {"remote pictures", "<img src=\"http://x/a.png\" alt=\"A\"><img src='ext001001.gif'><img src=//x/b>",
         "<img src=\"\" alt=\"A\"><img src='ext001001.gif'><img src=\"\">"},
        {"sets of pictures", "<img srcset=\"a.png 1x, http://x/b.png 2x\"><img srcset=\"a.png 1x,b.png 2x\">",
         "<img srcset=\"\"><img srcset=\"a.png 1x,b.png 2x\">"},
        {"backgrounds and media",
         "<body background=\"http://x/b\"><video poster=\"http://x/p\" src=\"http://x/v\"></video>",
         "<body background=\"\"><video poster=\"\" src=\"\"></video>"},
        {"links and pictures of vector graphics",
         "<link rel=\"stylesheet\" href=\"http://x/s.css\"><link rel=\"stylesheet\" href=\"ext001001.css\">"
         "<svg><image xlink:href=\"http://x/i\"/><a href=\"http://x/\">a</a></svg>",
         "<link rel=\"stylesheet\" href=\"ext001001.css\"><svg><image xlink:href=\"\"/><a href=\"http://x/\">a</a></svg>"},
        {"links to click stay", "<a target=blank href=\"http://x/\" ping=\"http://x/p\">site</a>",
         "<a target=blank href=\"http://x/\" ping=\"\">site</a>"},
        {"style sheets",
         "<style>@import \"http://x/i.css\"; @import url(http://x/j.css); a { background: URL( 'http://x/a' ) }"
         " b { background: url(ext001002.gif) }</style>",
         "<style>@import \"\"; @import url(); a { background: url() } b { background: url(ext001002.gif) }</style>"},
        {"style attributes", "<p style=\"color: red; background: url(&#104;ttp://x/a)\">text</p>",
         "<p style=\"color: red; background: url()\">text</p>"},
        {"no tag is made of what stays", "<<iframe src=\"http://x/\"></iframe>img src=\"http://x/\">",
         "&lt;img src=\"http://x/\">"},
        {"comments and text stay", "<!-- <img src=\"http://x/\"> --><p>http://x/ &lt;img&gt;</p>",
         "<!-- <img src=\"http://x/\"> --><p>http://x/ &lt;img&gt;</p>"},
    };
    for (const Case& c : cases) {
        // Remove changes its argument, so it gets a copy of the literal.
        std::string page = c.page;
        HtmlRemoteContent::Remove(page);
        EXPECT_EQ(page, c.shown) << c.what;
    }
}

} // namespace
