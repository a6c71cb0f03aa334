/*
 * Checks how the user's own films and topics draw on the encyclopedia through a lookup built on an
 * opened catalogue. MatchCatalogue fills a film from the encyclopedia when title and directors
 * lead to a single film and leaves it alone otherwise. Further tests compare the XML embedded in a
 * topic with the lookup's own and check which entries count as selected.
 */
#include "encyclopedia/CKdCatalogueLookup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/RecordText.h"
#include "encyclopedia/AutoSelectCriteria.h"
#include "encyclopedia/CKdCatalogue.h"
#include "tests/core/FakeKernel.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/support/TestText.h"

namespace {

using namespace enc_test;
using kd::test::W;
using Strings = std::vector<std::string>;
using Codes = std::vector<std::uint8_t>;

// The country id of СССР in the tiny catalogue.
constexpr std::uint8_t kSoviet = 1;

class MatchCatalogueTest : public ::testing::Test {
protected:
    MatchCatalogueTest() : opened_(Open(TinyCatalogue::Get().Path())), lookup_(*opened_.catalogue) {}

    // Declared before lookup_, which is constructed from the catalogue held here and has to be
    // destroyed first.
    OpenedCatalogue opened_;
    CKdCatalogueLookup lookup_;
};

TEST_F(MatchCatalogueTest, TheDirectorPicksOneOfTwoFilmsOfTheSameTitle)
{
    // The title is typed in capitals and the year is 0, so the match has to get by on the title
    // and the directors.
    CKdMovie film({W("СОЛЯРИС")}, {}, {}, 0, 0);
    film.RussianDirectors() = {W("Тарковский, Андрей"), W("Неизвестный, Режиссёр")};
    ASSERT_TRUE(film.MatchCatalogue(lookup_));
    EXPECT_EQ(film.RussianTitles(), Strings{W("СОЛЯРИС")}); // the encyclopedia's equal title is not added
    EXPECT_EQ(film.OriginalTitles(), Strings{"Solaris"});
    // The encyclopedia's directors replace the typed ones, so the unknown second name is gone.
    EXPECT_EQ(film.RussianDirectors(), Strings{W("Тарковский, Андрей")});
    EXPECT_EQ(film.NativeDirectors(), Strings{"Tarkovsky, Andrei"});
    EXPECT_EQ(film.Genres(), (Codes{19, 8})); // genre ids, not table positions
    // A film counts years from 1800, so 172 is 1972.
    EXPECT_EQ(film.GetYear(), 172);
    EXPECT_EQ(film.Countries(), Codes{kSoviet});
}

TEST_F(MatchCatalogueTest, AmbiguousOrMissingFilmsChangeNothing)
{
    // An unknown director does not narrow the title down: two films.
    CKdMovie ambiguous({W("Солярис")}, {}, {}, 199, 0);
    ambiguous.RussianDirectors() = {W("Неизвестный, Режиссёр")};
    // A failed match must not touch the film: year 199 and the empty original titles stay as they
    // were.
    EXPECT_FALSE(ambiguous.MatchCatalogue(lookup_));
    EXPECT_EQ(ambiguous.GetYear(), 199);
    EXPECT_TRUE(ambiguous.OriginalTitles().empty());

    CKdMovie absent({W("Зеркало")}, {}, {}, 0, 0);
    absent.RussianDirectors() = {W("Тарковский, Андрей")};
    EXPECT_FALSE(absent.MatchCatalogue(lookup_));

    // A native director alone still allows the title search.
    CKdMovie stalker({W("Сталкер")}, {}, {}, 0, 0);
    stalker.NativeDirectors() = {"Tarkovsky, Andrei"};
    ASSERT_TRUE(stalker.MatchCatalogue(lookup_));
    EXPECT_EQ(stalker.OriginalTitles(), Strings{"Stalker"});
    EXPECT_EQ(stalker.GetYear(), 179);
}

TEST_F(MatchCatalogueTest, ProgrammeXmlCarriesTheEncyclopediaFilm)
{
    kd::test::FakeKernel kernel;
    CKdMovie film({W("Сталкер")}, {}, {}, 0, 0);
    CKdTopic topic(0, 0, 0, W("Сталкер"), 1, 0, false, false);
    topic.BindFilm(&film);
    const std::string xml = topic.GetXml(kernel, nullptr, &lookup_, false);
    // The film is a local object that the topic only points to, so it is unbound before either is
    // destroyed.
    topic.BindFilm(nullptr);

    std::string movie;
    std::vector<std::uint32_t> ids;
    ASSERT_TRUE(lookup_.FindMovies({W("Сталкер")}, {}, ids));
    // Stalker has two titles, but the Russian one alone was asked for, so there is one id to
    // render.
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(lookup_.GetFilmXml(ids[0], movie));
    EXPECT_NE(movie.find("<Movie"), std::string::npos);
    // The film's XML must appear inside the topic shifted by four blanks, as the last element
    // before the closing tag.
    EXPECT_NE(xml.find("  <Catalogue>\n" + IndentXml(movie, 4) + "\n  </Catalogue>\n</Topic>"), std::string::npos)
        << xml;
    EXPECT_EQ(lookup_.Stamp(), 37622.5);
}

} // namespace

namespace {

TEST_F(MatchCatalogueTest, SelectedEntriesAreThoseTheEncyclopediaMarked)
{
    const std::vector<std::string> irony = {W("Ирония судьбы, или С лёгким паром!")};
    const std::vector<std::string> tarkovsky = {W("Андрей, Тарковский")};
    // Asked before anything is marked: the entries exist, but existing is not enough to be
    // selected.
    EXPECT_FALSE(lookup_.HasSelectedMovie(irony, {}));
    EXPECT_FALSE(lookup_.HasSelectedDirector(tarkovsky));

    opened_.catalogue->MarkAutoSelection({}, AutoSelect::kEpochsAndRegions | AutoSelect::kHits | AutoSelect::kClassical,
                                         {});
    EXPECT_TRUE(lookup_.HasSelectedMovie(irony, {}));
    // The film is marked, but a director who did not make it excludes it.
    EXPECT_FALSE(lookup_.HasSelectedMovie(irony, tarkovsky));
    EXPECT_TRUE(lookup_.HasSelectedDirector(tarkovsky));
}

} // namespace
