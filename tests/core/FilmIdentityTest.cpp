/*
 * Checks how two film descriptions are judged to be the same film. A table of cases starts from
 * two equal films, changes one or both, and compares the verdict with the expected one. As
 * everything else stays equal, a failure points at the changed property. In general, data missing
 * on one side does not prevent a match, but contradicting data does.
 */
#include "core/FilmIdentity.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::W;

// The literals are UTF-8; W turns them into the Windows-1251 text the matching works on.
std::vector<std::string> List(std::initializer_list<const char*> utf8) {
    std::vector<std::string> list;
    for (const char* text : utf8)
        list.push_back(W(text));
    return list;
}

// The base film has every property filled in, so a case can clear or replace one and leave the
// others agreeing.
FilmIdentity Film() {
    FilmIdentity film;
    film.russianTitles = List({"Солярис"});
    film.originalTitles = List({"Solaris"});
    film.russianDirectors = List({"Андрей Тарковский"});
    film.nativeDirectors = List({"Андрей Тарковский"});
    // Years count from 1800, so 195 and 198 in the cases below mean 1995 and 1998.
    film.year = 172; // 1972
    film.series = 0;
    film.countries = {1};
    return film;
}

TEST(MatchProgrammeToFilmTest, Cases) {
    // The member initialisers build two equal films for each new Pair.
    struct Pair {
        FilmIdentity x = Film();
        FilmIdentity y = Film();
    };
    using Change = std::function<void(Pair&)>;
    // Titles need at least one comparable pair: Russian with Russian or original with original.
    // Countries need the first of each film somewhere in the other's list, so {6, 11} against {11}
    // fails because 6 is missing. Years may differ by three at most, in either direction.
    // Differing series refuse a match in mode 1 but not in mode 0, and not when a year is 0 or the
    // years are as low as 2 and 3.
    const struct {
        const char* what;
        int mode;
        bool match;
        Change change;
    } cases[] = {
        {"equal", 1, true,
         [](Pair&) {}},
        {"Russian titles differ", 0, false,
         [](Pair& p) { p.y.russianTitles = List({"Сталкер"}); }},
        {"Russian titles match in key", 0, true,
         [](Pair& p) { p.y.russianTitles = List({"Х", "СОЛЯРИС!"}); }},
        {"original titles differ", 0, false,
         [](Pair& p) { p.y.originalTitles = List({"Stalker"}); }},
        {"only original titles on both sides", 0, true,
         [](Pair& p) { p.x.russianTitles.clear(); p.y.russianTitles.clear(); }},
        {"original titles on one side only", 0, true,
         [](Pair& p) { p.y.originalTitles.clear(); }},
        {"no comparable title pair", 0, false,
         [](Pair& p) { p.x.originalTitles.clear(); p.y.russianTitles.clear(); }},
        {"no titles at all", 0, false,
         [](Pair& p) { p.x = FilmIdentity(); p.y = FilmIdentity(); }},
        {"Russian directors differ", 0, false,
         [](Pair& p) { p.y.russianDirectors = List({"Сергей Бондарчук"}); }},
        {"Russian directors in another form", 0, true,
         [](Pair& p) { p.y.russianDirectors = List({"Тарковский, Андрей"}); }},
        {"native directors differ", 0, false,
         [](Pair& p) { p.y.nativeDirectors = List({"Сергей Бондарчук"}); }},
        // Latin letters give no name keys, and a name without keys is matched.
        {"native directors in Latin letters", 0, true,
         [](Pair& p) {
             p.x.nativeDirectors = List({"Andrei Tarkovsky"});
             p.y.nativeDirectors = List({"Sergei Bondarchuk"});
         }},
        {"directors on one side only", 0, true,
         [](Pair& p) { p.x.russianDirectors.clear(); }},
        {"first countries in each other", 0, true,
         [](Pair& p) { p.x.countries = {6, 11}; p.y.countries = {11, 6}; }},
        {"first country of one missing in the other", 0, false,
         [](Pair& p) { p.x.countries = {6, 11}; p.y.countries = {11}; }},
        {"countries on one side only", 0, true,
         [](Pair& p) { p.y.countries.clear(); }},
        {"years three apart", 0, true,
         [](Pair& p) { p.x.year = 195; p.y.year = 198; }},
        {"years four apart", 0, false,
         [](Pair& p) { p.x.year = 195; p.y.year = 199; }},
        {"years four apart the other way", 0, false,
         [](Pair& p) { p.x.year = 199; p.y.year = 195; }},
        {"unknown year", 0, true,
         [](Pair& p) { p.x.year = 0; p.y.year = 199; }},
        {"series differ", 1, false,
         [](Pair& p) { p.x.series = 1; p.y.series = 2; }},
        {"series differ, mode 0", 0, true,
         [](Pair& p) { p.x.series = 1; p.y.series = 2; }},
        {"series differ, a year unknown", 1, true,
         [](Pair& p) { p.x.series = 1; p.y.series = 2; p.y.year = 0; }},
        {"series differ, a year of 2", 1, true,
         [](Pair& p) { p.x.series = 1; p.y.series = 2; p.x.year = 2; p.y.year = 3; }},
    };
    for (const auto& c : cases) {
        // Built inside the loop, so that no change leaks into the next case.
        Pair pair;
        c.change(pair);
        EXPECT_EQ(MatchProgrammeToFilm(pair.x, pair.y, c.mode), c.match) << c.what;
    }
}

} // namespace
