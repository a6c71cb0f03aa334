/*
 * Answers a filter's questions about one programme, from its film when it has one and otherwise
 * from what the title yields. The film pointer is taken once, at construction. Category, genres
 * and title analysis are worked out on demand through the programme, which is why it is held by a
 * non-const reference. SearchState, HasReview, HasAnnouncement, HasAdvice and HasComment read the
 * film directly, so HasFilm must have returned true before they are called.
 */
#include "views/logic/TopicFilterSubject.h"

#include <algorithm>

#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"

namespace {

// Channels of these categories and above show no films.
constexpr std::uint8_t kFirstFilmlessChannelCategory = 4;

// False for both kinds when the film has no reviews.
bool HasReviewOfKind(const CKdMovie& film, bool announcement)
{
    const auto& reviews = film.Reviews();
    return std::any_of(reviews.begin(), reviews.end(),
                       [announcement](const auto& review) { return review->IsAnnouncement() == announcement; });
}

} // namespace

TopicFilterSubject::TopicFilterSubject(CKdTopic& topic, const CKdKernel& kernel)
    : topic_(topic), kernel_(kernel), film_(topic.GetFilm())
{
}

void TopicFilterSubject::ResolveCategory(CKdTopic& topic, const CKdKernel& kernel)
{
    // Tested before the channel lookup, so a programme already resolved does not cost one.
    if (topic.GetFlags() & CKdTopic::kCategoryResolved)
        return;
    ResolveCategory(topic, kernel, kernel.FindChannel(topic.GetChannel(), true));
}

void TopicFilterSubject::ResolveCategory(CKdTopic& topic, const CKdKernel& kernel, const CKdChannel* channel)
{
    if (topic.GetFlags() & CKdTopic::kCategoryResolved)
        return;
    // A programme whose channel the kernel lacks is still offered the film category, but has no
    // channel category to fall back on, so -1 goes in its place.
    const bool showsFilms = channel == nullptr || channel->GetCategory() < kFirstFilmlessChannelCategory;
    topic.ResolveCategory(kernel.GetCategories(), showsFilms ? kernel.GetCategoryOneIndex() : -1,
                          channel == nullptr ? -1 : channel->GetCategoryIndex());
}

std::uint16_t TopicFilterSubject::Channel() { return topic_.GetChannel(); }

std::uint8_t TopicFilterSubject::Mark() { return topic_.GetMark(); }

std::optional<std::uint8_t> TopicFilterSubject::CategoryId()
{
    // Has to come before GetCategory is read. A negative index then gives nullopt, while an index
    // for which the kernel finds no category gives the id 0.
    ResolveCategory(topic_, kernel_);
    const int index = topic_.GetCategory();
    if (index < 0)
        return std::nullopt;
    const CKdCategory* category = kernel_.FindCategory(index, false);
    return category == nullptr ? 0 : category->GetId();
}

bool TopicFilterSubject::HasFilm() { return film_ != nullptr; }

std::uint16_t TopicFilterSubject::SearchState() { return film_->GetSearchState(); }

bool TopicFilterSubject::HasReview() { return HasReviewOfKind(*film_, false); }

bool TopicFilterSubject::HasAnnouncement() { return HasReviewOfKind(*film_, true); }

bool TopicFilterSubject::HasAdvice() { return !film_->Advices().empty(); }

bool TopicFilterSubject::HasComment() { return !film_->GetComment().empty() || !topic_.GetComment().empty(); }

const std::vector<std::uint8_t>& TopicFilterSubject::Genres()
{
    // The film's list wins even when it is empty; the title is consulted only for a programme
    // without a film.
    if (film_ != nullptr)
        return film_->Genres();
    topic_.DetectGenres();
    return topic_.GetGenres();
}

const std::vector<std::uint8_t>& TopicFilterSubject::Countries()
{
    if (film_ != nullptr)
        return film_->Countries();
    // The analysis has to run before the countries are read; Year does the same for its value.
    topic_.Analyse();
    return topic_.GetCountries();
}

std::uint8_t TopicFilterSubject::Year()
{
    if (film_ != nullptr)
        return film_->GetYear();
    topic_.Analyse();
    return topic_.GetYear();
}

bool TopicFilterSubject::MatchesText(std::string_view lowerCasePattern)
{
    return topic_.MatchesText(lowerCasePattern, false, false) != nullptr;
}
