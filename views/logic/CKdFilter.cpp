/*
 * Decides whether a programme passes the filter. Match asks the subject for a value when the
 * criterion that needs it is set, and returns at the first failure. The lists go through Passes,
 * which compares "found" with the list's include flag, so one search serves both requiring and
 * forbidding. Match does not look at the honour bits; a caller that wants them tested must also
 * call MatchCatalogueFlags.
 */
#include "views/logic/CKdFilter.h"

#include <algorithm>

#include "encyclopedia/CatalogueFlags.h"
#include "platform/text/Cp1251.h"
#include "views/logic/FilmHonours.h"
#include "views/logic/FilterSubject.h"
#include "views/logic/TopicFilterSubject.h"

namespace {

template <class T, class V>
bool Contains(const std::vector<T>& list, V value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Code 0 stands for "none at all".
bool FindsCode(const std::vector<std::uint8_t>& wanted, const std::vector<std::uint8_t>& codes)
{
    // With 0 and 7 wanted, a programme without codes is found by the 0, one with 3 and 7 by the 7.
    return std::any_of(wanted.begin(), wanted.end(),
                       [&codes](std::uint8_t code) { return code == 0 ? codes.empty() : Contains(codes, code); });
}

bool HasLoadState(FilterSubject& subject, std::uint8_t state)
{
    switch (state) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        // States 0 to 4 exclude one another; 5 to 8 are separate properties that may hold beside
        // them.
        return subject.SearchState() == state;
    case 5:
        return subject.HasReview();
    case 6:
        return subject.HasAnnouncement();
    case 7:
        return subject.HasAdvice();
    case 8:
        return subject.HasComment();
    default:
        // An unknown state finds nothing, so it cannot satisfy an including list.
        return false;
    }
}

} // namespace

CKdFilter::CKdFilter(std::string title) : title_(std::move(title)), columns_(DefaultColumns()) {}

const std::vector<std::uint32_t>& CKdFilter::DefaultColumns()
{
    static const std::vector<std::uint32_t> columns {1, 2, 3, 4, 5, 6, 11, 12};
    return columns;
}

bool CKdFilter::RestrictsOnlyByCategory() const
{
    // The include flag is not consulted: a list of forbidden categories counts too.
    return !categories_.empty() && channels_.empty() && ratings_.empty() && statuses_.empty() && genres_.empty() &&
           states_.empty() && patterns_.empty() && yearMin_ == 0 && yearMax_ == 0;
}

bool CKdFilter::Match(FilterSubject& subject) const
{
    if (!channels_.empty() && !Passes(List::Channels, Contains(channels_, subject.Channel())))
        return false;
    if (!categories_.empty()) {
        const std::optional<std::uint8_t> category = subject.CategoryId();
        // No category counts as not found: it fails an including list and passes an excluding one.
        if (!Passes(List::Categories, category && Contains(categories_, *category)))
            return false;
    }
    if (!ratings_.empty() && !Passes(List::Ratings, Contains(ratings_, subject.Mark())))
        return false;
    if (!statuses_.empty()) {
        // Without a film no state is found, so an excluding list lets the programme through.
        const bool found = subject.HasFilm() && std::any_of(statuses_.begin(), statuses_.end(), [&](std::uint8_t state) {
                               return HasLoadState(subject, state);
                           });
        if (!Passes(List::Statuses, found))
            return false;
    }
    if (!genres_.empty() && !Passes(List::Genres, FindsCode(genres_, subject.Genres())))
        return false;
    if (!states_.empty() && !Passes(List::States, FindsCode(states_, subject.Countries())))
        return false;
    if (yearMin_ != 0 || yearMax_ != 0) {
        const std::uint8_t stored = subject.Year();
        // An unknown year fails as soon as either bound is set.
        if (stored == 0)
            return false;
        // The year is stored as a distance from kYearBase and must be widened before the
        // comparison.
        const std::uint32_t year = stored + static_cast<std::uint32_t>(kYearBase);
        if (year < yearMin_ || (yearMax_ != 0 && year > yearMax_))
            return false;
    }
    if (!patterns_.empty()) {
        const bool found = std::any_of(patterns_.begin(), patterns_.end(), [&](const std::string& pattern) {
            // The pattern is lowered here at each test; the filter keeps it as entered.
            return subject.MatchesText(kd::ToLower(pattern));
        });
        if (!Passes(List::Patterns, found))
            return false;
    }
    return true;
}

bool CKdFilter::Match(CKdTopic& topic, const CKdKernel& kernel) const
{
    TopicFilterSubject subject(topic, kernel);
    return Match(subject);
}

bool CKdFilter::MatchCatalogueFlags(std::optional<std::uint32_t> film, FilmHonours& honours) const
{
    if (catalogue_ == 0)
        return true;
    if (!film)
        return false;
    if (catalogue_ & (kHits | kVoted)) {
        // A film without flags counts as having none, and the other honours are still tried.
        const std::uint32_t flags = honours.FilmFlags(*film).value_or(0);
        if (((catalogue_ & kHits) && (flags & MovieFlag::kHit)) || ((catalogue_ & kVoted) && (flags & MovieFlag::kVoted)))
            return true;
    }
    if ((catalogue_ & kClassical) &&
        honours.AnyDirector(*film, [](std::uint16_t flags) { return (flags & kPersonClassic) != 0; }))
        return true;
    if (catalogue_ & (kAwarded | kNominated)) {
        return honours.AnyAward(*film, [this](std::uint8_t flags) {
            // Each award is tested against one bit: with kAwarded alone, a mere nomination looks
            // for kNominated and does not match.
            return (catalogue_ & ((flags & kAwardNominatedOnly) ? kNominated : kAwarded)) != 0;
        });
    }
    return false;
}
