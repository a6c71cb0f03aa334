/*
 * Builds one large generated file for the whole suite and reads it back through several blocks and
 * past the limit of the record cache. Expected values come from the source and from the builder,
 * which translates source numbers into positions in the sorted indexes. The tests also cover the
 * sort order that the searches rely on, the separation of two catalogues on one file, and title
 * lookups against a plain linear search.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "encyclopedia/CatalogueFlags.h"
#include "platform/text/Cp1251.h"
#include "tests/encyclopedia/CatalogueFixture.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/SyntheticCatalogue.h"

namespace {

using namespace enc_test;

// A block holds up to 500 records, so 1501 persons need four blocks, the last with a single
// record. The 1201 films and 1001 awards need three each, and the films also exceed the 1000 that
// stay loaded.
constexpr std::uint32_t kPersons = 1501;
constexpr std::uint32_t kFilms = 1201;
constexpr std::uint32_t kAwards = 1001;

// A generated file with more records than one block and the cache hold.
class LargeCatalogueTest : public ::testing::Test {
protected:
    // Runs once for the suite, since building the file is the costly part. The tests share these
    // objects and only read them.
    static void SetUpTestSuite()
    {
        folder_ = new TempFolder;
        source_ = new CatalogueSource(SyntheticCatalogue::Make(kPersons, kFilms, kAwards));
        builder_ = new CatalogueBuilder(*source_);
        builder_->Save(folder_->Path() / "Kadrum.cta");
    }
    static void TearDownTestSuite()
    {
        // Released in the reverse order of creation, so the builder goes before the source it was
        // made from.
        delete builder_;
        delete source_;
        delete folder_;
    }

    static TempFolder* folder_;
    static CatalogueSource* source_;
    static CatalogueBuilder* builder_;
};

// Static members need a definition outside the class; they stay null until SetUpTestSuite fills
// them.
TempFolder* LargeCatalogueTest::folder_ = nullptr;
CatalogueSource* LargeCatalogueTest::source_ = nullptr;
CatalogueBuilder* LargeCatalogueTest::builder_ = nullptr;

TEST_F(LargeCatalogueTest, EveryRecordReadsBackAcrossBlocks)
{
    auto opened = Open(folder_->Path() / "Kadrum.cta");
    CKdCatalogue& catalogue = *opened.catalogue;
    const CKdCatIndexes& indexes = *opened.indexes;
    ASSERT_EQ(catalogue.Persons().Count(), kPersons);
    ASSERT_EQ(catalogue.Films().Count(), kFilms);
    ASSERT_EQ(catalogue.Awards().Count(), kAwards);
    EXPECT_EQ(catalogue.Persons().BlockPositions().size(), 4u);
    EXPECT_EQ(catalogue.Films().BlockPositions().size(), 3u);
    EXPECT_EQ(catalogue.Awards().BlockPositions().size(), 3u);

    for (std::uint32_t f = 0; f < kFilms; ++f) {
        const auto film = catalogue.GetMovie(f);
        ASSERT_NE(film, nullptr) << f;
        ASSERT_EQ(film->Titles().size(), 1u);
        // Follows the link from film to title entry; the entry must in turn name the film it came
        // from.
        const CKdCatMovieIndex& title = indexes.Titles()[film->Titles()[0]];
        EXPECT_EQ(title.RecordId(), f);
        EXPECT_EQ(title.Title(), source_->films[f].titles[0].text);
        EXPECT_EQ(film->Year() + kYearBase, source_->films[f].year);
        const std::uint32_t director = film->Directors()[0];
        // The film holds the position of its director in the sorted index, while the source has
        // the number before sorting. PersonPosition translates between the two.
        EXPECT_EQ(director, builder_->PersonPosition(source_->films[f].directors[0]));
        const auto person = catalogue.GetPerson(director);
        EXPECT_EQ(person->GetRussianName(false), indexes.Persons()[director].Name());
        // The link must work both ways: the director's own record lists the film.
        EXPECT_TRUE(std::ranges::find(person->Films(), f) != person->Films().end());
    }
    // All 1201 films were read, but only 1000 remain loaded, so the cache has dropped the rest.
    EXPECT_EQ(catalogue.Films().LoadedCount(), 1000u);
    for (std::uint32_t a = 0; a < kAwards; ++a) {
        const auto award = catalogue.GetAward(a);
        EXPECT_EQ(award->Film(), a % kFilms);
        // In the generated awards every third one, starting with 0, is a mere nomination.
        EXPECT_EQ(award->IsAwarded(), a % 3 != 0);
        EXPECT_TRUE(std::ranges::find(catalogue.GetMovie(award->Film())->Awards(), a) !=
                    catalogue.GetMovie(award->Film())->Awards().end());
    }
    // Ids run from 0 to one less than the count, so the count itself is the first that gives null.
    EXPECT_EQ(catalogue.GetMovie(kFilms), nullptr);
    EXPECT_EQ(catalogue.GetPerson(kPersons), nullptr);
}

TEST_F(LargeCatalogueTest, IndexesAreSortedForTheSearches)
{
    auto opened = Open(folder_->Path() / "Kadrum.cta");
    const auto& titles = opened.indexes->Titles();
    // Neighbours may be equal, since titles can share a key, but must never descend. The
    // comparison ignores case.
    for (std::size_t i = 1; i < titles.size(); ++i)
        ASSERT_LE(kd::CompareNoCase(titles[i - 1].Key(), titles[i].Key()), 0) << i;
    const auto& persons = opened.indexes->Persons();
    for (std::size_t i = 1; i < persons.size(); ++i)
        ASSERT_LE(kd::CompareNoCase(persons[i - 1].FirstKey(), persons[i].FirstKey()), 0) << i;

    // Films 499 and 500 are the last record of the first block and the first of the second; 0 and
    // the last film are the ends of the table.
    for (std::uint32_t f : {0u, 499u, 500u, 777u, kFilms - 1}) {
        std::vector<std::uint32_t> found;
        ASSERT_TRUE(opened.catalogue->FindMovies({source_->films[f].titles[0].text}, {}, &found));
        // Looks for the film among the hits instead of demanding a single one, as another film may
        // have the same title.
        EXPECT_TRUE(std::ranges::find(found, builder_->TitlePositions(f)[0]) != found.end());
        const std::string& director = source_->persons[source_->films[f].directors[0]].russianName;
        EXPECT_TRUE(opened.catalogue->FindPersons(director, PersonRole::kDirector, &found));
    }
}

TEST_F(LargeCatalogueTest, CataloguesOnOneFileKeepTheirOwnCaches)
{
    auto opened = Open(folder_->Path() / "Kadrum.cta");
    // Shares the index that is already loaded, so it needs LoadArrays but no second Load.
    CKdCatalogue second(opened.indexes, folder_->Path() / "Kadrum.cta");
    second.LoadArrays();

    const auto held = second.GetMovie(3);
    for (std::uint32_t f = 0; f < kFilms; ++f)
        opened.catalogue->GetMovie(f);
    // The other catalogue has read every film by now, yet this one still holds just the film it
    // read itself.
    EXPECT_EQ(second.Films().LoadedCount(), 1u);
    EXPECT_TRUE(second.Films().IsLoaded(3));
    // Loads 1197 more films, enough to push film 3 out of a cache of 1000.
    for (std::uint32_t f = 4; f < kFilms; ++f)
        second.GetMovie(f);
    EXPECT_FALSE(second.Films().IsLoaded(3));
    // The record was dropped from the cache but stays usable for whoever still holds it. The other
    // catalogue must also return film 3 correctly after its own cache has turned over.
    EXPECT_EQ(held->Titles()[0], builder_->TitlePositions(3)[0]);
    EXPECT_EQ(opened.catalogue->GetMovie(3)->Titles()[0], builder_->TitlePositions(3)[0]);
}

// Every key, each a prefix or extension of one and a key in another case:
// the hash table answers what a search of the sorted index answers.
TEST_F(LargeCatalogueTest, EveryTitleKeyFindsTheFirstEntryOfItsRun)
{
    auto opened = Open(folder_->Path() / "Kadrum.cta");
    const CKdCatIndexes& indexes = *opened.indexes;
    const auto& titles = indexes.Titles();
    // The yardstick: scans from the start and returns the first entry with exactly this key. An
    // empty key never enters the loop and gives -1.
    const auto firstOf = [&](std::string_view key) -> std::int32_t {
        for (std::size_t i = 0; i < titles.size() && !key.empty(); ++i)
            if (titles[i].Key() == key)
                return static_cast<std::int32_t>(i);
        return -1;
    };
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string key(titles[i].Key());
        ASSERT_EQ(indexes.FindMovieIndex(key), firstOf(key)) << i;
        // Half of a one-character key is empty, which both sides answer with -1. The key in
        // capitals must be found only if an entry is spelled that way.
        for (const std::string& other : {key + "x", key.substr(0, key.size() / 2), kd::ToUpper(key)})
            ASSERT_EQ(indexes.FindMovieIndex(other), firstOf(other)) << i << " " << other;
    }
    EXPECT_EQ(indexes.FindMovieIndex(""), -1);
}

} // namespace
