/*
 * Matches each recommendation to a programme in the database and gathers what is new in a
 * delivery, leaving the database's own films and programmes unchanged. StoreAdvice finds the
 * programme, takes its film or has FindAdviceFilm choose or make one, and adds the advice unless
 * that adviser already has one for the film. The delivery is also the memory between calls: later
 * records see the films, bindings and advices that earlier ones added. Finish belongs after the
 * last StoreAdvice, as it puts the collected days in order.
 */
#include "loading/AdvicesCollector.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/FilmIdentity.h"
#include "core/TvDate.h"
#include "loading/TopicIdentity.h"

namespace {

constexpr long kNearbyDays = 30;

FilmIdentity IdentityOf(const CKdMovie& film)
{
    FilmIdentity identity;
    FillFilmIdentity(film, identity);
    return identity;
}

} // namespace

AdvicesCollector::AdvicesCollector(const CKdBase& base, const CKdKernel& kernel, AdvicesDelivery& delivery)
    : base_(base), kernel_(kernel), delivery_(delivery)
{
}

// Compares addresses, not contents: a film is new only if the delivery owns that very object.
bool AdvicesCollector::IsNewFilm(const CKdMovie* film) const
{
    return std::any_of(delivery_.newFilms.begin(), delivery_.newFilms.end(),
                       [film](const std::unique_ptr<CKdMovie>& made) { return made.get() == film; });
}

// An advice can sit in two places, on the film itself or, for a film of the database, in the
// delivery's own list, so both are searched.
bool AdvicesCollector::HasAdvice(const CKdMovie& film, std::uint32_t adviser) const
{
    const auto ofAdviser = [adviser](const std::unique_ptr<CKdAdvice>& advice) {
        return advice->GetAdviserId() == adviser;
    };
    if (std::any_of(film.Advices().begin(), film.Advices().end(), ofAdviser))
        return true;
    return std::any_of(delivery_.newAdvices.begin(), delivery_.newAdvices.end(),
                       [&](const std::unique_ptr<CKdAdvice>& advice) {
                           return advice->GetFilm() == &film && advice->GetAdviserId() == adviser;
                       });
}

// Looks up 61 dates, the day itself included, and leaves out those for which the channel has no
// unit.
std::vector<const CKdUnit*> AdvicesCollector::NearbyDays(std::uint16_t channel, std::time_t day) const
{
    std::vector<const CKdUnit*> days;
    for (long offset = -kNearbyDays; offset <= kNearbyDays; ++offset)
        if (const CKdUnit* unit = base_.FindUnit(AddDays(day, offset), channel))
            days.push_back(unit);
    return days;
}

bool AdvicesCollector::StoreAdvice(const AdviceRecord& record)
{
    const CKdAdviser* adviser = kernel_.FindAdviser(static_cast<long>(record.adviser), true);
    if (adviser == nullptr || adviser->GetAutoLoad() == 0)
        return false;
    const CKdUnit* unit = base_.FindUnit(record.day, record.channel);
    if (unit == nullptr)
        return false;
    // The start must agree to the second; a programme that has been moved by a minute is not found
    // and its record is turned down.
    const auto found = std::find_if(unit->Topics().begin(), unit->Topics().end(),
                                    [&](const CKdTopic* topic) { return topic->GetStart() == record.start; });
    if (found == unit->Topics().end())
        return false;
    CKdTopic& topic = **found;

    // A programme this delivery gave a film keeps it.
    const auto bound = delivery_.bindings.find(&topic);
    // Bindings live only in the delivery, so the programme's own film is asked for only when there
    // is no binding.
    CKdMovie* film = bound != delivery_.bindings.end() ? bound->second : topic.GetFilm();
    if (film == nullptr)
        film = FindAdviceFilm(topic, record.titles);
    if (film == nullptr)
        return false;
    if (!HasAdvice(*film, record.adviser)) {
        auto advice = std::make_unique<CKdAdvice>(film, record.adviser, record.rating, record.body);
        // A new film carries its advices itself, while one from the database must not be changed
        // here, so its advice waits in the delivery.
        if (IsNewFilm(film))
            film->Advices().push_back(std::move(advice));
        else
            delivery_.newAdvices.push_back(std::move(advice));
    }
    // Reached also when the advice was known already, so the day is listed even if the record
    // added nothing else.
    if (std::find(delivery_.days.begin(), delivery_.days.end(), record.day) == delivery_.days.end())
        delivery_.days.push_back(record.day);
    return true;
}

CKdMovie* AdvicesCollector::FindAdviceFilm(CKdTopic& topic, const std::vector<std::string>& titles)
{
    FilmIdentity shown;
    FillTopicIdentity(topic, shown);
    // Films of this delivery come first, so that a second record for the same film, perhaps on
    // another channel, does not create it twice.
    for (const auto& film : delivery_.newFilms)
        if (MatchProgrammeToFilm(shown, IdentityOf(*film), 1)) {
            delivery_.bindings[&topic] = film.get();
            return film.get();
        }
    const std::vector<const CKdUnit*> nearby = NearbyDays(topic.GetChannel(), topic.GetDay());
    for (const CKdUnit* unit : nearby)
        for (const CKdTopic* other : unit->Topics()) {
            CKdMovie* film = other->GetFilm();
            if (film != nullptr && MatchProgrammeToFilm(shown, IdentityOf(*film), 1)) {
                delivery_.bindings[&topic] = film;
                return film;
            }
        }

    std::vector<std::string> original;
    if (!shown.originalTitles.empty() && !shown.originalTitles.front().empty())
        original.push_back(shown.originalTitles.front());
    delivery_.newFilms.push_back(
        std::make_unique<CKdMovie>(titles, std::move(original), shown.countries, shown.year, shown.series));
    // The delivery owns the film through a unique_ptr, so this pointer and the bindings stay valid
    // when the vector grows.
    CKdMovie* film = delivery_.newFilms.back().get();
    delivery_.bindings[&topic] = film;
    const FilmIdentity made = IdentityOf(*film);
    for (const CKdUnit* unit : nearby)
        for (CKdTopic* other : unit->Topics()) {
            // Programmes that have a film or a binding keep it; this also passes over the topic
            // itself, which was bound just above.
            if (other->GetFilm() != nullptr || delivery_.bindings.count(other) != 0)
                continue;
            FilmIdentity identity;
            FillTopicIdentity(*other, identity);
            if (MatchProgrammeToFilm(identity, made, 1))
                delivery_.bindings[other] = film;
        }
    return film;
}

// StoreAdvice lets each day in only once, so sorting is all that remains.
void AdvicesCollector::Finish() { std::sort(delivery_.days.begin(), delivery_.days.end()); }
