/*
 * Gives films to the new programmes that have none and gathers what follows from that for the
 * stored ones. Each item first takes its announcements as reviews of a film, either one an earlier
 * item got or one made for it. The auto-selection then judges the item, and the result is compared
 * with the stored showings of its channel or, outside the film categories, with the stored
 * programme at its start. Reviews, bindings and re-tests that concern stored data are collected in
 * the delivery. Two walk positions carry over from item to item, so the items must come in sorted
 * order.
 */
#include "loading/DeliveryPreparation.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/TvDate.h"
#include "loading/AnnouncementOrder.h"

namespace {

// New programmes take films of programmes at most this many days away.
constexpr long kFilmReach = 30;
// Channels of a category id below this show films: the film category and
// the encyclopedia apply to them.
constexpr std::uint8_t kFirstFilmlessChannelCategory = 4;
// The mark of a programme the auto-selection chose. A stored programme that carries it is tested
// again when its film is about to gain something.
constexpr std::uint8_t kAutoSelected = 6;

bool HasFlag(const CKdTopic& topic, std::uint8_t flag) { return (topic.GetFlags() & flag) != 0; }

// Decides which way BindItem goes: film-like items are compared by title across the channel's
// days, the others only by start and channel. A missing category counts as not film-like.
bool IsFilmLike(const CKdCategory* category)
{
    if (category == nullptr)
        return false;
    const std::uint8_t id = category->GetId();
    return id == 1 || id == 2 || id == 3 || id == 10;
}

// A channel the kernel does not know shows no films. Category id 3 still passes, 4 does not.
bool ShowsFilms(const CKdChannel* channel)
{
    return channel != nullptr && channel->GetCategory() < kFirstFilmlessChannelCategory;
}

// The limit is inclusive and works both ways: 30 days before or after passes, 31 does not.
bool WithinReach(std::time_t a, std::time_t b) { return std::labs(DaysBetween(a, b)) <= kFilmReach; }

// Orders the filed starts of showings against a start.
struct ByStart {
    // equal_range compares element with value and value with element, so both argument orders are
    // needed.
    bool operator()(const std::pair<std::time_t, std::uint32_t>& a, std::time_t b) const { return a.first < b; }
    bool operator()(std::time_t a, const std::pair<std::time_t, std::uint32_t>& b) const { return a < b.first; }
};

} // namespace

// The film a new programme is about to take while it is bound.
struct DeliveryPreparation::Binding {
    // Null when the kernel does not know the item's channel.
    const CKdChannel* channel = nullptr;
    // Points into made, at another item's film or at nothing, and owns nothing. It is cleared once
    // the film has been merged into a stored one, because the film is gone by then.
    CKdMovie* film = nullptr;          // the film-to-be
    // Ownership moves to the delivery if the film survives; a merge into a stored film destroys
    // it.
    std::unique_ptr<CKdMovie> made;     // the film-to-be when made for this item
    // Also set when the item ends up with a stored film during the channel walk, which keeps the
    // end of that walk from delivering a film.
    bool reused = false;                // taken from another programme
    bool stored = false;                // a film of the database: only read here
    bool selected = false;              // the auto-selection chose the item
};

// The order of the passes matters: the first loop makes the films and reviews, the second lets
// leftover items share those films, the re-tests read the complete list of new reviews, and unused
// files go last, after every step that releases some.
void DeliveryPreparation::BindTopics(const std::vector<CKdMovie*>& films)
{
    filmCategory_ = kernel_.GetCategoryOneIndex();
    // A channel's channel-days follow its next-unit links in the order of
    // the channel-day list; their programmes are laid out once, channel by
    // channel, for the walks below.
    showings_.clear();
    // One slot per possible channel id lets the walks index by id directly. The list must keep its
    // size until the binding is over, since references into it are handed out.
    showings_.resize(CKdTopic::kChannelSlots);
    for (const auto& unit : base_.Units()) {
        if (unit->GetChannel() >= showings_.size())
            continue;
        // The film is noted as the database has it now. A film the call proposes for a stored
        // programme goes into the delivery's bindings and does not show up here.
        auto& showings = showings_[unit->GetChannel()].showings;
        for (CKdTopic* topic : unit->Topics())
            showings.push_back(Showing{unit->GetDay(), topic->GetStart(), topic, topic->GetFilm(), nullptr});
    }
    // These maps are keyed by film pointers or hold item pointers of one call, so nothing may
    // remain from an earlier one.
    newFilmItems_.clear();
    newFilmItemPlaces_.clear();
    newFilmIdentities_.clear();

    // The announcements are consumed from the end (the earliest) with a
    // position that passes those no programme takes, so that an old one left
    // from an earlier cycle does not stop the others from being taken.
    std::ptrdiff_t position = static_cast<std::ptrdiff_t>(announcements_.size()) - 1;
    // Moves only forward through the stored programmes, shared by all items of the loop.
    std::size_t storedPosition = 0;
    for (const auto& item : delivery_.newTopics) {
        if (item->GetFilm() == nullptr)
            BindItem(*item, position, storedPosition);
    }
    // Consumed announcements were left as null slots so that the walk position stayed valid; they
    // can be removed only now.
    std::erase_if(announcements_, [](const std::unique_ptr<CKdAnnounce>& announcement) { return !announcement; });

    // An item early in the order could not see films made for later ones. If a film is made for a
    // showing on the 5th, an unannounced showing of it on the 2nd, same channel, finds it in this
    // second pass.
    for (const auto& item : delivery_.newTopics) {
        ResolveCategory(*item);
        if (item->GetFilm() != nullptr)
            continue;
        if (!IsFilmLike(kernel_.FindCategory(item->GetCategory(), false)))
            continue;
        item->Analyse();
        if (const CKdTopic* other = FindNewFilmItem(*item)) {
            item->BindFilm(other->GetFilm());
            // The mark comes along with the film, so a showing of an auto-selected film is marked
            // like the item that got it.
            item->SetMark(other->GetMark());
        }
    }

    // Runs after the binding because reviews added to stored films on the way count here as well.
    RetestStoredSelections(films);

    CorrectShiftedDays(delivery_.newTopics, delivery_.newTopics, nullptr);
    CorrectShiftedDays(delivery_.newTopics, base_.Topics(), nullptr);
    CorrectShiftedDays(base_.Topics(), delivery_.newTopics, &delivery_.determinations);

    DropUnusedFiles();
}

// Announcements come first because they alone give the item a film at this point; an item without
// any can still take a stored film in the channel walk. Category and auto-selection must be
// settled before the comparison with stored programmes, which uses both to decide on re-tests.
void DeliveryPreparation::BindItem(CKdTopic& item, std::ptrdiff_t& position, std::size_t& storedPosition)
{
    Binding binding;
    binding.channel = Channel(item.GetChannel());
    TakeAnnouncementsIntoFilm(item, binding, position);

    ResolveCategory(item);
    const CKdCategory* category = kernel_.FindCategory(item.GetCategory(), false);
    const bool chosen = category != nullptr && category->IsSelected();
    const bool filmLike = IsFilmLike(category);
    // The auto-selection gets the catalogue only for channels that show films. Matching the film
    // itself, below, uses it whatever the channel.
    CatalogueLookup* lookup = ShowsFilms(binding.channel) ? catalogue_ : nullptr;
    if (binding.film != nullptr) {
        // A film of the database takes the delivery's reviews in the merge,
        // which consolidates it there.
        if (!binding.stored) {
            // Repeated for a reused new film, since this item may just have added reviews to it.
            binding.film->ConsolidateReviews();
            if (catalogue_ != nullptr)
                binding.film->MatchCatalogue(*catalogue_);
            binding.film->AdoptReviewGenres();
        }
        // Only films of this call have an entry here. A film made for this very item gets its
        // first description later, when the channel walk decides to deliver it.
        if (binding.reused && newFilmIdentities_.count(binding.film) != 0)
            DescribeNewFilm(*binding.film);
        // Reviews waiting in the delivery for a stored film are passed separately, because the
        // film itself does not hold them yet.
        if (chosen)
            binding.selected = base_.AutoSelectMovie(*binding.film, lookup, filmLike, DeliveredReviews(binding));
        item.BindFilm(binding.film);
    } else if (chosen) {
        binding.selected = base_.AutoSelectTopic(item, lookup, filmLike);
    }
    if (binding.selected)
        item.SetMark(kAutoSelected);

    if (filmLike) {
        item.Analyse();
        // The item a reused film came from has already been through this walk with it.
        if (!binding.reused)
            WalkChannelDays(item, binding);
    } else {
        BindToStoredTwin(item, binding, storedPosition);
    }
}

// Walks from the shared position towards the front and stops at the first announcement that is not
// for the item, leaving the position there for the next one. The film is looked up or made at the
// first matching announcement, so an item without announcements leaves with no film.
void DeliveryPreparation::TakeAnnouncementsIntoFilm(CKdTopic& item, Binding& binding, std::ptrdiff_t& position)
{
    SettleAnnouncement(position, item);
    for (; position >= 0; --position) {
        std::unique_ptr<CKdAnnounce>& slot = announcements_[static_cast<std::size_t>(position)];
        if (!slot)
            continue;
        if (!Announces(*slot, item))
            break;
        const CKdAnnounce& announcement = *slot;
        const std::uint32_t source = announcement.GetSource();
        bool taken = false;
        if (binding.film == nullptr) {
            item.Analyse();
            if (const CKdTopic* other = FindNewFilmItem(item)) {
                binding.film = other->GetFilm();
                binding.reused = true;
                // The other item may have followed its film into a stored one.
                binding.stored = newFilmIdentities_.count(binding.film) == 0;
                // Matters for a film of this call; for a stored one StoredFilmHolds decides below.
                taken = binding.film->HasReviewFrom(source);
            } else {
                std::vector<std::string> russian;
                std::vector<std::string> original;
                // An absent title gives an empty list, not a list holding an empty string.
                if (!item.GetRussianTitle().empty())
                    russian.push_back(item.GetRussianTitle());
                if (!item.GetOriginalTitle().empty())
                    original.push_back(item.GetOriginalTitle());
                binding.made = std::make_unique<CKdMovie>(std::move(russian), std::move(original), item.GetCountries(),
                                                          item.GetYear(), item.GetSeries());
                binding.film = binding.made.get();
            }
        }
        if (binding.stored) {
            // The film stays as the database holds it; the merge gives it
            // what it takes.
            if (!StoredFilmHolds(*binding.film, announcement))
                AddStoredFilmReview(CreateAnnounceReview(item, announcement, binding.film));
            // Consumed even when the film had the announcement already. The announcement reference
            // dies with the slot, so this must stay the last use of it.
            slot.reset();
            continue;
        }
        // The first review that has the source or the same text settles it. With a review of
        // source 5 and an announcement of source 7 carrying the same text, the film keeps one
        // review with sources 5 and 7. Ids and names are appended together so that the two lists
        // stay in step.
        for (const auto& review : binding.film->Reviews()) {
            if (taken)
                break;
            if (review->HasSource(source)) {
                taken = true;
            } else if (review->HasSameText(announcement.GetText())) {
                review->SourceIds().push_back(source);
                review->SourceNames().push_back(SourceTitle(source));
                taken = true;
            }
        }
        if (!taken)
            binding.film->Reviews().push_back(CreateAnnounceReview(item, announcement, binding.film));
        slot.reset();
    }
}

const std::vector<CKdReview*>* DeliveryPreparation::DeliveredReviews(const Binding& binding) const
{
    // The reviews of a new film are in the film itself, so there is nothing to add for it.
    if (!binding.stored)
        return nullptr;
    const auto delivered = storedFilmReviews_.find(binding.film);
    return delivered != storedFilmReviews_.end() ? &delivered->second : nullptr;
}

// Files a channel on first need and returns the filed lists afterwards, so channels without
// film-like items to walk are not described at all.
DeliveryPreparation::ChannelShowings& DeliveryPreparation::FiledShowings(std::uint16_t channel)
{
    ChannelShowings& filed = showings_[channel];
    if (filed.filed)
        return filed;
    for (std::size_t i = 0; i < filed.showings.size(); ++i) {
        Showing& showing = filed.showings[i];
        // The pointer is kept for the rest of the call, so the cache's entries must stay where
        // they are.
        showing.described = &identities_.OfStored(*showing.topic);
        const auto position = static_cast<std::uint32_t>(i);
        filed.byStart.emplace_back(showing.start, position);
        filed.byTitle.Add(*showing.described, position);
    }
    // Pairs sort by start, then position, so showings with the same start keep the order of the
    // channel-days.
    std::sort(filed.byStart.begin(), filed.byStart.end());
    filed.filed = true;
    return filed;
}

// Compares the item with stored showings and acts on who has a film: both, the stored film absorbs
// the new one; only the showing, the item takes its film; only the item, the showing is bound to
// the new film. The first two end the walk, the third goes on, so one new film can be bound to
// several stored showings.
void DeliveryPreparation::WalkChannelDays(CKdTopic& item, Binding& binding)
{
    if (item.GetChannel() >= showings_.size())
        return;
    ChannelShowings& channel = FiledShowings(item.GetChannel());
    // The item's description (its film's, when it has one) holds while the
    // walk compares it. Only a showing at the item's start or one that
    // shares a title key with it can show its film: the walk visits those,
    // in the order of the channel-days.
    TopicIdentityCache::Entry scratch;
    // May refer to the scratch entry, which therefore has to outlive the loop.
    const TopicIdentityCache::Entry& described = identities_.Of(item, scratch);
    std::vector<std::uint32_t> candidates;
    const auto at = std::equal_range(channel.byStart.begin(), channel.byStart.end(), item.GetStart(), ByStart());
    for (auto showing = at.first; showing != at.second; ++showing)
        candidates.push_back(showing->second);
    channel.byTitle.Collect(described, candidates);

    for (const std::uint32_t position : candidates) {
        Showing& showing = channel.showings[position];
        if (!WithinReach(showing.day, item.GetDay()))
            continue;
        CKdTopic& stored = *showing.topic;
        const bool same = showing.start == item.GetStart();
        CKdMovie* film = showing.film;
        if (film != nullptr && binding.film != nullptr) {
            // The same start on the same channel is enough without comparing titles.
            if (same || film->IsSameFilm(*binding.film, 1)) {
                // The item lets go first, because the merge destroys the film it points to.
                item.BindFilm(nullptr);
                MergeNewFilmInto(binding.film, *film, binding.made);
                item.BindFilm(film);
                binding.film = nullptr;
                binding.reused = true;
                if (binding.selected || stored.GetMark() == kAutoSelected)
                    Retest(stored);
                break;
            }
        } else if (film != nullptr) {
            if (same || TopicIdentityCache::Match(described, *showing.described)) {
                item.BindFilm(film);
                binding.reused = true;
                if (binding.selected)
                    Retest(stored);
                break;
            }
        } else if (binding.film != nullptr) {
            if (same || TopicIdentityCache::Match(described, *showing.described)) {
                // Not final: if a later showing has a stored film that absorbs the new one, the
                // merge redirects this binding to it.
                delivery_.bindings[&stored] = binding.film;
                if (binding.selected || stored.GetMark() == kAutoSelected)
                    Retest(stored);
            }
        }
    }
    // Reached with a film only if no stored film absorbed it. The description must exist before
    // the item is filed, as AddNewFilmItem files the item under it.
    if (!binding.reused && binding.made != nullptr) {
        DescribeNewFilm(*binding.made);
        delivery_.newFilms.push_back(std::move(binding.made));
        AddNewFilmItem(item);
    }
}

// The item must already be bound to a described film. Its place is its index in the channel's
// list; items are only appended during a call, so places stay valid.
void DeliveryPreparation::AddNewFilmItem(const CKdTopic& item)
{
    NewFilmItems& list = newFilmItems_[item.GetChannel()];
    const NewFilmItemPlace place{item.GetChannel(), static_cast<std::uint32_t>(list.items.size())};
    list.items.push_back(&item);
    list.byTitle.Add(newFilmIdentities_[item.GetFilm()], place.position);
    newFilmItemPlaces_[item.GetFilm()].push_back(place);
}

void DeliveryPreparation::RefileNewFilmItems(const std::vector<NewFilmItemPlace>& places,
                                             const TopicIdentityCache::Entry& described)
{
    // Adds keys without withdrawing older ones. A key that no longer fits costs only an extra
    // candidate, since FindNewFilmItem compares the full descriptions.
    for (const NewFilmItemPlace& place : places)
        newFilmItems_[place.channel].byTitle.Add(described, place.position);
}

// Finds the stored programme at the item's start and channel by moving the shared position past
// those that sort before the item. Film-like items do not move it; the next other item catches up.
// This works only while both lists have the same order.
void DeliveryPreparation::BindToStoredTwin(CKdTopic& item, Binding& binding, std::size_t& storedPosition)
{
    const auto& stored = base_.Topics();
    while (storedPosition < stored.size() && CKdBase::CompareTopics(*stored[storedPosition], item))
        ++storedPosition;
    CKdTopic* twin = nullptr;
    if (storedPosition < stored.size() && stored[storedPosition]->GetStart() == item.GetStart() &&
        stored[storedPosition]->GetChannel() == item.GetChannel())
        twin = stored[storedPosition].get();
    // Asked for before the early returns below, so the twin is tested again even when no film
    // changes hands.
    if (twin != nullptr && (binding.selected || (binding.film != nullptr && twin->GetMark() == kAutoSelected)))
        Retest(*twin);
    if (binding.film == nullptr)
        return;
    // Films of the database are not merged here: the item keeps the one it
    // reused.
    if (binding.stored && twin != nullptr && twin->GetFilm() != nullptr)
        return;
    if (twin != nullptr && twin->GetFilm() != nullptr) {
        CKdMovie& film = *twin->GetFilm();
        item.BindFilm(nullptr);
        MergeNewFilmInto(binding.film, film, binding.made);
        item.BindFilm(&film);
        binding.film = nullptr;
        binding.reused = true;
        return;
    }
    // The film is delivered but not filed for FindNewFilmItem, so later items do not reuse it.
    if (!binding.reused)
        delivery_.newFilms.push_back(std::move(binding.made));
    if (twin != nullptr)
        delivery_.bindings[twin] = binding.film;
}

// A review moves if at least one of its sources is new to the stored film and no review already
// waiting for that film has the same source names. With sources 5 and 7 against a film that has
// only 5, it moves; if the film has both, or the review has no source, its files are released and
// it goes.
void DeliveryPreparation::MergeNewFilmInto(CKdMovie* newFilm, CKdMovie& stored, std::unique_ptr<CKdMovie>& made)
{
    std::vector<std::unique_ptr<CKdReview>> moving;
    for (auto& review : newFilm->Reviews()) {
        const auto& sources = review->SourceIds();
        bool keep = std::any_of(sources.begin(), sources.end(),
                                [&stored](std::uint32_t source) { return !stored.HasReviewFrom(source); });
        if (keep) {
            const auto delivered = storedFilmReviews_.find(&stored);
            if (delivered != storedFilmReviews_.end()) {
                const std::string names = review->GetSourceNames();
                keep = std::none_of(delivered->second.begin(), delivered->second.end(),
                                    [&names](const CKdReview* other) { return other->GetSourceNames() == names; });
            }
        }
        if (keep) {
            // The new owner must be set before the hand-over below, which receives nothing but the
            // review.
            review->SetFilm(&stored);
            // Collected first and handed over after the loop, so that the reviews of this one film
            // are not weighed against each other as already delivered.
            moving.push_back(std::move(review));
        } else {
            ReleaseFiles(*review);
        }
    }
    newFilm->Reviews().clear();
    for (auto& review : moving)
        AddStoredFilmReview(std::move(review));
    // Bindings made earlier in the walk, or by earlier items, would otherwise point to a deleted
    // film.
    for (auto& [topic, film] : delivery_.bindings) {
        if (film == newFilm)
            film = &stored;
    }

    // A film still owned by the binding was never delivered or filed, so no other item holds it
    // and the steps below are not needed.
    if (made.get() == newFilm) {
        made.reset();
        return;
    }
    // A film an earlier programme made and already delivered: its holders
    // follow it into the stored film before it goes.
    for (const auto& item : delivery_.newTopics) {
        if (item->GetFilm() == newFilm)
            item->BindFilm(&stored);
    }
    // Having no entry here is what marks a film as stored for later items.
    newFilmIdentities_.erase(newFilm);
    // Its items are found by the stored film's titles from now on.
    if (const auto places = newFilmItemPlaces_.find(newFilm); places != newFilmItemPlaces_.end()) {
        TopicIdentityCache::Entry scratch;
        // Any holder will do, as they share one film. It was bound to the stored film just above,
        // so its description now gives that film's titles.
        const CKdTopic& holder = *newFilmItems_[places->second.front().channel].items[places->second.front().position];
        RefileNewFilmItems(places->second, identities_.Of(holder, scratch));
        auto& storedPlaces = newFilmItemPlaces_[&stored];
        storedPlaces.insert(storedPlaces.end(), places->second.begin(), places->second.end());
        newFilmItemPlaces_.erase(newFilm);
    }
    // Destroys the film, so it comes after everything that still looks it up by its pointer.
    std::erase_if(delivery_.newFilms, [newFilm](const std::unique_ptr<CKdMovie>& film) { return film.get() == newFilm; });
}

// Renews the entry in place; its mere presence also tells that the film belongs to this call. On
// the first description there are no places yet and nothing is filed again.
void DeliveryPreparation::DescribeNewFilm(const CKdMovie& film)
{
    TopicIdentityCache::Entry& described = newFilmIdentities_[&film];
    TopicIdentityCache::OfFilm(film, described);
    if (const auto places = newFilmItemPlaces_.find(&film); places != newFilmItemPlaces_.end())
        RefileNewFilmItems(places->second, described);
}

// Looks on the item's own channel only and returns the first match, so with several fitting films
// the one filed earliest wins.
const CKdTopic* DeliveryPreparation::FindNewFilmItem(const CKdTopic& item)
{
    const auto found = newFilmItems_.find(item.GetChannel());
    if (found == newFilmItems_.end())
        return nullptr;
    TopicIdentityCache::Entry scratch;
    const TopicIdentityCache::Entry& described = identities_.Of(item, scratch);
    // Only items whose films share a title key with the item can show its
    // film: those are visited, in the order they got their films.
    std::vector<std::uint32_t> candidates;
    found->second.byTitle.Collect(described, candidates);
    for (const std::uint32_t position : candidates) {
        const CKdTopic* other = found->second.items[position];
        if (!WithinReach(other->GetDay(), item.GetDay()))
            continue;
        // The item may have followed its film into a stored one since.
        const auto film = newFilmIdentities_.find(other->GetFilm());
        TopicIdentityCache::Entry storedScratch;
        // Stays null for an item that has no film any more, which is then passed over.
        const TopicIdentityCache::Entry* filmDescribed = nullptr;
        if (film != newFilmIdentities_.end())
            filmDescribed = &film->second;
        else if (other->GetFilm() != nullptr)
            filmDescribed = &identities_.Of(*other, storedScratch);
        if (filmDescribed != nullptr && TopicIdentityCache::Match(described, *filmDescribed))
            return other;
    }
    return nullptr;
}

void DeliveryPreparation::ResolveCategory(CKdTopic& topic) const
{
    // Makes repeated calls cheap, so both passes over the items can ask without checking first.
    if (HasFlag(topic, CKdTopic::kCategoryResolved))
        return;
    const CKdChannel* channel = Channel(topic.GetChannel());
    if (channel == nullptr) {
        // A channel the kernel does not know has no category to fall back on.
        topic.SetCategory(-1);
        return;
    }
    // On a channel that shows no films, -1 takes the place of the film category.
    topic.ResolveCategory(kernel_.GetCategories(), ShowsFilms(channel) ? filmCategory_ : -1,
                          channel->GetCategoryIndex());
}

int DeliveryPreparation::StoredCategory(const CKdTopic& topic) const
{
    if (HasFlag(topic, CKdTopic::kCategoryResolved))
        return topic.GetCategory();
    // Stored programmes are read, never written: a copy is resolved.
    CKdTopic copy(topic);
    ResolveCategory(copy);
    return copy.GetCategory();
}

void DeliveryPreparation::Retest(CKdTopic& topic)
{
    // Several steps may ask for the same programme; the set lets it into the list once, at its
    // first request.
    if (retested_.insert(&topic).second)
        delivery_.retestTopics.push_back(&topic);
}

// Lists stored programmes whose film gained a review that could change their selection: the film
// is among those handed in, or the review itself passes the auto-selection. The programme must
// also be on a channel that shows films and have a selected category. Of three showings with
// selected categories, one on a channel of category 4, two are tested again.
void DeliveryPreparation::RetestStoredSelections(const std::vector<CKdMovie*>& films)
{
    std::unordered_map<const CKdMovie*, std::vector<CKdTopic*>> showings;
    bool indexed = false;
    for (const auto& review : delivery_.newReviews) {
        const CKdMovie* film = review->GetFilm();
        if (film == nullptr)
            continue;
        if (std::find(films.begin(), films.end(), film) == films.end() && !base_.AutoSelectReview(*review, catalogue_))
            continue;
        // The index from film to stored programmes is built at the first review that needs it, so
        // one pass over the programmes serves all reviews and a cycle without such reviews skips
        // it.
        if (!indexed) {
            for (const auto& topic : base_.Topics()) {
                if (topic->GetFilm() != nullptr)
                    showings[topic->GetFilm()].push_back(topic.get());
            }
            indexed = true;
        }
        const auto found = showings.find(film);
        // No stored programme shows the film, so there is no selection to test.
        if (found == showings.end())
            continue;
        for (CKdTopic* topic : found->second) {
            if (!ShowsFilms(Channel(topic->GetChannel())))
                continue;
            const CKdCategory* category = kernel_.FindCategory(StoredCategory(*topic), false);
            if (category != nullptr && category->IsSelected())
                Retest(*topic);
        }
    }
}
