// The encyclopedia as the grid's film columns read it from a file: the
// film of a row by its title, and the honours pictures of a film in their
// order, wins before nominations.

#include "views/logic/CatalogueGridFilms.h"

#include <gtest/gtest.h>

#include "tests/encyclopedia/CatalogueFixture.h"
#include "tests/support/TestText.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "views/logic/GridImageLayout.h"

namespace {

using kd::test::W;
using Pictures = std::vector<GridCell::Picture>;

TEST(CatalogueGridFilmsTest, AFilmIsFoundAndShowsItsHonours)
{
    CatalogueSource source;
    source.persons.resize(1);
    source.persons[0].russianName = W("Тарковский, Андрей");
    source.persons[0].classic = true;
    source.films.resize(2);
    // Stored in capitals, while the row below asks for the title in mixed case, so the film is
    // found only if the case of the letters does not count.
    source.films[0].titles = {{W("ЗЕРКАЛО"), true}};
    source.films[0].year = 1975;
    source.films[0].hit = true;
    source.films[0].directors = {0};
    source.films[1].titles = {{W("ПРОСТОЙ"), true}};
    source.festivals.resize(1);
    source.festivals[0].id = 1;
    source.festivals[0].group = 2;
    source.nominations.resize(1);
    source.nominations[0].name = W("Лучший фильм");
    source.awards.resize(2);
    // The nomination is put before the win, both by position and by year. The pictures expected
    // below have the win first, so they cannot simply follow the order of the awards.
    source.awards[0].film = 0;
    source.awards[0].year = 1976;
    source.awards[0].nominatedOnly = true;
    source.awards[1].film = 0;
    source.awards[1].year = 1977;

    // Declared before the opened catalogue and therefore destroyed after it, so the folder
    // outlasts the catalogue read from it.
    const enc_test::TempFolder folder;
    CatalogueBuilder(source).Save(folder.Path() / "Kadrum.cta");
    const enc_test::OpenedCatalogue opened = enc_test::Open(folder.Path() / "Kadrum.cta");
    CatalogueGridFilms films(*opened.catalogue);

    RowFilmIdentity row;
    row.titles = {W("Зеркало")};
    const std::optional<std::uint32_t> film = films.FindFilm(row);
    ASSERT_EQ(film, 0u);
    // The row went in with a title only. FindFilm filled in the year and the directors from the
    // film it found, turning the stored "surname, first name" into first name and surname.
    EXPECT_EQ(row.year, 1975);
    EXPECT_EQ(row.directors, std::vector<std::string> {W("Андрей Тарковский")});

    const auto full = static_cast<std::uint16_t>(GridCell::kFullSpacing);
    EXPECT_EQ(films.HonoursPictures(*film),
              (Pictures {{GridImageLayout::kClassicDirector, full},
                         {GridImageLayout::kHit, full},
                         {static_cast<std::uint16_t>(GridImageLayout::FestivalWinner(2)), 0},
                         {static_cast<std::uint16_t>(GridImageLayout::FestivalNominee(2)), 0}}));
    // Film 1 exists but has no honours, and film 99 does not exist. Both give an empty list.
    EXPECT_EQ(films.HonoursPictures(1), Pictures {});
    EXPECT_EQ(films.HonoursPictures(99), Pictures {});
}

} // namespace
