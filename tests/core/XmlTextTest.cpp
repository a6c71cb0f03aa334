#include "core/XmlText.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;

TEST(XmlTextTest, TextAndAttributeEscapes)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    const Case cases[] = {
        {"a&b\"c<d>e", "a&amp;b&quot;c&lt;d&gt;e"},
        {"&amp;", "&amp;amp;"},     // an existing reference is escaped once more
        {W("Зона <1> «Москва»"), W("Зона &lt;1&gt; «Москва»")},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeXmlText(c.text), c.escaped) << c.text;
        // Attributes get "<" and ">" escaped too, or the file would not be XML.
        EXPECT_EQ(EscapeXmlAttribute(c.text), c.escaped) << c.text;
    }
}

} // namespace
