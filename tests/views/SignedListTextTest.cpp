// The signed list texts of the filters in the settings store.

#include <gtest/gtest.h>

#include "views/logic/SignedListText.h"

namespace {

TEST(SignedListTextTest, FormatsSignAndValues)
{
    const std::vector<std::int32_t> values {1, 2, 3};
    EXPECT_EQ(SignedListText::Format(true, values), "+1,2,3");
    EXPECT_EQ(SignedListText::Format(false, std::vector<std::int32_t> {7}), "-7");
    EXPECT_EQ(SignedListText::Format(true, {}), "+");
    const std::vector<std::string> patterns {"a b", "", "c"};
    EXPECT_EQ(SignedListText::FormatTexts(false, patterns), "-a b;;c");
}

TEST(SignedListTextTest, ParsesAsTheCLibraryReadsNumbers)
{
    struct Case {
        const char* text;
        bool include;
        std::vector<std::int32_t> values;
    };
    const Case cases[] = {
        {"+1,2,3", true, {1, 2, 3}},
        {"-7", false, {7}},
        {"+", true, {}},
        {"x1,2", false, {1, 2}},      // only "+" includes
        {"+1,2,", true, {1, 2}},      // an empty last piece is dropped
        {"+1,,2", true, {1, 0, 2}},   // an empty inner piece reads 0
        {"+,", true, {0}},
        {"+ 12ab,x,-3", true, {12, 0, -3}},
        {"+99999999999", true, {2147483647}},
    };
    for (const Case& c : cases) {
        const auto parsed = SignedListText::Parse(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->include, c.include) << c.text;
        EXPECT_EQ(parsed->values, c.values) << c.text;
    }
    EXPECT_FALSE(SignedListText::Parse(""));
    EXPECT_EQ(SignedListText::SplitNumbers("11,2,3"), (std::vector<std::int32_t> {11, 2, 3})); // columns: no sign
}

TEST(SignedListTextTest, PatternsComeBackAsWrittenSeparatorsAndBackslashesIncluded)
{
    const std::vector<std::vector<std::string>> lists {
        {"one", "", "two words"},
        {"a;b", "c"},           // would otherwise come back as three patterns
        {"back\\slash", "end\\"},
        {";", "\\;", ""},
    };
    for (const auto& patterns : lists) {
        const std::string text = SignedListText::FormatTexts(true, patterns);
        const auto parsed = SignedListText::ParseTexts(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_TRUE(parsed->include);
        // A trailing empty pattern is the one thing the form cannot keep.
        std::vector<std::string> expected = patterns;
        if (!expected.empty() && expected.back().empty())
            expected.pop_back();
        EXPECT_EQ(parsed->values, expected) << text;
    }
    EXPECT_EQ(SignedListText::FormatTexts(true, std::vector<std::string> {"a;b"}), "+a\\;b");
    // Texts without escapes read as plain ";"-joined patterns.
    EXPECT_EQ(SignedListText::ParseTexts("-x;y;")->values, (std::vector<std::string> {"x", "y"}));
}

} // namespace
