/*
 * Checks the film record: its texts, search state and log, storage, XML, and the ways it takes
 * data from reviews, a catalogue and a broadcast topic. Most tests build a small film, attach
 * reviews through AddReview, call one operation and compare the lists that come out. Years are
 * held as an offset from 1800, so 199 means 1999, and 0 means no year. Countries and genres are
 * lists of one-byte codes. Fakes stand in for the kernel and the catalogue, so a test controls
 * what a lookup can find.
 */
#include "core/CKdMovie.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdFile.h"
#include "core/CKdTopic.h"
#include "modules/include/KadrumModule.h"
#include "tests/core/FakeCatalogue.h"
#include "tests/core/FakeKernel.h"
#include "tests/core/RecordArchive.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::Bytes;
using kd::test::FakeCatalogue;
using kd::test::FakeKernel;
using kd::test::U;
using kd::test::W;
using Strings = std::vector<std::string>;
using Codes = std::vector<std::uint8_t>;

// Log lines are held in the one-byte encoding; converting the whole list allows one comparison
// with UTF-8 literals and readable output on failure.
Strings Utf8(const Strings& lines)
{
    Strings converted;
    for (const std::string& line : lines)
        converted.push_back(U(line));
    return converted;
}

// The film owns the review through a unique_ptr, so the returned reference stays valid when later
// calls make the vector grow. The consolidation tests rely on this, as they hold several such
// references at once.
CKdReview& AddReview(CKdMovie& film, bool announcement, std::uint32_t expert = 1)
{
    film.Reviews().push_back(std::make_unique<CKdReview>(&film, expert, "S", announcement));
    return *film.Reviews().back();
}

TEST(CKdMovieTest, TitleAndDirectorTexts)
{
    CKdMovie film({"A", "B", "C"}, {"X"}, {}, 0, 0);
    EXPECT_EQ(film.GetRussianTitles(), "A (B / C)");
    EXPECT_EQ(film.GetOriginalTitles(), "X");

    // The two director lists are matched by position: an empty native name holds the second place,
    // and the last two Russian names have no partner.
    film.RussianDirectors() = {W("Петров, Иван"), ",Comma", "Cher", "Last,", W("Ким, Анна")};
    film.NativeDirectors() = {"Petrov, Ivan", "", "Cher"};
    EXPECT_EQ(film.GetDirectors(), W("Петров, Иван; ,Comma; Cher; Last,; Ким, Анна"));
    // A name is turned round at its comma, with a blank between the parts. "Last," therefore
    // becomes " Last", which explains the two blanks before it, while ",Comma" has nothing before
    // its comma and stays as it is. Names without a native partner get no brackets.
    EXPECT_EQ(U(film.GetDirectorsText('/', '/')), "Иван Петров /Ivan Petrov/, ,Comma, Cher /Cher/,  Last, Анна Ким");
    // The first 25 characters are exactly the first director: 11 letters and blanks, one separator
    // and 13 for the bracketed name. The count holds because each Cyrillic letter is one byte
    // here.
    EXPECT_EQ(film.GetDirectorsText('(', ')').substr(0, 25), W("Иван Петров (Ivan Petrov)"));
}

TEST(CKdMovieTest, SearchStatesWriteTheirLogLines)
{
    CKdMovie film;
    // With false as the second argument the state changes but the log stays empty, so the lines
    // checked below come from the loop alone.
    EXPECT_TRUE(film.SetSearchState(CKdMovie::kSearchStarted, false));
    EXPECT_TRUE(film.SearchLog().empty());
    for (const std::uint16_t state : {0, 1, 2, 3, 4, 5})
        EXPECT_TRUE(film.SetSearchState(state, true));
    EXPECT_EQ(film.GetSearchState(), CKdMovie::kSearchFound);
    EXPECT_EQ(Utf8(film.SearchLog()), (Strings{"Начат поиск рецензий...", "Ни один подходящий документ не был найден.",
                                              "Попробуйте повторить поиск в другой раз.", "",
                                              "Поиск завершён. В процессе поиска произошли ошибки!",
                                              "Поиск завершён успешно."}));
}

// The common film for the storage and XML tests. Its comment has outer blanks and a line break on
// purpose: storage must keep them, while the XML trims the blanks and writes the break as a
// backslash and an n.
std::unique_ptr<CKdMovie> SampleFilm()
{
    auto film = std::make_unique<CKdMovie>(Strings{W("Фильм"), W("Другое")}, Strings{"Film"}, Codes{2, 6}, 199, 0);
    film->RussianDirectors() = {W("Петров, Иван")};
    film->NativeDirectors() = {"Petrov, Ivan"};
    film->Genres() = {10};
    film->SetComment(W(" Смотреть\nвсем "));
    film->AskedExperts() = {0x41424344, 7};
    return film;
}

// A search cannot go on after a restart, so a film stored in the started state comes back as
// queued, with a log written anew from its own data. A film whose search had finished keeps its
// state and gets an empty log.
TEST(CKdMovieTest, LoadingQueuesAnInterruptedSearchAgain)
{
    const auto film = SampleFilm();
    film->SetSearchState(CKdMovie::kSearchStarted, true);
    film->AddReference();
    AddReview(*film, true).RussianTitles() = {"R"};
    film->Advices().push_back(std::make_unique<CKdAdvice>(film.get(), 9, 4, "Good"));

    const Bytes bytes = kd::test::StoreObjects(film.get());
    const auto loaded = kd::test::LoadOnlyObject<CKdMovie>(bytes, kd::test::StoredRegistry());

    EXPECT_EQ(loaded->GetSearchState(), CKdMovie::kSearchQueued);
    EXPECT_EQ(Utf8(loaded->SearchLog()),
              (Strings{"Передача находится в очереди...", "     Название: ФИЛЬМ (ДРУГОЕ)", "     Оригинально: FILM",
                       "     Режиссёр: ИВАН ПЕТРОВ /IVAN PETROV/", "     Год: 1999", "     Страна: РОССИЯ, США"}));
    // The stored film had one reference; a count carried over from the file would be added to
    // again by the programmes.
    EXPECT_EQ(loaded->GetReferences(), 0); // the programmes count it as they load
    EXPECT_EQ(loaded->GetYear(), 199);
    EXPECT_EQ(loaded->GetComment(), film->GetComment());
    EXPECT_EQ(loaded->RussianTitles(), film->RussianTitles());
    EXPECT_EQ(loaded->OriginalTitles(), film->OriginalTitles());
    EXPECT_EQ(loaded->RussianDirectors(), film->RussianDirectors());
    EXPECT_EQ(loaded->NativeDirectors(), film->NativeDirectors());
    EXPECT_EQ(loaded->Countries(), film->Countries());
    EXPECT_EQ(loaded->Genres(), film->Genres());
    EXPECT_EQ(loaded->AskedExperts(), film->AskedExperts());
    ASSERT_EQ(loaded->Reviews().size(), 1u);
    EXPECT_EQ(loaded->Reviews()[0]->RussianTitles(), Strings{"R"});
    ASSERT_EQ(loaded->Advices().size(), 1u);
    // The advice's reference to its film is the film being read.
    EXPECT_EQ(loaded->Advices()[0]->GetFilm(), loaded.get());
    EXPECT_EQ(loaded->Advices()[0]->GetBody(), "Good");

    // The same film is stored a second time, now with its search finished, to show that only the
    // started state is changed on loading.
    film->SetSearchState(CKdMovie::kSearchFound, false);
    const Bytes foundBytes = kd::test::StoreObjects(film.get());
    kd::Archive again = kd::Archive::ForLoading(foundBytes, kd::test::StoredRegistry());
    const auto found = again.Adopt(again.ReadObject<CKdMovie>());
    // Adopt hands the object over from the archive to the test, which then owns it.
    EXPECT_EQ(found->GetSearchState(), CKdMovie::kSearchFound);
    EXPECT_TRUE(found->SearchLog().empty());
}

// The modes differ at the end of the element: the full one adds the review's year, the short one
// leaves it out, and the one without reviews drops the advices as well. The part they share is
// written once in head.
TEST(CKdMovieTest, MovieElementInItsThreeModes)
{
    FakeKernel kernel;
    kernel.AddAdviser(9, "<Adviser Id=\"9\"/>");
    auto film = SampleFilm();
    // A second director without a native name; its element then has no Native child.
    film->RussianDirectors().push_back(W("Ким, Анна"));
    CKdReview& review = AddReview(*film, false);
    review.SetYear(200);
    // The line break and the paragraph tag each become a written \n in the body, which gives two
    // in a row.
    film->Advices().push_back(std::make_unique<CKdAdvice>(film.get(), 9, 4, "Good\n<p>film"));

    const std::string head = "<Movie Year=\"1999\">\n"
                             "  <Comment Local=\"0\">Смотреть\\nвсем</Comment>\n"
                             "  <Translations>\n"
                             "    <Translation Russian=\"1\">ФИЛЬМ</Translation>\n"
                             "    <Translation Russian=\"1\">ДРУГОЕ</Translation>\n"
                             "    <Translation Russian=\"0\">FILM</Translation>\n"
                             "  </Translations>\n"
                             "  <Credits>\n"
                             "    <Director>\n"
                             "      <Russian>Петров, Иван</Russian>\n"
                             "      <Native>Petrov, Ivan</Native>\n"
                             "    </Director>\n"
                             "    <Director>\n"
                             "      <Russian>Ким, Анна</Russian>\n"
                             "    </Director>\n"
                             "  </Credits>\n"
                             "  <States>\n"
                             "    <State Id=\"2\">Россия</State>\n"
                             "    <State Id=\"6\">США</State>\n"
                             "  </States>\n"
                             "  <Genres>\n"
                             "    <Genre Id=\"10\">Комедия</Genre>\n"
                             "  </Genres>\n";
    const std::string advices = "  <Advices>\n"
                                "    <Advice Rating=\"4\">\n"
                                "      <Body>Good\\n\\nfilm</Body>\n"
                                "      <Adviser Id=\"9\"/>\n"
                                "    </Advice>\n"
                                "  </Advices>\n"
                                "</Movie>";
    EXPECT_EQ(U(film->GetXml(kernel, CKdMovie::kXmlShortReviews)), head +
                                                                       "  <Reviews>\n"
                                                                       "    <Review Announce=\"0\">\n"
                                                                       "      <Plot></Plot>\n"
                                                                       "      <Experts>\n"
                                                                       "      </Experts>\n"
                                                                       "    </Review>\n"
                                                                       "  </Reviews>\n" +
                                                                       advices);
    EXPECT_EQ(U(film->GetXml(kernel, CKdMovie::kXmlFull)), head +
                                                              "  <Reviews>\n"
                                                              "    <Review Announce=\"0\" Year=\"2000\">\n"
                                                              "      <Plot></Plot>\n"
                                                              "      <Experts>\n"
                                                              "      </Experts>\n"
                                                              "    </Review>\n"
                                                              "  </Reviews>\n" +
                                                              advices);
    EXPECT_EQ(U(film->GetXml(kernel, CKdMovie::kXmlNoReviews)), head + "</Movie>");
    // Year 0 and empty lists leave out their attribute and elements, so an empty film is a bare
    // pair of tags.
    EXPECT_EQ(CKdMovie().GetXml(kernel, CKdMovie::kXmlFull), "<Movie>\n</Movie>");
}

// The highest score alone does not decide; the announcement must also agree with another one. Here
// the years 202 and 172 separate the odd one, and the two remaining ones agree on title and year.
TEST(CKdMovieTest, ConsolidationFollowsTheBestAgreeingAnnouncement)
{
    CKdMovie film({"Solaris"}, {}, {}, 0, 0);
    CKdReview& best = AddReview(film, true); // score 4
    best.RussianTitles() = {"Solaris"};
    best.OriginalTitles() = {"Solaris"};
    best.SetYear(202);
    best.Countries() = {6};
    CKdReview& odd = AddReview(film, true); // score 3, agrees with no other
    odd.RussianTitles() = {"Solaris"};
    odd.SetYear(172);
    odd.RussianDirectors() = {W("Тарковский, Андрей")};
    CKdReview& agreeing = AddReview(film, true); // score 2
    agreeing.RussianTitles() = {"Solaris"};
    agreeing.SetYear(202);
    // The series number is absent from the chosen announcement, so the film has to take it from
    // this agreeing one.
    agreeing.SetSeries(3);
    CKdReview& review = AddReview(film, false); // a review agreeing with the chosen one
    review.RussianTitles() = {"Solaris"};
    // One year away from 202 still counts as agreeing, but the film keeps the year of the chosen
    // announcement.
    review.SetYear(201);
    review.Genres() = {8, 10};

    film.ConsolidateReviews();
    EXPECT_EQ(film.RussianTitles(), Strings{"Solaris"});
    EXPECT_EQ(film.OriginalTitles(), Strings{"Solaris"});
    EXPECT_TRUE(film.RussianDirectors().empty()); // the odd one is not followed
    EXPECT_EQ(film.Countries(), Codes{6});
    // Neither agreeing announcement has genres, so these come from the ordinary review.
    EXPECT_EQ(film.Genres(), (Codes{8, 10}));
    EXPECT_EQ(film.GetYear(), 202);
    EXPECT_EQ(film.GetSeries(), 3);
}

// Two announcements that fill the same fields but lie thirty years apart give no winner, and the
// film's year stays 0.
TEST(CKdMovieTest, ConsolidationWithoutAClearChoiceChangesNothing)
{
    CKdMovie film({"Solaris"}, {}, {}, 0, 0);
    AddReview(film, true).RussianTitles() = {"Solaris"};
    film.Reviews().back()->SetYear(202);
    AddReview(film, true).RussianTitles() = {"Solaris"};
    film.Reviews().back()->SetYear(172);
    film.ConsolidateReviews();
    EXPECT_EQ(film.GetYear(), 0);

    CKdMovie other({"Solaris"}, {}, {}, 0, 0);
    AddReview(other, false).SetYear(202); // a review is never a candidate
    other.Reviews().back()->RussianTitles() = {"Solaris"};
    other.ConsolidateReviews();
    EXPECT_EQ(other.GetYear(), 0);
}

// A lone announcement is followed without a second one to support it. Its two titles replace the
// film's single one, but its year is taken only when it is far enough away: 200 leaves 199 in
// place, while 202 and 196, three years off, replace it.
TEST(CKdMovieTest, ConsolidationTakesLongerListsAndDistantYears)
{
    struct Case {
        int reviewYear;
        int filmYear;
    };
    for (const Case c : {Case{200, 199}, Case{202, 202}, Case{196, 196}}) {
        CKdMovie film({"Solaris"}, {}, {}, 199, 0);
        CKdReview& single = AddReview(film, true);
        single.RussianTitles() = {"Solaris", W("Солярис")};
        single.SetYear(static_cast<std::uint8_t>(c.reviewYear));
        film.ConsolidateReviews();
        EXPECT_EQ(film.GetYear(), c.filmYear) << c.reviewYear;
        EXPECT_EQ(film.RussianTitles(), (Strings{"Solaris", W("Солярис")}));
    }
}

FakeCatalogue SolarisCatalogue()
{
    FakeCatalogue catalogue;
    catalogue.directors = {W("Тарковский, Андрей")};
    // Two rows that differ in case lead to the same film 7, so several hits can still mean one
    // film. Film 8 is there to make a title list point to two.
    catalogue.entries = {{W("Солярис"), 7, {W("Тарковский, Андрей")}}, {W("солярис"), 7, {}}, {W("Сталкер"), 8, {}}};
    CatalogueLookup::Film film;
    film.titles = {{W("Солярис"), true}, {"Solaris", false}, {W("Солярис: океан"), true}};
    // The empty second entry must be dropped on matching, while the third has only a Russian name.
    film.directors = {{W("Тарковский, Андрей"), "Tarkovskiy, Andrey", true}, {"", "", false}, {W("Ким, Анна"), "", true}};
    film.genres = {8};
    film.year = 172;
    film.countries = {2};
    catalogue.films[7] = film;
    return catalogue;
}

// A match replaces the film's data instead of adding to it: the year goes from 199 to 172, and the
// old genres and country disappear.
TEST(CKdMovieTest, MatchCatalogueTakesTheOneEncyclopediaFilm)
{
    FakeCatalogue catalogue = SolarisCatalogue();
    CKdMovie film({W("солярис"), W("Другой")}, {"Solyaris"}, {6}, 199, 0);
    film.RussianDirectors() = {W("Неизвестный, Режиссёр"), W("Тарковский, Андрей")};
    film.NativeDirectors() = {"Nobody"};
    film.Genres() = {10, 12};

    ASSERT_TRUE(film.MatchCatalogue(catalogue));
    EXPECT_EQ(catalogue.lastDirectors, Strings{W("Тарковский, Андрей")}); // only the known names ask
    // The film's own spelling is kept where it equals a catalogue title apart from case. "Другой"
    // is unknown to the catalogue film and goes, and the catalogue's further title is added.
    EXPECT_EQ(film.RussianTitles(), (Strings{W("солярис"), W("Солярис: океан")}));
    EXPECT_EQ(film.OriginalTitles(), Strings{"Solaris"});
    EXPECT_EQ(film.RussianDirectors(), (Strings{W("Тарковский, Андрей"), W("Ким, Анна")}));
    // The empty text keeps the native list in step with the Russian one, since the two are matched
    // by position.
    EXPECT_EQ(film.NativeDirectors(), (Strings{"Tarkovskiy, Andrey", ""}));
    EXPECT_EQ(film.Genres(), Codes{8});
    EXPECT_EQ(film.GetYear(), 172);
    EXPECT_EQ(film.Countries(), Codes{2});
}

// Three reasons to refuse: a matching title with no director on the film, titles that lead to two
// different films, and a title the catalogue does not have even though the director is known.
TEST(CKdMovieTest, MatchCatalogueRefusesUnclearCases)
{
    FakeCatalogue catalogue = SolarisCatalogue();
    CKdMovie noDirector({W("Солярис")}, {}, {}, 0, 0);
    EXPECT_FALSE(noDirector.MatchCatalogue(catalogue));

    CKdMovie twoFilms({W("Солярис"), W("Сталкер")}, {}, {}, 0, 0);
    twoFilms.NativeDirectors() = {"Tarkovsky"};
    EXPECT_FALSE(twoFilms.MatchCatalogue(catalogue));
    // A refused match leaves the titles as they were.
    EXPECT_EQ(twoFilms.RussianTitles().size(), 2u);

    CKdMovie unknown({W("Зеркало")}, {}, {}, 0, 0);
    unknown.RussianDirectors() = {W("Тарковский, Андрей")};
    EXPECT_FALSE(unknown.MatchCatalogue(catalogue));
}

TEST(CKdMovieTest, SearchesCountsAndGenres)
{
    CKdMovie film({W("Солярис")}, {"Solaris"}, {}, 0, 0);
    film.NativeDirectors() = {"Tarkovsky, Andrei"};
    CKdReview& announcement = AddReview(film, true, 5);
    CKdFile text("t");
    text.SetText("a <b>strange</b> ocean");
    announcement.Files() = {&text};
    AddReview(film, false, 6).Genres() = {8, 10};
    AddReview(film, false, 7).Genres() = {1};
    film.Advices().push_back(std::make_unique<CKdAdvice>(&film, 9, 4, "Watch it"));

    EXPECT_EQ(film.CountReviews(true), 1);
    EXPECT_EQ(film.CountReviews(false), 2);
    EXPECT_TRUE(film.HasReviewFrom(6));
    // Number 9 belongs to the adviser of the advice, and advices do not count as reviews.
    EXPECT_FALSE(film.HasReviewFrom(9));

    EXPECT_EQ(film.FindText("tarkovsky", true), &film);
    // The result is the object that holds the text, so a hit in a review's file returns the review
    // and not the film or the file.
    EXPECT_EQ(film.FindText("strange", true), &announcement);
    EXPECT_EQ(film.FindText("watch", true), film.Advices()[0].get());
    // The only letter b in these texts is inside the tags.
    EXPECT_EQ(film.FindText("b", true), nullptr); // markup is not searched

    EXPECT_TRUE(film.AdoptReviewGenres());
    // The genres are one review's list taken whole; code 1 from the other review is not mixed in.
    EXPECT_EQ(film.Genres(), (Codes{8, 10}));
    CKdMovie none;
    EXPECT_FALSE(none.AdoptReviewGenres());
}

// Lists go out as one text with tabs between the items, and the year as the full number. An empty
// list leaves its field as the caller set it, so the caller should clear the query first.
TEST(CKdMovieTest, FillsThePlugInQuery)
{
    CKdMovie film({"A", "B"}, {}, {2, 6}, 199, 0);
    film.RussianDirectors() = {"Doe, John"};
    film.NativeDirectors() = {"Doe, John", "Roe, Jane"};
    char untouched[] = "kept";
    ReviewQuery query{};
    query.originalTitles = untouched;
    ASSERT_TRUE(film.FillReviewItem(query));
    EXPECT_STREQ(query.russianTitles, "A\tB");
    EXPECT_EQ(query.originalTitles, untouched); // no list, no change
    EXPECT_STREQ(query.directors, "Doe, John");
    EXPECT_STREQ(query.nativeDirectors, "Doe, John\tRoe, Jane");
    EXPECT_EQ(query.year, 1999u);
    ASSERT_EQ(query.countryCount, 2u);
    EXPECT_EQ(query.countries[0], 2);
    EXPECT_EQ(query.countries[1], 6);
    EXPECT_EQ(query.owner, &film);
    // The filled blocks belong to the caller and are released with free. originalTitles is not in
    // the list because it still points to the local array.
    for (void* block : {static_cast<void*>(query.russianTitles), static_cast<void*>(query.directors),
                        static_cast<void*>(query.nativeDirectors), static_cast<void*>(query.countries)})
        std::free(block);

    CKdMovie empty;
    ReviewQuery none{};
    ASSERT_TRUE(empty.FillReviewItem(none));
    EXPECT_EQ(none.russianTitles, nullptr);
    EXPECT_EQ(none.year, 0u);
    EXPECT_EQ(none.countryCount, 0u);
    EXPECT_EQ(none.countries, nullptr);
}

// Titles are compared without regard to case, and years may differ by one: 172 and 173 are the
// same film, 172 and 202 are not.
TEST(CKdMovieTest, SameFilmComparesTheIdentities)
{
    CKdMovie film({"Solaris"}, {}, {6}, 172, 0);
    CKdMovie same({"SOLARIS"}, {}, {6}, 173, 0);
    CKdMovie later({"Solaris"}, {}, {6}, 202, 0);
    EXPECT_TRUE(film.IsSameFilm(same, 0));
    EXPECT_FALSE(film.IsSameFilm(later, 0));
    CKdReview review;
    review.RussianTitles() = {"Solaris"};
    // Different countries are enough to refuse despite the equal title. The review has no year,
    // and that does not stand in the way of a match once the country agrees.
    review.Countries() = {2};
    EXPECT_FALSE(film.IsSameFilm(review, 0));
    review.Countries() = {6};
    EXPECT_TRUE(film.IsSameFilm(review, 0));
}

TEST(CKdMovieTest, MergeFromTopicFillsOnlyWhatIsMissing)
{
    CKdTopic topic(0, 0, 0, "Solaris", 1, 0, false, false);
    CKdMovie empty;
    empty.MergeFromTopic(topic);
    // The topic's Latin title goes to the original titles, and the Russian list stays empty.
    EXPECT_EQ(empty.OriginalTitles(), Strings{"Solaris"});
    EXPECT_TRUE(empty.RussianTitles().empty());

    CKdMovie known({W("Солярис")}, {"Solyaris"}, {2}, 172, 1);
    // The film already has an original title, so the topic's different spelling is neither added
    // nor put in its place.
    known.MergeFromTopic(topic);
    EXPECT_EQ(known.OriginalTitles(), Strings{"Solyaris"});
    EXPECT_EQ(known.Countries(), Codes{2});
    EXPECT_EQ(known.GetYear(), 172);
}

} // namespace
