/*
 * Merges lines into existing lists without adding duplicates, first with SortedLineMerge on a
 * single list, then through AutoSelectLines::Merge, which does it for the kinds chosen by flags
 * and reports whether anything was added.
 */
#include "core/SortedLineMerge.h"

#include "core/AutoSelectLines.h"

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;
using kd::test::Ws;

TEST(SortedLineMergeTest, InsertsInOrderIgnoringCaseAndDropsListedLines)
{
    struct Case {
        const char* what;
        std::vector<std::string> list;
        std::vector<std::string> added;
        std::vector<std::string> merged;
        // Index of each added line at the moment of its insertion, nullopt if dropped. Later
        // insertions can shift it: in the first case "в" enters at 1 and ends at 2 once "А" has
        // gone in at 0.
        std::vector<std::optional<std::size_t>> positions;
    };
    const Case cases[] = {
        {"into a sorted list", Ws({"Б", "Г"}), Ws({"в", "А", "Д"}), Ws({"А", "Б", "в", "Г", "Д"}), {1, 0, 4}},
        {"equal ignoring case", Ws({"Новости", "Спорт"}), Ws({"НОВОСТИ", "спорт"}), Ws({"Новости", "Спорт"}),
         {std::nullopt, std::nullopt}},
        {"twice the same line", {}, Ws({"кино", "Кино", "кино"}), Ws({"кино"}), {0, std::nullopt, std::nullopt}},
        // Unsorted lists: a binary search would miss these listed lines.
        {"unsorted, listed first", Ws({"Я", "А", "Б", "В", "Г"}), Ws({"я"}), Ws({"Я", "А", "Б", "В", "Г"}),
         {std::nullopt}},
        {"unsorted, listed last", Ws({"Г", "Д", "Е", "Ж", "А"}), Ws({"а", "Б"}), Ws({"Б", "Г", "Д", "Е", "Ж", "А"}),
         {std::nullopt, 0}},
        // Lines of the list are never removed or changed, duplicates included.
        {"duplicates already listed", Ws({"А", "а"}), Ws({"Б"}), Ws({"А", "а", "Б"}), {2}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> list = c.list;
        // The merge changes the caller's list in place. One object takes all the lines, so a line
        // inserted earlier counts as listed for the next one.
        SortedLineMerge merge(list);
        std::vector<std::optional<std::size_t>> positions;
        for (const std::string& line : c.added)
            positions.push_back(merge.Insert(line));
        EXPECT_EQ(list, c.merged) << c.what;
        EXPECT_EQ(positions, c.positions) << c.what;
    }
}

TEST(SortedLineMergeTest, ListsTakeOnlyTheChosenKindsAndASecondImportAddsNothing)
{
    AutoSelectLines read;
    read.directors = Ws({"Тарковский, Андрей", "Данелия, Георгий"});
    read.movies = Ws({"Солярис [Тарковский, Андрей]"});
    read.patterns = Ws({"НОВОСТИ"});
    AutoSelectLines lines;
    lines.directors = Ws({"Рязанов, Эльдар", "данелия, георгий"});
    lines.patterns = Ws({"*спорт*"});

    // The flags stand for directors, movies and patterns in this order. "Данелия, Георгий" is
    // already listed in lower case, so one director and one pattern are added.
    EXPECT_TRUE(lines.Merge(read, {true, false, true}));
    EXPECT_EQ(lines.directors, Ws({"Рязанов, Эльдар", "данелия, георгий", "Тарковский, Андрей"}));
    EXPECT_TRUE(lines.movies.empty());
    EXPECT_EQ(lines.patterns, Ws({"*спорт*", "НОВОСТИ"}));

    const AutoSelectLines once = lines;
    EXPECT_FALSE(lines.Merge(read, {true, false, true}));
    EXPECT_EQ(lines, once);
    EXPECT_TRUE(lines.Merge(read, {false, true, false}));
    EXPECT_EQ(lines.movies, read.movies);
}

} // namespace
