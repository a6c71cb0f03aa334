// The encyclopedia's film of a programme row: found by Russian and original
// titles and directors, refused when the entries found name more than one
// film, and the row's lists completed from the film.

#include <gtest/gtest.h>

#include "tests/core/FakeCatalogue.h"
#include "tests/support/TestText.h"
#include "views/logic/CatalogueFilmFinder.h"

namespace {

using kd::test::W;

class CatalogueFilmFinderTest : public ::testing::Test {
protected:
    CatalogueFilmFinderTest()
    {
        // Two titles lead to film 7, and one title leads to both film 3 and film 4, which makes it
        // ambiguous.
        catalogue_.entries = {{W("БРАТ"), 7, {}}, {W("BROTHER"), 7, {}}, {W("ДВОЙНИК"), 3, {}},
                              {W("ДВОЙНИК"), 4, {}}};
        CatalogueLookup::Film film;
        // One director has a Russian name, the other just an original one. Both are stored surname
        // first and are expected in the row with the first name in front.
        film.directors = {{W("Балабанов, Алексей"), "", true}, {"", "Smith, John", true}};
        film.genres = {5, 9};
        // Years are stored as an offset from 1800: 1800 + 197 = 1997, which is what the row
        // receives.
        film.year = 197; // 1997
        film.countries = {158};
        catalogue_.films[7] = film;
    }
    kd::test::FakeCatalogue catalogue_;
};

TEST_F(CatalogueFilmFinderTest, OneFilmCompletesTheRow)
{
    RowFilmIdentity row;
    row.originalTitles = {W("BROTHER")};
    row.genres = {9};
    EXPECT_EQ(CatalogueFilmFinder::Find(catalogue_, row), 7u);
    EXPECT_EQ(row.directors, (std::vector<std::string> {W("Алексей Балабанов"), "John Smith"}));
    // The row's own genre 9 stays in front, 5 is added after it, and the film's 9 is not entered
    // twice.
    EXPECT_EQ(row.genres, (std::vector<std::uint8_t> {9, 5}));
    EXPECT_EQ(row.year, 1997);
    EXPECT_EQ(row.countries, (std::vector<std::uint8_t> {158}));

    // What the row knows stays.
    RowFilmIdentity known;
    known.titles = {W("БРАТ")};
    known.directors = {W("Алексей Балабанов")};
    known.year = 1998;
    known.countries = {1};
    EXPECT_EQ(CatalogueFilmFinder::Find(catalogue_, known), 7u);
    // The row's directors are passed on to the lookup. As the row already names one, the film's
    // second director is not added; year and country likewise keep the row's values.
    EXPECT_EQ(catalogue_.lastDirectors, known.directors);
    EXPECT_EQ(known.directors.size(), 1u);
    EXPECT_EQ(known.year, 1998);
    EXPECT_EQ(known.countries, (std::vector<std::uint8_t> {1}));
}

TEST_F(CatalogueFilmFinderTest, NoTitleNoEntryOrTwoFilmsFindNothing)
{
    // The last list is refused although its first title alone would find film 7: the entries of
    // all titles are taken together, and here they name films 7, 3 and 4.
    const std::vector<std::vector<std::string>> titles {{}, {W("НЕТ ТАКОГО")}, {W("ДВОЙНИК")}, {W("БРАТ"), W("ДВОЙНИК")}};
    for (const auto& list : titles) {
        RowFilmIdentity row;
        row.titles = list;
        EXPECT_EQ(CatalogueFilmFinder::Find(catalogue_, row), std::nullopt) << list.size();
        // A failed search must leave the row as it was, not half completed.
        EXPECT_TRUE(row.directors.empty());
    }
}

} // namespace
