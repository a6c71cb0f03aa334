/*
 * Runs title and person searches on the tiny catalogue and compares the positions they return. The
 * fixture opens the file anew for each test, and its helpers convert names to the stored encoding,
 * call the search and check that its answer agrees with the list it filled. Later tests pass no
 * list, in which case a search counts only entries that MarkAutoSelection has marked. The last one
 * compares the statistics text as a whole.
 */
#include <gtest/gtest.h>

#include "encyclopedia/AutoSelectCriteria.h"
#include "encyclopedia/CatalogueFlags.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/support/TestText.h"

namespace {

using namespace enc_test;
using kd::test::W;
using Positions = std::vector<std::uint32_t>;

// A fresh catalogue for every test keeps the marks set by one test out of the searches of the
// next.
class CatalogueSearchTest : public ::testing::Test {
protected:
    CatalogueSearchTest() : opened_(Open(TinyCatalogue::Get().Path())), catalogue_(*opened_.catalogue) {}

    // The film record ids of title positions, in order.
    std::vector<std::uint32_t> Films(const Positions& titles) const
    {
        // Keeps order and repeats: a film found under two of its titles appears twice.
        std::vector<std::uint32_t> films;
        for (auto position : titles)
            films.push_back(opened_.indexes->Titles()[position].RecordId());
        return films;
    }
    static std::uint32_t Person(tiny::Person person) { return TinyCatalogue::Get().PersonPosition(person); }

    // Takes the lists by value because it rewrites them in place through W before searching.
    Positions FindMovies(std::vector<std::string> titles, std::vector<std::string> directors = {})
    {
        for (auto& title : titles)
            title = W(title);
        for (auto& director : directors)
            director = W(director);
        Positions found;
        const bool answer = catalogue_.FindMovies(titles, directors, &found);
        // The returned answer must be true exactly when something was put into the list. The
        // helper checks this on every search, including those expected to find nothing.
        EXPECT_EQ(answer, !found.empty());
        return found;
    }
    // Without an explicit mask the search accepts the roles of kSearchMask; a narrower mask
    // restricts it to persons who hold one of the given roles.
    Positions FindPersons(const std::string& name, std::uint16_t mask = PersonRole::kSearchMask)
    {
        Positions found;
        const bool answer = catalogue_.FindPersons(W(name), mask, &found);
        EXPECT_EQ(answer, !found.empty());
        return found;
    }

    // Has to be declared before catalogue_: members are initialised in order of declaration, and
    // the reference is bound to the catalogue held here.
    OpenedCatalogue opened_;
    CKdCatalogue& catalogue_;
};

TEST_F(CatalogueSearchTest, FilmsByTitleWithAndWithoutDirectors)
{
    using namespace tiny;
    // Case and punctuation do not matter, and the title of Irony is found with е written for ё.
    // Among several directors an unknown one is passed over as long as another fits, but an
    // unknown director alone yields nothing. A title that is empty or only punctuation finds
    // nothing, and neither does a director without a title. Stalker comes up twice because its
    // Russian and its original title are separate entries.
    const struct {
        std::vector<std::string> titles;
        std::vector<std::string> directors;
        std::vector<std::uint32_t> films;
    } cases[] = {
        {{"Солярис"}, {}, {Solaris, Solaris1968}},
        {{"СОЛЯРИС!"}, {}, {Solaris, Solaris1968}},
        {{"Солярис"}, {"Тарковский, Андрей"}, {Solaris}},
        {{"Солярис"}, {"Андрей, Тарковский"}, {Solaris}},
        {{"Солярис"}, {"Иванов, Пётр", "Ниренбург, Борис"}, {Solaris1968}},
        {{"Солярис"}, {"Иванов, Пётр"}, {}},
        {{"Solaris"}, {}, {Solaris}},
        {{"Ирония судьбы или с легким паром"}, {}, {Irony}},
        {{"Stalker", "Сталкер", "сталкер"}, {}, {Stalker, Stalker}},
        {{"Неизвестный фильм", "Очи черные"}, {}, {Eyes}},
        {{""}, {}, {}},
        {{"!!!"}, {}, {}},
        {{}, {"Тарковский, Андрей"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.empty() ? std::string("(none)") : c.titles[0]);
        EXPECT_EQ(Films(FindMovies(c.titles, c.directors)), c.films);
    }
    // A film's titles are each found once, the first title's hits first.
    const Positions both = FindMovies({"Сталкер", "Stalker", "Сталкер"});
    // Three names give two hits: the repeated title adds nothing.
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0], TinyCatalogue::Get().TitlePosition(Stalker));
}

TEST_F(CatalogueSearchTest, SearchesAnswerTheFirstOfARun)
{
    const auto& indexes = *opened_.indexes;
    // Several entries can share a key and lie next to each other in the sorted index. The search
    // answers the first of them, which lets a caller walk forward through the run; -1 means no
    // entry.
    EXPECT_EQ(indexes.FindMovieIndex(indexes.Titles()[0].Key()), 0);
    const std::int32_t first = indexes.FindMovieIndex(W("солярис"));
    // Guards the next line, which reads the entry before the hit. That entry must have another key
    // and the one after it the same key, because two films are called Солярис.
    ASSERT_GT(first, 0);
    EXPECT_NE(indexes.Titles()[first - 1].Key(), W("солярис"));
    EXPECT_EQ(indexes.Titles()[first + 1].Key(), W("солярис"));
    EXPECT_EQ(indexes.FindMovieIndex(W("нетакого")), -1);
    EXPECT_EQ(indexes.FindPersonIndex(std::string(indexes.Persons()[0].FirstKey())), 0);
    // Copied into a string of its own, as the search is given a string and not the index entry.
    const std::string key(indexes.Persons()[Person(tiny::Lumet)].FirstKey());
    EXPECT_EQ(indexes.FindPersonIndexOrdered(key), static_cast<std::int32_t>(Person(tiny::Lumet)));
}

TEST_F(CatalogueSearchTest, PersonsByNameInBothOrders)
{
    using namespace tiny;
    // One person is expected for either order of surname and first name. The mask then has to fit:
    // Tarkovsky is stored as director and writer, so asking for him as an actor gives nothing.
    const Positions tarkovsky = {Person(Tarkovsky)};
    EXPECT_EQ(FindPersons("Тарковский, Андрей"), tarkovsky);
    EXPECT_EQ(FindPersons("Андрей, Тарковский"), tarkovsky);
    EXPECT_EQ(FindPersons("Тарковский, Андрей", PersonRole::kDirector), tarkovsky);
    EXPECT_EQ(FindPersons("Андрей, Тарковский", PersonRole::kWriter), tarkovsky);
    EXPECT_EQ(FindPersons("Тарковский, Андрей", PersonRole::kActor), Positions{});
    // An actor is no director.
    EXPECT_EQ(FindPersons("Банионис, Донатас", PersonRole::kDirector), Positions{});
    EXPECT_EQ(FindPersons("Банионис, Донатас", PersonRole::kActor), Positions{Person(Banionis)});
    EXPECT_EQ(FindPersons("Иванов, Пётр"), Positions{});
    EXPECT_EQ(FindPersons(""), Positions{});
    EXPECT_EQ(FindPersons("!!!"), Positions{});
}

TEST_F(CatalogueSearchTest, SeveralNamesYieldEachPersonOnce)
{
    using namespace tiny;
    Positions found;
    // Four names stand for two persons: one name is turned round and one is repeated. The result
    // keeps the order in which the persons were first met, so Mikhalkov precedes Lumet.
    EXPECT_TRUE(catalogue_.FindPersonsByNames(
        {W("Михалков, Никита"), W("Никита, Михалков"), W("Люмет, Сидней"), W("Михалков, Никита")},
        PersonRole::kDirector, &found));
    EXPECT_EQ(found, (Positions{Person(Mikhalkov), Person(Lumet)}));
    Positions none;
    EXPECT_FALSE(catalogue_.FindPersonsByNames({W("Иванов, Пётр")}, PersonRole::kSearchMask, &none));

    const CKdCatPersonIndex* entry = catalogue_.FindPerson(Person(Lumet), W("Люмет, Сидней"), PersonRole::kDirector);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name(), W("Люмет, Сидней"));
    // The position alone is not enough: the entry there must also bear the name, so the neighbour
    // of Lumet gives null.
    EXPECT_EQ(catalogue_.FindPerson(Person(Lumet) + 1, W("Люмет, Сидней"), PersonRole::kDirector), nullptr);
}

// Asked without a result list, a search counts only marked entries.
TEST_F(CatalogueSearchTest, WithoutAResultListOnlyMarkedEntriesCount)
{
    const std::vector<std::string> irony = {W("Ирония судьбы, или С лёгким паром!")};
    const std::vector<std::string> ryazanov = {W("Рязанов, Эльдар")};
    const std::vector<std::string> tarkovsky = {W("Андрей, Тарковский")};
    // Both exist in the catalogue, but nothing is marked yet, so the answer is no.
    EXPECT_FALSE(catalogue_.FindMovies(irony, {}, nullptr));
    EXPECT_FALSE(catalogue_.FindPersonsByNames(tarkovsky, PersonRole::kDirector, nullptr));

    // Must run before the checks below, which depend on the marks it sets.
    catalogue_.MarkAutoSelection({}, AutoSelect::kEpochsAndRegions | AutoSelect::kHits | AutoSelect::kClassical, {});
    EXPECT_TRUE(catalogue_.FindMovies(irony, {}, nullptr));
    EXPECT_TRUE(catalogue_.FindMovies(irony, ryazanov, nullptr));
    // The film is marked, but Tarkovsky did not direct it, so naming him rules it out.
    EXPECT_FALSE(catalogue_.FindMovies(irony, tarkovsky, nullptr));
    EXPECT_TRUE(catalogue_.FindPersonsByNames(tarkovsky, PersonRole::kDirector, nullptr));
    EXPECT_TRUE(catalogue_.FindPersons(W("Тарковский, Андрей"), PersonRole::kSearchMask, nullptr));
    // Ryazanov himself is not marked, although the film search with his name succeeded above. A
    // director given to FindMovies only narrows the films and needs no mark of his own.
    EXPECT_FALSE(catalogue_.FindPersonsByNames(ryazanov, PersonRole::kDirector, nullptr));
}

TEST_F(CatalogueSearchTest, StatisticsCountTheTables)
{
    // The 17 titles split into 11 Russian and 6 others. The role counts add up to more than the 15
    // persons because one person counts under each role held; Chaplin, for one, is director, actor
    // and producer. The comparison is exact, so the tag spellings and the missing final line break
    // are part of what is checked.
    EXPECT_EQ(catalogue_.GetStatisticsXml(), "<Catalogue Level=\"0\">\n"
                                             "  <Movies>11</Movies>\n"
                                             "  <Translations>17</Translations>\n"
                                             "  <TranslationsR>11</TranslationsR>\n"
                                             "  <TranslationsN>6</TranslationsN>\n"
                                             "  <Persons>15</Persons>\n"
                                             "  <Directors>6</Directors>\n"
                                             "  <Festivals>2</Festivals>\n"
                                             "  <Nominations>4</Nominations>\n"
                                             "  <Awards>6</Awards>\n"
                                             "  <Actors>6</Actors>\n"
                                             "  <Camermans>1</Camermans>\n"
                                             "  <Composers>1</Composers>\n"
                                             "  <Editors>1</Editors>\n"
                                             "  <Producers>2</Producers>\n"
                                             "  <Writers>3</Writers>\n"
                                             "  <Companies>3</Companies>\n"
                                             "</Catalogue>");
}

} // namespace
