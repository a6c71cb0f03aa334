// The program's own links of the dossier pages: which prefix names which
// encyclopedia list, the index after it, and the links that open nothing.

#include <gtest/gtest.h>

#include "views/logic/DossierLink.h"

namespace {

using Kind = DossierLink::Kind;

TEST(DossierLinkTest, PrefixesNameTheirListsAndIndexes)
{
    struct Case {
        const char* url;
        Kind kind;
        int mode;
        std::int32_t index;
        int role;
    };
    const Case cases[] = {
        {"movie:15", Kind::Open, 2, 15, 0},
        {"director:7", Kind::Open, 1, 7, 1},
        {"award:3", Kind::Open, 4, 3, 0},
        {"state:6", Kind::Open, 2, 6, 2},
        {"year:1973", Kind::Open, 2, 1973, 1},
        {"actor:0", Kind::Open, 1, 0, 2},
        {"camerman:4", Kind::Open, 1, 4, 0x10},
        {"composer:4", Kind::Open, 1, 4, 0x20},
        {"editor:4", Kind::Open, 1, 4, 0x100},
        {"producer:4", Kind::Open, 1, 4, 0x40},
        {"writer:4", Kind::Open, 1, 4, 0x80},
        {"keyword:9", Kind::Open, 2, 9, 4},
        {"language:2", Kind::Open, 2, 2, 3},
        {"company:1", Kind::Open, 3, 1, 0},
        // Digits end the index; what follows them does not matter.
        {"movie:15/", Kind::Open, 2, 15, 0},
        {"movie:2147483647", Kind::Open, 2, 2147483647, 0},
        // Our prefix without a usable index opens nothing.
        {"movie:", Kind::Broken, 2, 0, 0},
        {"movie:-5", Kind::Broken, 2, 0, 0},
        {"movie:x1", Kind::Broken, 2, 0, 0},
        {"movie:2147483648", Kind::Broken, 2, 0, 0},
        {"movie:99999999999999999999", Kind::Broken, 2, 0, 0},
        // Prefixes compare case-sensitively; other schemes navigate.
        {"Movie:15", Kind::Foreign, 0, 0, 0},
        {"cameraman:4", Kind::Foreign, 0, 0, 0},
        {"http://example.org/movie:15", Kind::Foreign, 0, 0, 0},
        {"file:///tmp/ext001001.gif", Kind::Foreign, 0, 0, 0},
        {"", Kind::Foreign, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DossierLink link = DossierLink::Parse(c.url);
        EXPECT_EQ(link.kind, c.kind) << c.url;
        if (link.kind == Kind::Foreign)
            continue;
        EXPECT_EQ(link.mode, c.mode) << c.url;
        EXPECT_EQ(link.role, c.role) << c.url;
        if (link.kind == Kind::Open)
            EXPECT_EQ(link.index, c.index) << c.url;
    }
}

} // namespace
