/*
 * Looks for listings whose programmes all seem to be an hour off. CheckStartTimes groups the
 * unchecked programmes by group key, and CheckListing compares each group with programmes of other
 * listings one hour later and one hour earlier. If enough of them are the same programmes, the
 * side with weaker confirmation is named for a move. The base is only read: the keys to move come
 * back as corrections. The topics must be in ascending order of start, because both the pairing
 * and the binary search in PairsAt rely on it.
 */
#include "loading/StartTimeCheck.h"

#include <algorithm>
#include <unordered_map>

#include "core/CKdBase.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr std::time_t kHour = 3600;
// Fewer pairs than this say nothing.
constexpr std::size_t kFewestPairs = 4;

void SortKeys(std::vector<std::uint32_t>& keys)
{
    // Several listings can name the same key, and unique only removes neighbours, so the sort
    // comes first.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

} // namespace

const std::string& StartTimeCheck::StatusText()
{
    // Converted once, at the first call; the reference stays good afterwards.
    static const std::string text = kd::Utf8ToCp1251("Идёт проверка телепрограмм...");
    return text;
}

StartTimeCheck::StartTimeCheck(const CKdBase& base, const CKdKernel& kernel)
    : base_(base), trust_(kernel), identities_(base)
{
}

bool StartTimeCheck::HasUncheckedListings(const CKdBase& base, std::uint32_t listingCounter)
{
    // The counter is one past the newest key: with 10 checked last, 11 means nothing new and 12
    // means that key 11 waits. The wide type keeps the addition from wrapping.
    return static_cast<long long>(listingCounter) > static_cast<long long>(base.GetLastCheckedGroupKey()) + 1;
}

bool StartTimeCheck::IsWeak(const CKdTopic& topic) const
{
    // Both must hold: a second confirmation makes even a programme from an unreliable source count
    // as strong.
    return topic.GetConfirmations() <= 1 && trust_.IsUnreliable(topic.GetSource());
}

std::optional<StartTimeCorrections> StartTimeCheck::CheckStartTimes(std::uint32_t listingCounter)
{
    if (!HasUncheckedListings(base_, listingCounter))
        return std::nullopt;
    const long long lastChecked = base_.GetLastCheckedGroupKey();

    // The unchecked listings in the order of their first programme. They
    // are gathered by key, so a key outside the unchecked range (an older
    // file may hold any) never indexes anything.
    const auto& topics = base_.Topics();
    std::unordered_map<std::uint32_t, std::size_t> slots;
    std::vector<std::vector<std::size_t>> listings;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const std::uint32_t key = topics[i]->GetGroupKey();
        if (static_cast<long long>(key) <= lastChecked || key >= listingCounter)
            continue;
        // The slot is the listing's index in the vector. Positions are added in ascending order,
        // so each listing keeps the order of the topics.
        const auto [slot, added] = slots.emplace(key, listings.size());
        if (added)
            listings.emplace_back();
        listings[slot->second].push_back(i);
    }

    StartTimeCorrections corrections;
    // Everything below the counter counts as checked from here on, also listings that led to no
    // correction.
    corrections.lastCheckedGroupKey = listingCounter - 1;
    for (const auto& listing : listings)
        CheckListing(listing, corrections.laterKeys, corrections.earlierKeys);
    SortKeys(corrections.laterKeys);
    SortKeys(corrections.earlierKeys);
    return corrections;
}

void StartTimeCheck::CheckListing(const std::vector<std::size_t>& listing, std::vector<std::uint32_t>& later,
                                  std::vector<std::uint32_t>& earlier)
{
    if (listing.empty())
        return;
    const auto& topics = base_.Topics();
    std::vector<const CKdTopic*> own;
    own.reserve(listing.size());
    for (const std::size_t i : listing)
        own.push_back(topics[i].get());
    std::vector<const CKdTopic*> matchingLater;
    std::vector<const CKdTopic*> matchingEarlier;
    // The number of pairs is how many programmes of other listings stand an hour away; the vector
    // receives only those that are the same programme.
    const std::size_t laterPairs = FindLaterPairs(listing, matchingLater);
    const std::size_t earlierPairs = FindEarlierPairs(listing, matchingEarlier);

    const KeyCount self = CountListKeys(own);
    const KeyCount after = CountListKeys(matchingLater);
    const KeyCount before = CountListKeys(matchingEarlier);
    const double pairsAfter = static_cast<double>(laterPairs);
    const double pairsBefore = static_cast<double>(earlierPairs);
    const double matchedAfter = static_cast<double>(matchingLater.size());
    const double matchedBefore = static_cast<double>(matchingEarlier.size());
    const double weakAfter = static_cast<double>(after.weak);
    const double weakBefore = static_cast<double>(before.weak);
    // With 10 pairs at least 7 must match, as 6 is not more than 0.6 × 10. With 3 pairs even a
    // full match is ignored.
    const bool linesUpAfter = laterPairs >= kFewestPairs && matchedAfter > 0.6 * pairsAfter;
    const bool linesUpBefore = earlierPairs >= kFewestPairs && matchedBefore > 0.6 * pairsBefore;

    // The limit is cut to a whole number: 9 programmes give 5.4 and so 5, and 6 weak ones make the
    // listing weak.
    const auto weakLimit = static_cast<std::size_t>(static_cast<double>(own.size()) * 0.6);
    // The hour after is tried first, and the hour before only if that decides nothing, so a
    // listing yields one key at most. With 8 matches a weak listing moves at 3 weak ones (below
    // 3.2), a firm listing draws the others at 5 (above 4.8), and 4 changes nothing. The key drawn
    // may belong to a listing checked long ago.
    if (self.weak > weakLimit) {
        // A weak listing moves onto strongly confirmed programmes.
        if (linesUpAfter && weakAfter < 0.4 * matchedAfter)
            later.push_back(self.key);
        else if (linesUpBefore && weakBefore < 0.4 * matchedBefore)
            earlier.push_back(self.key);
    } else {
        // Weak programmes an hour away move onto this listing.
        if (linesUpAfter && weakAfter > 0.6 * matchedAfter)
            earlier.push_back(after.key);
        else if (linesUpBefore && weakBefore > 0.6 * matchedBefore)
            later.push_back(before.key);
    }
}

StartTimeCheck::KeyCount StartTimeCheck::CountListKeys(const std::vector<const CKdTopic*>& items) const
{
    KeyCount result;
    std::vector<std::uint32_t> keys;
    keys.reserve(items.size());
    for (const CKdTopic* topic : items) {
        keys.push_back(topic->GetGroupKey());
        // Weak programmes are counted over all the items, not just those with the most frequent
        // key.
        if (IsWeak(*topic))
            ++result.weak;
    }
    // Without items there is no key to report, and any is left unset.
    if (keys.empty())
        return result;
    // Sorting puts equal keys side by side, so the loop below can measure each run.
    std::sort(keys.begin(), keys.end());
    result.any = true;
    for (std::size_t run = 0; run < keys.size();) {
        std::size_t end = run;
        while (end < keys.size() && keys[end] == keys[run])
            ++end;
        // Only a longer run replaces the best one, so a tie goes to the smallest key: 7, 5, 7, 5
        // gives 5.
        if (end - run > result.count) {
            result.key = keys[run];
            result.count = end - run;
        }
        run = end;
    }
    return result;
}

std::size_t StartTimeCheck::FindLaterPairs(const std::vector<std::size_t>& listing,
                                           std::vector<const CKdTopic*>& matching)
{
    // A programme of another listing exactly an hour after one of the
    // listing pairs with the first of the listing's programmes at that start.
    const auto& topics = base_.Topics();
    const std::uint32_t key = topics[listing.front()]->GetGroupKey();
    std::size_t pairs = 0;
    for (std::size_t k = 0; k < listing.size(); ++k) {
        const CKdTopic& own = *topics[listing[k]];
        // Equal starts are neighbours, so starts of 20:00, 20:00 and 21:00 look up 21:00 and 22:00
        // once each. Otherwise the programmes there would be counted twice.
        if (k > 0 && topics[listing[k - 1]]->GetStart() == own.GetStart())
            continue;
        pairs += PairsAt(own, own.GetStart() + kHour, key, matching);
    }
    return pairs;
}

std::size_t StartTimeCheck::FindEarlierPairs(const std::vector<std::size_t>& listing,
                                             std::vector<const CKdTopic*>& matching)
{
    // An hour before, the pair goes to the last of the listing's programmes
    // at that start; the pairs are found from the latest backwards.
    const auto& topics = base_.Topics();
    const std::uint32_t key = topics[listing.front()]->GetGroupKey();
    std::size_t pairs = 0;
    // The test comes before the decrement, so the unsigned index handles 0 and then stops.
    for (std::size_t k = listing.size(); k-- > 0;) {
        const CKdTopic& own = *topics[listing[k]];
        if (k + 1 < listing.size() && topics[listing[k + 1]]->GetStart() == own.GetStart())
            continue;
        pairs += PairsAt(own, own.GetStart() - kHour, key, matching, true);
    }
    return pairs;
}

std::size_t StartTimeCheck::PairsAt(const CKdTopic& own, std::time_t start, std::uint32_t key,
                                    std::vector<const CKdTopic*>& matching, bool backwards)
{
    const auto& topics = base_.Topics();
    // The start times are copied once for the binary search and rebuilt only when the number of
    // topics changes. Starts must therefore not change while this object is in use.
    if (starts_.size() != topics.size()) {
        starts_.clear();
        starts_.reserve(topics.size());
        for (const auto& topic : topics)
            starts_.push_back(topic->GetStart());
    }
    // starts_ runs parallel to the topics, so the offsets found in it also mark the range there;
    // with no programme at that time the range is empty.
    const auto [from, to] = std::equal_range(starts_.begin(), starts_.end(), start);
    const auto first = topics.begin() + (from - starts_.begin());
    const auto last = topics.begin() + (to - starts_.begin());
    const TopicIdentityCache::Entry& described = identities_.OfStored(own);
    std::size_t pairs = 0;
    const auto pair = [&](const CKdTopic& other) {
        // Programmes of the listing itself are no evidence and do not count as pairs.
        if (other.GetGroupKey() == key)
            return;
        // Counted whether or not the programmes match, since CheckListing needs the share of
        // matches among all pairs.
        ++pairs;
        if (TopicIdentityCache::Match(identities_.OfStored(other), described))
            matching.push_back(&other);
    };
    if (backwards) {
        for (auto it = last; it != first;)
            pair(**--it);
    } else {
        for (auto it = first; it != last; ++it)
            pair(**it);
    }
    return pairs;
}
