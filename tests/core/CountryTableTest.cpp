/*
 * Pins the contents of the country table, which other code addresses by number. The tests check
 * that codes match row positions, that particular entries keep their exact text, that the derived
 * stem lists and lower-case names are filled in, and that each row belongs to the expected region.
 */
#include "core/CountryTable.h"

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

TEST(CountryTableTest, RowNHasCodeN) {
    const auto& rows = CountryTable::Rows();
    ASSERT_EQ(rows.size(), 226u);
    // Codes start at 1 and have no gaps, so the row at index 0 has code 1 and the last one, at
    // index 225, has code 226. Inserting or removing a row in the middle would shift the later
    // ones and fail here.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].code, i + 1);
    EXPECT_EQ(U(std::string(CountryName(1))), "СССР");
    EXPECT_EQ(U(std::string(CountryName(226))), "Гуам");
    EXPECT_EQ(U(std::string(CountryName(60))), "Объединённые Арабские Эмираты");
    // Codes just outside 1 to 226 give a null pointer, while CountryName gives an empty name for
    // -1.
    EXPECT_EQ(CountryTable::Find(0), nullptr);
    EXPECT_EQ(CountryTable::Find(227), nullptr);
    EXPECT_TRUE(CountryName(-1).empty());
}

TEST(CountryTableTest, KeepsTheListedQuirks) {
    EXPECT_EQ(CountryTable::Find(36)->isoCode, "ddde");
    EXPECT_EQ(CountryTable::Find(32)->isoCode, "bw");
    // Codes 32 and 89 share this value, and 91 and 220 share an English name, so neither field
    // identifies a row; the code does.
    EXPECT_EQ(CountryTable::Find(89)->isoCode, "bw");
    EXPECT_EQ(CountryTable::Find(91)->english, "Cape Verde");
    EXPECT_EQ(CountryTable::Find(220)->english, "Cape Verde");
    EXPECT_EQ(CountryTable::Find(209)->english, "Sant Vincent and the Ggenadines");
    EXPECT_EQ(CountryTable::Find(198)->english, "La Code d'Ivoire");
    EXPECT_EQ(CountryTable::Find(176)->stems, W("фарерские о-ва"));

    std::set<int> noEnglish;
    for (const CountryRow& row : CountryTable::Rows())
        if (row.english.empty())
            noEnglish.insert(row.code);
    // Comparing the whole set catches a name that goes missing as well as one that is added.
    EXPECT_EQ(noEnglish, (std::set<int>{42, 189, 190, 202, 210, 211}));
}

TEST(CountryTableTest, SplitsStemsAndLowerCasesNames) {
    const CountryRow& soviet = *CountryTable::Find(1);
    ASSERT_EQ(soviet.stemList.size(), 47u);
    EXPECT_EQ(soviet.stemList.front(), W("имадовженко"));
    EXPECT_EQ(soviet.stemList[11], W("кстиммгорького"));
    EXPECT_EQ(soviet.stemList.back(), W("ленинтерфильм"));
    EXPECT_EQ(soviet.russianLower, W("ссср"));
    EXPECT_EQ(soviet.englishLower, "soviet union");
    EXPECT_EQ(CountryTable::Find(4)->stemList, (std::vector<std::string>{W("франц"), W("фр"), "fr"}));
    // A row without stems must give an empty list, not a list with one empty string.
    EXPECT_TRUE(CountryTable::Find(16)->stemList.empty());
}

TEST(CountryTableTest, RegionGroupsAsListed) {
    const std::map<int, std::vector<int>> groups{
        {1, {1}},
        {2, {2, 3, 15, 18, 22, 26, 29, 41, 50, 52, 55, 63, 72, 74, 76}},
        {3, {6, 7}},
        {4, {28, 33, 35, 54, 62, 67, 78, 99, 112, 122, 125, 127, 128, 135, 137}},
        {5, {21, 27, 43, 51, 56, 57, 61, 91, 93, 95, 96, 100, 104, 105, 106, 116, 121, 126, 129, 145, 150, 167}},
        {6, {16, 20, 23, 44, 45, 46, 47, 53, 60, 64, 69, 71, 73, 75, 81, 85, 101, 107, 113, 136, 141, 142, 168}},
        {7, {8, 9, 10, 14, 17, 31, 34, 36, 59, 70, 84, 123, 140, 149, 186, 187, 188}},
        {8, {4, 5, 11, 12, 13, 19, 25, 30, 37, 38, 39, 40, 42, 48, 49, 58, 66, 68, 77, 79, 80, 86, 115}},
    };
    // Turns the groups round into a map from code to region, so that each row can be looked up
    // directly.
    std::map<int, int> expected;
    for (const auto& [group, codes] : groups)
        for (const int code : codes)
            expected[code] = group;
    for (const CountryRow& row : CountryTable::Rows()) {
        const auto it = expected.find(row.code);
        // A code in no group must have region 0: code 4 expects 8, while 24 is not listed and
        // expects 0.
        EXPECT_EQ(row.region, it == expected.end() ? 0 : it->second) << "code " << int(row.code);
    }
}

} // namespace
