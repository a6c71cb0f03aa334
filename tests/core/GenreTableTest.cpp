/*
 * Pins the contents of the genre table: ids and their order, the lookup from id to row, and the
 * word stems used to detect a genre in text. Lookups go through FindGenreRow, which returns a row
 * index, and GenreTable::Row turns that index into the row.
 */
#include "core/GenreTable.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

TEST(GenreTableTest, HoldsEachIdFromOneToTwentyTwoOnceInTableOrder) {
    const auto& rows = GenreTable::Rows();
    ASSERT_EQ(rows.size(), 22u);
    std::vector<int> ids;
    for (const GenreRow& row : rows)
        ids.push_back(row.id);
    // The order is not ascending, and it fixes the indices below: 12 stands first at index 0, 9
    // last at index 21.
    const std::vector<int> order{12, 8, 17, 18, 1, 3, 4, 6, 16, 10, 21, 20, 5, 7, 11, 13, 14, 15, 19, 22, 2, 9};
    EXPECT_EQ(ids, order);
}

TEST(GenreTableTest, FindsRowsById) {
    EXPECT_EQ(FindGenreRow(12), 0);
    EXPECT_EQ(FindGenreRow(9), 21);
    EXPECT_EQ(FindGenreRow(0), -1);
    EXPECT_EQ(FindGenreRow(23), -1);
    // 268 would become 12 if the id were cut to one byte; it must stay unknown.
    EXPECT_EQ(FindGenreRow(256 + 12), -1);
    EXPECT_EQ(U(std::string(GenreName(12))), "Мелодрама");
    EXPECT_EQ(U(std::string(GenreName(5))), "Война");
    // An unknown id gives an empty name, not an error.
    EXPECT_TRUE(GenreName(99).empty());
}

TEST(GenreTableTest, KeepsNamesAndStemsAsListed) {
    const GenreRow& noir = GenreTable::Row(FindGenreRow(21));
    EXPECT_EQ(U(noir.plural), "Нуар");
    EXPECT_EQ(noir.english, "Film-Noir");
    // The stems are kept as one semicolon-separated text and also split into stemList.
    EXPECT_EQ(U(noir.stems), "чёрный фильм;черный фильм;фильм-нуар;нуар");
    ASSERT_EQ(noir.stemList.size(), 4u);
    EXPECT_EQ(noir.stemList[0], W("чёрный фильм"));
    EXPECT_EQ(noir.stemList[3], W("нуар"));

    const GenreRow& music = GenreTable::Row(FindGenreRow(14));
    // The full stop belongs to the stem and must survive the splitting.
    EXPECT_EQ(music.stemList.back(), W("муз."));
    // Stems are lower case: the detection searches a lower-cased text.
    for (const GenreRow& row : GenreTable::Rows())
        for (const std::string& stem : row.stemList)
            EXPECT_EQ(kd::ToLower(stem), stem) << U(stem);
}

} // namespace
