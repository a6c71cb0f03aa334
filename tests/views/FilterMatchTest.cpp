// The filter's match of one programme: one table per criterion group over a
// hand-made programme, the order in which the criteria are asked, and the
// encyclopedia honours over a fake encyclopedia.

#include <map>

#include <gtest/gtest.h>

#include "encyclopedia/CatalogueFlags.h"
#include "tests/support/TestText.h"
#include "tests/views/FakeFilterSubject.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/FilmHonours.h"

namespace {

using kd::test::W;
using views_test::FakeFilterSubject;
using views_test::SubjectData;
using List = CKdFilter::List;

// Runs CKdFilter against programmes built by hand and compares the verdict with tables of expected
// results. Each table row starts from a new filter, sets one criterion and gives the programme
// only the fields that matter, so a wrong verdict points at that criterion. The verdicts come
// through Matches, which wraps the data in a FakeFilterSubject; the order test calls Match itself
// because it reads the subject's log of questions afterwards. The honours test passes no programme
// at all: it gives MatchCatalogueFlags a film number and lets FakeHonours answer from a map.
bool Matches(const CKdFilter& filter, SubjectData data)
{
    // The subject lives for this call only, so its log of questions is gone on return. The data
    // arrives by value and is moved on, which leaves the callers' table rows unchanged.
    FakeFilterSubject subject(std::move(data));
    return filter.Match(subject);
}

TEST(FilterMatchTest, ANewFilterAndEmptyListsRestrictNothing)
{
    // One programme with nothing set and one with many fields filled, so that a restriction on
    // either missing or present values would show.
    const SubjectData programmes[] = {
        {},
        {.channel = 2450, .mark = 6, .film = true, .searchState = 4, .genres = {10}, .countries = {3}, .year = 150},
    };
    CKdFilter filter;
    for (const SubjectData& programme : programmes)
        EXPECT_TRUE(Matches(filter, programme));
    // The loop takes the List enumerators as consecutive from 0 with Patterns last; a list placed
    // after Patterns would not be reached.
    for (int list = 0; list <= static_cast<int>(List::Patterns); ++list)
        filter.SetInclude(static_cast<List>(list), true);
    // Read literally, an including list without entries would let nothing through. An empty list
    // has to count as no criterion whichever way its flag stands.
    for (const SubjectData& programme : programmes)
        EXPECT_TRUE(Matches(filter, programme));
}

// The flag turns the same list round: with {1, 5}, channel 5 passes when included and fails when
// excluded, and channel 2 does the opposite. 9998 does not fit a byte, so it also shows that
// channel numbers keep their 16 bits.
TEST(FilterMatchTest, Channels)
{
    struct Case {
        std::vector<std::uint16_t> channels;
        bool include;
        std::uint16_t channel;
        bool passes;
    };
    const Case cases[] = {
        {{1, 5}, true, 5, true},  {{1, 5}, true, 2, false},
        {{1, 5}, false, 5, false}, {{1, 5}, false, 2, true},
        {{9998}, true, 9998, true},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        filter.Channels() = c.channels;
        filter.SetInclude(List::Channels, c.include);
        EXPECT_EQ(Matches(filter, {.channel = c.channel}), c.passes) << c.channel << " include " << c.include;
    }
}

// Mark 0 is a value like the others, not a wildcard. A list of 1 to 6 rejects an unmarked
// programme, and only a list holding 0 finds it.
TEST(FilterMatchTest, Marks)
{
    struct Case {
        std::vector<std::uint8_t> ratings;
        bool include;
        std::uint8_t mark;
        bool passes;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6}, true, 0, false}, {{1, 2, 3, 4, 5, 6}, true, 6, true},
        {{0}, true, 0, true},                 {{0}, false, 0, false},
        {{1}, false, 5, true},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        filter.Ratings() = c.ratings;
        filter.SetInclude(List::Ratings, c.include);
        // The mark is a byte, which a stream would print as a character; the conversion to int
        // makes the message show the number.
        EXPECT_EQ(Matches(filter, {.mark = c.mark}), c.passes) << int(c.mark) << " include " << c.include;
    }
}

// Absence is decided before values are compared. A programme with no category fails an including
// list, even {0}, and passes an excluding one, because no entry can equal it. A category that is
// present with value 0 is matched by {0} in the usual way.
TEST(FilterMatchTest, CategoriesWithoutACategoryFindNothingAndUnresolvedOnesCountAsZero)
{
    struct Case {
        std::vector<std::uint8_t> categories;
        bool include;
        std::optional<std::uint8_t> category; // nullopt: the programme has none
        bool passes;
    };
    const Case cases[] = {
        {{1}, true, 1, true},
        {{1}, true, 10, false},
        {{10}, true, 10, true},
        {{1}, true, std::nullopt, false},
        {{1}, false, std::nullopt, true},
        {{0}, true, std::nullopt, false}, // no category is not category 0
        {{0}, true, 0, true},             // a category the kernel cannot resolve is
        {{0}, false, 0, false},
        {{3, 10}, false, 1, true},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        filter.Categories() = c.categories;
        filter.SetInclude(List::Categories, c.include);
        // In the message -1 marks a missing category, a number no byte value can produce.
        EXPECT_EQ(Matches(filter, {.category = c.category}), c.passes)
            << (c.category ? int(*c.category) : -1) << " include " << c.include;
    }
}

// Each list entry is its own question to the film, and one yes is enough. Entries 5 to 8 ask for a
// review, an announcement, advice and a comment, while 0, 1 and 3 here are compared with the
// search state. So entry 5 does not match a film whose search state is 5, and {9, 1} still passes
// on state 1 although 9 matches nothing. Without a film every entry says no, which fails an
// inclusion and passes an exclusion.
TEST(FilterMatchTest, LoadStatesAskTheFilmInListOrder)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> statuses;
        bool include;
        SubjectData programme;
        bool passes;
    };
    const Case cases[] = {
        {"no film has no state", {6}, true, {.announcement = true}, false},
        {"no film passes an exclusion", {3}, false, {}, true},
        {"an announcement", {6}, true, {.film = true, .announcement = true}, true},
        {"reviews are not announcements", {6}, true, {.film = true, .review = true}, false},
        {"a review", {5}, true, {.film = true, .review = true}, true},
        {"announcements are not reviews", {5}, true, {.film = true, .announcement = true}, false},
        {"a recommendation", {7}, true, {.film = true, .advice = true}, true},
        {"no recommendation", {7}, true, {.film = true}, false},
        {"a comment", {8}, true, {.film = true, .comment = true}, true},
        {"no comment", {8}, true, {.film = true}, false},
        {"never searched", {0}, true, {.film = true, .searchState = 0}, true},
        {"nothing found", {3}, true, {.film = true, .searchState = 3}, true},
        {"another search state", {3}, true, {.film = true, .searchState = 2}, false},
        {"the search state excluded", {3}, false, {.film = true, .searchState = 3}, false},
        {"found state 5 is no search state", {5}, true, {.film = true, .searchState = 5}, false},
        {"state 9 is never found", {9}, true, {.film = true, .searchState = 9, .review = true}, false},
        {"the next state of the list", {9, 1}, true, {.film = true, .searchState = 1}, true},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        filter.Statuses() = c.statuses;
        filter.SetInclude(List::Statuses, c.include);
        EXPECT_EQ(Matches(filter, c.programme), c.passes) << c.what;
    }
}

// A programme matches when one of its codes is listed, so {12, 10} passes {10}. Entry 0 matches a
// programme with no codes at all: {0} included accepts {} and rejects {5}. It may stand beside
// ordinary codes without disturbing them, as {0, 10} shows.
TEST(FilterMatchTest, GenresAndCountriesWithCodeZeroForNone)
{
    struct Case {
        std::vector<std::uint8_t> list;
        bool include;
        std::vector<std::uint8_t> codes;
        bool passes;
    };
    const Case cases[] = {
        {{10}, true, {12, 10}, true}, {{10}, true, {12}, false}, {{10}, true, {}, false},
        {{10}, false, {10}, false},   {{10}, false, {3}, true},  {{0}, true, {}, true},
        {{0}, true, {5}, false},      {{0}, false, {}, false},   {{0}, false, {5}, true},
        {{0, 10}, true, {10}, true},
    };
    // A code the other list holds, which must not be looked at.
    const std::vector<std::uint8_t> elsewhere {200};
    // Genres and countries follow the same rules, so one table runs over both lists.
    for (const List list : {List::Genres, List::States}) {
        for (const Case& c : cases) {
            CKdFilter filter;
            (list == List::Genres ? filter.Genres() : filter.States()) = c.list;
            filter.SetInclude(list, c.include);
            SubjectData programme;
            // The field not under test holds 200. If the filter read the wrong field, the row with
            // {0} included and no codes would see 200 instead of nothing and fail.
            programme.genres = list == List::Genres ? c.codes : elsewhere;
            programme.countries = list == List::States ? c.codes : elsewhere;
            EXPECT_EQ(Matches(filter, programme), c.passes)
                << (list == List::Genres ? "genres " : "countries ") << c.codes.size() << " include " << c.include;
        }
    }
}

// Passing one criterion must not settle the whole match. The programme has no film, so the
// exclusion of status 3 lets it through, and the genres then decide: 10 passes and 8 fails.
TEST(FilterMatchTest, StatusExclusionThenTheProgrammesOwnGenres)
{
    CKdFilter filter;
    // The include flag is left alone here; lists of a new filter exclude.
    filter.Statuses() = {3};
    filter.Genres() = {10};
    filter.SetInclude(List::Genres, true);
    EXPECT_TRUE(Matches(filter, {.genres = {10}}));
    EXPECT_FALSE(Matches(filter, {.genres = {8}}));
}

// A bound of 0 is no bound, so {1980, 0} limits only from below. An unknown year passes only when
// neither bound is set.
TEST(FilterMatchTest, YearBoundsAreInclusiveAndAnUnknownYearFailsThem)
{
    struct Case {
        std::uint32_t min;
        std::uint32_t max;
        int year; // 0 unknown
        bool passes;
    };
    const Case cases[] = {
        {1980, 0, 1979, false}, {1980, 0, 1980, true},  {1980, 0, 0, false},
        {0, 1960, 1960, true},  {0, 1960, 1961, false}, {0, 1960, 0, false},
        {1970, 1979, 1969, false}, {1970, 1979, 1970, true}, {1970, 1979, 1979, true}, {1970, 1979, 1980, false},
        {0, 0, 0, true},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        filter.SetYearMin(c.min);
        filter.SetYearMax(c.max);
        // A programme stores its year as a byte counted from kYearBase, with 0 kept for unknown.
        // Zero therefore skips the subtraction, which would otherwise leave an arbitrary remainder
        // after the cast. Table years must lie between kYearBase + 1 and kYearBase + 255 to
        // survive it.
        const std::uint8_t stored = c.year == 0 ? 0 : static_cast<std::uint8_t>(c.year - kYearBase);
        EXPECT_EQ(Matches(filter, {.year = stored}), c.passes) << c.min << "-" << c.max << ": " << c.year;
    }
}

// One pattern found in the text is enough for a hit, so {"сталкер", "Солярис"} passes as an
// inclusion on its second entry.
TEST(FilterMatchTest, PatternsAreLowerCasedSubstrings)
{
    struct Case {
        std::vector<const char*> patterns;
        bool include;
        bool passes;
    };
    const Case cases[] = {
        {{"СОЛЯРИС"}, true, true},
        {{"ляри"}, true, true}, // not whole words
        {{"сталкер"}, true, false},
        {{"сталкер", "Солярис"}, true, true},
        {{"солярис"}, false, false},
        {{"сталкер"}, false, true},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        for (const char* pattern : c.patterns)
            filter.Patterns().push_back(W(pattern));
        filter.SetInclude(List::Patterns, c.include);
        // The text is in lower case already, so "СОЛЯРИС" can be found only if the filter lowers
        // its own pattern before the search.
        EXPECT_EQ(Matches(filter, {.texts = {W("фильм солярис (ссср, 1972)")}}), c.passes)
            << kd::test::U(filter.Patterns().front()) << " include " << c.include;
    }
}

// The order is part of the contract: a criterion that fails must spare the programme the later
// questions. Every list gets an entry, because an empty one restricts nothing and would leave no
// reason to ask.
TEST(FilterMatchTest, CriteriaAreAskedInTheirOrderUpToTheFirstFailure)
{
    CKdFilter filter;
    filter.Channels() = {1};
    filter.Categories() = {1};
    filter.Ratings() = {0};
    filter.Statuses() = {4};
    filter.Genres() = {0};
    filter.States() = {0};
    filter.SetYearMin(1900);
    filter.Patterns() = {"x"};
    for (const List list : {List::Channels, List::Categories, List::Ratings, List::Statuses, List::Genres,
                            List::States, List::Patterns})
        filter.SetInclude(list, true);

    // Fields left out must pass by their defaults: mark 0 meets Ratings {0}, and missing genres
    // and countries meet the 0 in their lists.
    FakeFilterSubject passing({.category = 1, .film = true, .searchState = 4, .year = 150, .texts = {"x"}});
    EXPECT_TRUE(filter.Match(passing));
    // The status criterion asks two things, first whether there is a film and then its search
    // state. The comparison is exact, so a repeated or additional question fails it too.
    EXPECT_EQ(passing.asked, (std::vector<std::string> {"channel", "category", "mark", "film", "state", "genres",
                                                        "countries", "year", "text"}));

    // Category 2 is not in {1}, so the log has to end there, with neither mark nor film asked.
    FakeFilterSubject failing({.category = 2});
    EXPECT_FALSE(filter.Match(failing));
    EXPECT_EQ(failing.asked, (std::vector<std::string> {"channel", "category"}));
}

// Answers from a map filled by the test. The lookups use at(), which throws for a number not
// entered, so asking about a wrong film fails the test instead of reading as a film without
// honours.
class FakeHonours : public FilmHonours {
public:
    // Directors holds one word of flags for each director and awards one byte for each award.
    // Flags without a value model a film that cannot be read, which differs from flags of 0.
    struct Film {
        std::optional<std::uint32_t> flags;
        std::vector<std::uint16_t> directors;
        std::vector<std::uint8_t> awards;
    };

    std::optional<std::uint32_t> FilmFlags(std::uint32_t film) override { return films.at(film).flags; }
    // Stops at the first director the test accepts; a film without directors gives false.
    bool AnyDirector(std::uint32_t film, const std::function<bool(std::uint16_t)>& test) override
    {
        const auto& directors = films.at(film).directors;
        return std::any_of(directors.begin(), directors.end(), test);
    }
    bool AnyAward(std::uint32_t film, const std::function<bool(std::uint8_t)>& test) override
    {
        const auto& awards = films.at(film).awards;
        return std::any_of(awards.begin(), awards.end(), test);
    }

    std::map<std::uint32_t, Film> films;
};

TEST(FilterMatchTest, HonoursOfTheEncyclopediaFilmCombineWithOr)
{
    // The enumerators are the film numbers, so Hit is film 0. That checks in passing that 0 is a
    // real film and is not taken for a missing one.
    enum : std::uint32_t { Hit, Voted, Classic, Won, Nominated, Plain, Unreadable };
    FakeHonours honours;
    honours.films[Hit] = {MovieFlag::kHit, {}, {}};
    honours.films[Voted] = {MovieFlag::kVoted, {PersonRole::kDirector}, {}};
    // The classic is the second director, so a search that looked only at the first would miss it.
    honours.films[Classic] = {0, {0, kPersonClassic}, {}};
    // The same trap for awards: the nomination comes first and the award that was won, 0, second.
    honours.films[Won] = {0, {}, {kAwardNominatedOnly, 0}};
    honours.films[Nominated] = {0, {}, {kAwardNominatedOnly, kAwardNominatedOnly}};
    // The classic flag sits on the film while its director has none.
    honours.films[Plain] = {MovieFlag::kClassicDirector, {0}, {}};
    honours.films[Unreadable] = {std::nullopt, {}, {}};

    struct Case {
        std::uint32_t bits;
        std::optional<std::uint32_t> film;
        bool passes;
    };
    using F = CKdFilter;
    // Bits of 0 ask nothing and pass even without a film; once a bit is set, a missing film fails.
    // Several bits need only one that holds: kAwarded with kNominated accepts Nominated through
    // the second, though kAwarded alone rejects it.
    const Case cases[] = {
        {0, std::nullopt, true},
        {F::kHits, std::nullopt, false},
        {F::kAwarded | F::kNominated, std::nullopt, false},
        {F::kHits, Hit, true},
        {F::kHits, Voted, false},
        {F::kVoted, Voted, true},
        {F::kVoted, Hit, false},
        {F::kClassical, Classic, true},
        {F::kClassical, Voted, false},
        {F::kClassical, Plain, false}, // the film's own flag is not the director's
        {F::kAwarded, Won, true},
        {F::kAwarded, Nominated, false},
        {F::kNominated, Nominated, true},
        {F::kNominated, Classic, false},
        {F::kAwarded | F::kNominated, Nominated, true},
        {F::kHits | F::kClassical, Classic, true},
        {F::kHits | F::kVoted, Unreadable, false},
        {F::kHits | F::kVoted | F::kClassical | F::kAwarded | F::kNominated, Plain, false},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        filter.SetCatalogue(c.bits);
        EXPECT_EQ(filter.MatchCatalogueFlags(c.film, honours), c.passes)
            << "bits " << c.bits << " film " << (c.film ? int(*c.film) : -1);
    }
}

} // namespace
