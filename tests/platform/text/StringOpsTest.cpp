/*
 * Checks searching, cutting, replacing, trimming and formatting of byte strings. Positions and
 * counts are ints: a failed search gives -1, and arguments out of range are clamped rather than
 * refused. Replace, Remove and the Trim functions change their argument, while Mid, Left, Right,
 * Trimmed and Format return a new text.
 */
#include "platform/text/StringOps.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::U;
using test::W;

TEST(StringOpsFind, SubstringFromAStart) {
    struct Row {
        const char* text;
        const char* what;
        int start;
        int expected;
    };
    // A negative start counts as 0. An empty pattern is found at the start itself as long as that
    // is no further than the end: 6 gives 6 in a text of six, 7 gives -1.
    const Row rows[] = {
        {"abcabc", "bc", 0, 1},  {"abcabc", "bc", 2, 4}, {"abcabc", "bc", 5, -1},
        {"abcabc", "a", -5, 0},  {"abcabc", "x", 0, -1}, {"abc", "abcd", 0, -1},
        {"abcabc", "", 3, 3},    {"abcabc", "", 6, 6},   {"abcabc", "", 7, -1},
        {"abc", "c", INT_MAX, -1}, {"", "", 0, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Find(row.text, row.what, row.start), row.expected)
            << row.text << " / " << row.what << " from " << row.start;
}

TEST(StringOpsFind, CharactersAndSets) {
    struct Row {
        const char* text;
        char what;
        int start;
        int expected;
    };
    const Row rows[] = {
        {"abcabc", 'c', 0, 2}, {"abcabc", 'c', 3, 5},   {"abcabc", 'c', 6, -1},
        {"abcabc", 'c', 100, -1}, {"abcabc", 'a', -1, 0}, {"", 'a', 0, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Find(row.text, row.what, row.start), row.expected)
            << row.text << " / " << row.what << " from " << row.start;

    // Four letters, a colon and a space come before ф, one byte each. In UTF-8 the position would
    // be 10.
    EXPECT_EQ(Find(W("Кино: фильм"), W("ф")[0]), 6);
    EXPECT_EQ(ReverseFind("dir\\sub\\file", '\\'), 7);
    EXPECT_EQ(ReverseFind("file", '\\'), -1);
    EXPECT_EQ(ReverseFind("", 'a'), -1);
    EXPECT_EQ(FindOneOf("key=value;x", "=;"), 3);
    // Starting at 4 passes over the equals sign at 3, so the semicolon at 9 is found.
    EXPECT_EQ(FindOneOf("key=value;x", "=;", 4), 9);
    EXPECT_EQ(FindOneOf("key=value;x", "=;", -3), 3);
    EXPECT_EQ(FindOneOf("key=value;x", "=;", 10), -1);
    // An empty set matches nothing, whereas an empty substring is found.
    EXPECT_EQ(FindOneOf("abc", ""), -1);
}

TEST(StringOpsExtract, MidLeftRightClampInsteadOfFailing) {
    struct Row {
        int first;
        int count;
        const char* expected;
    };
    // A negative first becomes 0 and the count stays whole: -2 with 3 gives "abc", not "a". With
    // INT_MAX for both, an end computed as first + count would overflow an int.
    const Row mid[] = {
        {2, 3, "cde"},  {-2, 3, "abc"}, {4, 10, "ef"}, {6, 1, ""},       {7, 1, ""},
        {2, -1, ""},    {2, 0, ""},     {0, INT_MAX, "abcdef"},          {INT_MAX, INT_MAX, ""},
        {INT_MIN, 2, "ab"},
    };
    for (const Row& row : mid)
        EXPECT_EQ(Mid("abcdef", row.first, row.count), row.expected) << row.first << "," << row.count;

    const std::pair<int, const char*> midToEnd[] = {{2, "cdef"}, {-3, "abcdef"}, {6, ""}, {9, ""}, {INT_MIN, "abcdef"}};
    for (const auto& [first, expected] : midToEnd) EXPECT_EQ(Mid("abcdef", first), expected) << first;

    struct Side {
        int count;
        const char* left;
        const char* right;
    };
    const Side sides[] = {{-1, "", ""}, {0, "", ""}, {2, "ab", "ef"}, {6, "abcdef", "abcdef"}, {100, "abcdef", "abcdef"}};
    for (const Side& row : sides) {
        EXPECT_EQ(Left("abcdef", row.count), row.left) << row.count;
        EXPECT_EQ(Right("abcdef", row.count), row.right) << row.count;
    }
    EXPECT_EQ(Left("", 3), "");
    EXPECT_EQ(Right("", 3), "");
}

TEST(StringOpsReplace, LeftToRightWithoutOverlap) {
    struct Row {
        std::string text;
        std::string from;
        std::string to;
        std::string expected;
        int count;
    };
    // The search goes on behind each replacement, so "." can become ".." without being matched
    // again. In "aaa" the match at 0 leaves a single "a", hence "ba" and a count of 1. An empty
    // pattern replaces nothing.
    const Row rows[] = {
        {"aaaa", "aa", "b", "bb", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"abcabc", "bc", "", "aa", 2},
        {"a.b.c", ".", "..", "a..b..c", 2},  // the replacement holds the pattern
        {"abc", "", "x", "abc", 0},
        {"abc", "x", "y", "abc", 0},
        {"", "a", "b", "", 0},
        {W("ёлка, ёж"), W("ё"), W("е"), W("елка, еж"), 2},
    };
    for (const Row& row : rows) {
        std::string text = row.text;
        EXPECT_EQ(Replace(text, row.from, row.to), row.count) << U(row.text);
        EXPECT_EQ(text, row.expected) << U(row.text);
    }
}

TEST(StringOpsReplace, CharactersAndRemoval) {
    std::string text = "a.b.c";
    EXPECT_EQ(Replace(text, '.', '/'), 2);
    EXPECT_EQ(text, "a/b/c");
    // Replacing a character by itself reports 0, although the text contains it.
    EXPECT_EQ(Replace(text, 'a', 'a'), 0);
    EXPECT_EQ(text, "a/b/c");

    text = W("Ваня\r\nМаня\r\n");
    EXPECT_EQ(Remove(text, '\r'), 2);
    EXPECT_EQ(text, W("Ваня\nМаня\n"));
    EXPECT_EQ(Remove(text, 'x'), 0);
}

TEST(StringOpsTrim, DefaultBlanksAndExplicitSets) {
    struct Row {
        std::string text;
        std::string set;  // "*" stands for the default set
        std::string left;
        std::string right;
        std::string both;
    };
    // An explicit set takes the place of the default blanks: in " -a- " the outer spaces stop the
    // trimming of "-". An empty set trims nothing.
    const Row rows[] = {
        {" \t\r\n\v\fab c \r\n", "*", "ab c \r\n", " \t\r\n\v\fab c", "ab c"},
        {"\xA0x\xA0", "*", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"},  // no-break space stays
        {" \t \n", "*", "", "", ""},
        {"", "*", "", "", ""},
        {"x", "*", "x", "x", "x"},
        {"--a-b==", "-=", "a-b==", "--a-b", "a-b"},
        {" -a- ", "-", " -a- ", " -a- ", " -a- "},
        {"--", "-", "", "", ""},
        {" a ", "", " a ", " a ", " a "},
        {W("«Кино»"), W("«»"), W("Кино»"), W("«Кино"), W("Кино")},
    };
    for (const Row& row : rows) {
        const bool byDefault = row.set == "*";
        // One copy for each function, as they work in place; Trimmed is given the untouched row
        // and must agree with Trim.
        std::string left = row.text, right = row.text, both = row.text;
        if (byDefault) {
            TrimLeft(left);
            TrimRight(right);
            Trim(both);
            EXPECT_EQ(Trimmed(row.text), row.both) << U(row.text);
        } else {
            TrimLeft(left, row.set);
            TrimRight(right, row.set);
            Trim(both, row.set);
            EXPECT_EQ(Trimmed(row.text, row.set), row.both) << U(row.text);
        }
        EXPECT_EQ(left, row.left) << U(row.text);
        EXPECT_EQ(right, row.right) << U(row.text);
        EXPECT_EQ(both, row.both) << U(row.text);
    }
}

TEST(StringOpsFormat, PrintfStyleInTheCLocale) {
    EXPECT_EQ(Format("%ld items", 123456789L), "123456789 items");
    // The expected text comes from std::to_string, since the width of long differs between
    // platforms.
    EXPECT_EQ(Format("%ld|%ld", LONG_MIN, -1L), std::to_string(LONG_MIN) + "|-1");
    EXPECT_EQ(Format("%02d:%02d", 5, 7), "05:07");
    EXPECT_EQ(Format("%.2f", 3.14159), "3.14");
    EXPECT_EQ(Format("%s", ""), "");
    EXPECT_EQ(Format("%s %d", W("Первый").c_str(), 1), W("Первый 1"));

    // 700 + 1 + 800 + 1 + 2 = 1504 characters, long enough that a small fixed buffer would cut the
    // result.
    const std::string a(700, 'a');
    const std::string b(800, W("я")[0]);
    const std::string result = Format("%s|%s|%ld", a.c_str(), b.c_str(), 42L);
    EXPECT_EQ(result.size(), 1504u);
    EXPECT_EQ(result, a + "|" + b + "|42");
}

} // namespace
} // namespace kd
