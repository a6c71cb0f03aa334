/*
 * Runs a table of texts through AppendIndentedXml and, where the output starts empty, expects
 * IndentXml to give the same result.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/RecordText.h"

TEST(RecordTextTest, IndentingPutsTheBlanksInFrontAndAfterEveryLineFeedAndAppendsAfterWhatIsThere)
{
    struct Case {
        std::string before;
        std::string text;
        int blanks;
        std::string after;
    };
    const Case cases[] = {
        {"", "<a>\n  <b/>\n</a>", 2, "  <a>\n    <b/>\n  </a>"},
        {"", "x\n", 4, "    x\n    "},
        {"", "", 2, "  "},
        {"<Print>\n", "<T>\n</T>", 2, "<Print>\n  <T>\n  </T>"},
    };
    for (const Case& c : cases) {
        std::string out = c.before;
        AppendIndentedXml(out, c.text, c.blanks);
        EXPECT_EQ(out, c.after) << c.text;
        // IndentXml has no parameter for earlier output, so the row starting with "<Print>" has no
        // counterpart there.
        if (c.before.empty()) {
            EXPECT_EQ(IndentXml(c.text, c.blanks), c.after) << c.text;
        }
    }
}
