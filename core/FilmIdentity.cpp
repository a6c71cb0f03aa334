/*
 * Decides by elimination: each test can only rule the pair out, and a value missing on either side
 * skips its test. Titles are the exception, since at least one kind must be present on both sides
 * and agree.
 */
#include "core/FilmIdentity.h"

#include <algorithm>
#include <cstdlib>

#include "core/PersonMatching.h"
#include "core/TitleMatching.h"

namespace {

bool Contains(const std::vector<std::uint8_t>& codes, std::uint8_t code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

bool MatchProgrammeToFilm(const FilmIdentity& first, const FilmIdentity& second, int mode) {
    bool titlesCompared = false;
    if (!first.russianTitles.empty() && !second.russianTitles.empty()) {
        if (!AnyTitleMatches(first.russianTitles, second.russianTitles))
            return false;
        titlesCompared = true;
    }
    // Two identities without a comparable pair of titles are never one film.
    bool titlesAgree = titlesCompared;
    // When both sides have original titles, these overrule agreeing Russian ones.
    if (!first.originalTitles.empty() && !second.originalTitles.empty())
        titlesAgree = AnyTitleMatches(first.originalTitles, second.originalTitles);
    if (!titlesAgree)
        return false;

    if (!first.russianDirectors.empty() && !second.russianDirectors.empty() &&
        !AnyPersonMatches(first.russianDirectors, second.russianDirectors))
        return false;
    if (!first.nativeDirectors.empty() && !second.nativeDirectors.empty() &&
        !AnyPersonMatches(first.nativeDirectors, second.nativeDirectors))
        return false;

    // The first country of each side must occur in the other's list: {1, 2} and {2, 1} pass, {1,
    // 2} and {2, 3} fail.
    if (!first.countries.empty() && !second.countries.empty() &&
        (!Contains(second.countries, first.countries.front()) || !Contains(first.countries, second.countries.front())))
        return false;

    // Years 199 and 202 still match, 199 and 203 do not.
    if (first.year != 0 && second.year != 0 && std::abs(first.year - second.year) > 3)
        return false;
    // Here years 1 and 2 skip the test as 0 does. Series 0 against 5 counts as different.
    if (mode != 0 && first.year > 2 && second.year > 2 && first.series != second.series)
        return false;
    return true;
}
