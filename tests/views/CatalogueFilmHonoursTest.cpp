// The honours of films as an encyclopedia file records them.

#include "views/logic/CatalogueFilmHonours.h"

#include <gtest/gtest.h>

#include "encyclopedia/CKdCatalogue.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "views/logic/CKdFilter.h"

namespace {

using kd::test::W;

// The values are the positions of the films in the vector that Source() fills, and they also serve
// as film numbers in the awards and in the checks. A film added or moved in one place has to be
// added or moved in the other.
enum Film : std::uint32_t { Hit, Voted, ByClassic, Awarded, Nominated };

// Gives each of the five films one honour of its own and no second one, so that a flag read from
// the wrong place shows up as a match on the wrong film.
CatalogueSource Source()
{
    CatalogueSource source;
    source.persons.resize(2);
    source.persons[0].russianName = W("Тарковский, Андрей");
    source.persons[0].classic = true;
    source.persons[1].russianName = W("Иванов, Иван");
    const auto film = [](const char* title, bool hit, bool voted, std::uint32_t director) {
        CatalogueSource::Film film;
        film.titles = {{W(title), true}};
        film.year = 1975;
        film.hit = hit;
        film.voted = voted;
        film.directors = {director};
        return film;
    };
    // Only the third film has person 0, the classic, as its director. The others name person 1,
    // who is not marked, so they cannot match by their director.
    source.films = {film("Хит", true, false, 1), film("Выбор", false, true, 1), film("Зеркало", false, false, 0),
                    film("Лауреат", false, false, 1), film("Номинант", false, false, 1)};
    source.festivals.resize(1);
    source.festivals[0].id = 1;
    source.festivals[0].shortTitle = W("Фест");
    source.nominations.resize(1);
    source.nominations[0].name = W("Лучший фильм");
    source.awards.resize(2);
    source.awards[0].film = Awarded;
    source.awards[0].year = 1976;
    source.awards[1].film = Nominated;
    source.awards[1].year = 1976;
    source.awards[1].nominatedOnly = true;
    return source;
}

TEST(CatalogueFilmHonoursTest, EachHonourOfItsOwnFilm)
{
    kd::test::TempFolder folder;
    const CatalogueSource source = Source();
    const auto path = folder.Path() / "Kadrum.cta";
    CatalogueBuilder(source).Save(path);
    // The catalogue shares the indexes while they are still empty. They are then loaded from the
    // store the catalogue opened, and the honours are built last, over the loaded arrays.
    auto indexes = std::make_shared<CKdCatIndexes>();
    CKdCatalogue catalogue(indexes, path);
    indexes->Load(catalogue.Store());
    catalogue.LoadArrays();
    CatalogueFilmHonours honours(catalogue);

    const std::pair<std::uint32_t, Film> honoured[] = {
        {CKdFilter::kHits, Hit},           {CKdFilter::kVoted, Voted},       {CKdFilter::kClassical, ByClassic},
        {CKdFilter::kAwarded, Awarded},    {CKdFilter::kNominated, Nominated},
    };
    for (const auto& [bit, owner] : honoured) {
        CKdFilter filter;
        filter.SetCatalogue(bit);
        for (const Film film : {Hit, Voted, ByClassic, Awarded, Nominated})
            EXPECT_EQ(filter.MatchCatalogueFlags(film, honours), film == owner) << "bit " << bit << " film " << film;
    }
    // Film 99 lies past the five films: it has no flags at all, which differs from a film whose
    // flags are all clear.
    EXPECT_EQ(honours.FilmFlags(99), std::nullopt);
}

} // namespace
