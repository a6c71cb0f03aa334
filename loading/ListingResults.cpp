#include "loading/ListingResults.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdLocale.h"
#include "core/TvDate.h"
#include "loading/ListingChannels.h"
#include "loading/ListingTime.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

// A block listing for one day spans at most this much.
constexpr long kLongestBlock = 36 * 3600;

bool ByStart(const std::unique_ptr<CKdTopic>& a, const std::unique_ptr<CKdTopic>& b)
{
    return a->GetStart() < b->GetStart();
}

bool ByTime(const std::unique_ptr<CKdAnnounce>& a, const std::unique_ptr<CKdAnnounce>& b)
{
    return a->GetTime() < b->GetTime();
}

bool InListOrder(const std::unique_ptr<CKdTopic>& a, const std::unique_ptr<CKdTopic>& b)
{
    return CKdBase::CompareTopics(*a, *b);
}

// Sorts into the list order, equal keys kept in their order: the keys are
// read once into a list that sorts without following the pointers.
void SortInListOrder(std::vector<std::unique_ptr<CKdTopic>>& topics)
{
    struct Key {
        std::time_t start;
        std::uint16_t channel;
        std::uint32_t at;
    };
    std::vector<Key> keys;
    keys.reserve(topics.size());
    for (std::size_t i = 0; i < topics.size(); ++i)
        keys.push_back(Key{topics[i]->GetStart(), topics[i]->GetChannel(), static_cast<std::uint32_t>(i)});
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.start != b.start)
            return a.start < b.start;
        return a.channel != b.channel ? a.channel < b.channel : a.at < b.at;
    });
    std::vector<std::unique_ptr<CKdTopic>> sorted;
    sorted.reserve(topics.size());
    for (const Key& key : keys)
        sorted.push_back(std::move(topics[key.at]));
    topics.swap(sorted);
}

// Listings in Ukrainian are not taken; these letters are not Russian. What
// the log says of the first title or announcement that has one; none when
// none has.
std::optional<std::string> UkrainianText(const ListingBlock& block)
{
    // A table of the letters: every title and announcement of a week is
    // looked through.
    static const std::array<bool, 256> kLetters = [] {
        std::array<bool, 256> letters{};
        for (const char c : kd::Utf8ToCp1251("ІіЇїЄє"))
            letters[static_cast<unsigned char>(c)] = true;
        return letters;
    }();
    const auto holdsOne = [](const std::string& text) {
        return std::any_of(text.begin(), text.end(), [](char c) { return kLetters[static_cast<unsigned char>(c)]; });
    };
    for (const auto& item : block.items) {
        if (holdsOne(item->GetTitle()))
            return kd::Format(kd::Utf8ToCp1251("украинская буква в \"%s\"").c_str(), item->GetTitle().c_str());
    }
    for (const auto& announcement : block.announcements) {
        if (holdsOne(announcement->GetText()))
            return kd::Format(kd::Utf8ToCp1251("украинская буква в анонсе \"%s\"").c_str(),
                              announcement->GetTitle().c_str());
    }
    return std::nullopt;
}

// "Блок пропущен: канал 7, 13.03.2024 — " and the reason.
std::string DroppedNote(const ListingBlock& block, const std::string& reason)
{
    const CKdTopic& first = *block.items.front();
    const std::time_t day = first.GetDay();
    std::tm date{};
    gmtime_r(&day, &date);
    return kd::Format(kd::Utf8ToCp1251("Блок пропущен: канал %u, %02d.%02d.%04d — %s.").c_str(),
                      static_cast<unsigned>(first.GetChannel()), date.tm_mday, date.tm_mon + 1,
                      date.tm_year + 1900, reason.c_str());
}

// A finish moves with its start.
void MoveItem(CKdTopic& item, long days)
{
    item.SetStart(AddDays(item.GetStart(), days));
    if (item.GetFinish() != 0)
        item.SetFinish(AddDays(item.GetFinish(), days));
}

// An item that starts more than a day after the one before the next item
// took the listing past a midnight it never reached: it goes, and what
// followed it comes a day back.
void RemoveFalseRollOvers(ListingBlock& block)
{
    auto& items = block.items;
    auto& announcements = block.announcements;
    std::size_t i = 1;
    while (i + 1 < items.size()) {
        if (items[i + 1]->GetStart() <= AddDays(items[i - 1]->GetStart(), 1)) {
            ++i;
            continue;
        }
        const std::time_t start = items[i]->GetStart();
        std::erase_if(announcements, [start](const auto& announcement) { return announcement->GetTime() == start; });
        for (auto& announcement : announcements) {
            if (announcement->GetTime() > start)
                announcement->SetTime(AddDays(announcement->GetTime(), -1));
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::size_t j = i; j < items.size(); ++j)
            MoveItem(*items[j], -1);
    }
}

// A block whose last item lies further past the end of its day than the
// first one lies before it was listed a whole day late.
void MoveLateBlockBack(ListingBlock& block, long zoneOffset)
{
    const CKdTopic& first = *block.items.front();
    const CKdTopic& last = *block.items.back();
    const std::time_t lastDayEnd = AddDays(last.GetDay(), 1);
    const std::time_t firstDayEnd = AddDays(first.GetDay(), 1);
    if (last.GetStart() <= lastDayEnd - zoneOffset ||
        last.GetStart() - lastDayEnd <= firstDayEnd - first.GetStart())
        return;
    for (auto& item : block.items)
        MoveItem(*item, -1);
    for (auto& announcement : block.announcements)
        announcement->SetTime(AddDays(announcement->GetTime(), -1));
}

bool IsSubscribed(const CKdLocale* locale) { return locale != nullptr && locale->IsSubscribed(); }

} // namespace

std::string ListingResults::FinishBlock(ListingBlock& block, long zoneOffset, bool plausibility,
                                        const ListingChannels& channels)
{
    auto& items = block.items;
    if (items.empty()) {
        block.Clear();
        return {};
    }
    std::stable_sort(items.begin(), items.end(), ByStart);
    std::stable_sort(block.announcements.begin(), block.announcements.end(), ByTime);
    if (const std::optional<std::string> reason = UkrainianText(block)) {
        std::string note = DroppedNote(block, *reason);
        block.Clear();
        return note;
    }

    const bool anyVerified = std::any_of(items.begin(), items.end(),
                                         [](const auto& item) { return (item->GetFlags() & CKdTopic::kVerified) != 0; });
    if (plausibility && anyVerified) {
        RemoveFalseRollOvers(block);
        MoveLateBlockBack(block, zoneOffset);
        for (auto& item : items)
            item->SetFlags(item->GetFlags() | CKdTopic::kVerified);
    }
    if (plausibility && items.size() > 1 && items.back()->GetStart() - items.front()->GetStart() > kLongestBlock) {
        std::string note = DroppedNote(block, kd::Utf8ToCp1251("передачи занимают больше 36 часов"));
        block.Clear();
        return note;
    }

    std::vector<CKdTopic*> itemViews;
    for (const auto& item : items)
        itemViews.push_back(item.get());
    std::vector<CKdAnnounce*> announcementViews;
    for (const auto& announcement : block.announcements)
        announcementViews.push_back(announcement.get());

    const std::uint16_t own = items.front()->GetChannel();
    if (IsSubscribed(channels.FindLocale(own)))
        AddBlockToResults(block, itemViews, announcementViews, own, true, plausibility);
    if (const CKdChannel* channel = channels.FindChannel(own)) {
        for (const std::uint16_t related : channel->GetChildren()) {
            if (IsSubscribed(channels.FindLocale(related)))
                AddBlockToResults(block, itemViews, announcementViews, related, false, plausibility);
        }
    }
    // What no channel took goes.
    block.Clear();
    return {};
}

void ListingResults::AddBlockToResults(ListingBlock& block, const std::vector<CKdTopic*>& items,
                                       const std::vector<CKdAnnounce*>& announcements, std::uint16_t target,
                                       bool own, bool broadcastDay)
{
    const std::time_t firstDay = items.front()->GetDay();
    const std::time_t dayStart = BroadcastDayStart(firstDay);
    const std::time_t nextDayStart = BroadcastDayStart(AddDays(firstDay, 1));
    std::size_t matched = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        CKdTopic* item = items[i];
        if (own) {
            if (broadcastDay) {
                if (item->GetStart() < dayStart)
                    item->SetDay(AddDays(item->GetDay(), -1));
                else if (item->GetStart() >= nextDayStart)
                    item->SetDay(AddDays(item->GetDay(), 1));
            }
            item->SetGroupKey(listingCounter_);
            inserted_.push_back(std::move(block.items[i]));
            continue;
        }
        // A related channel shows only what was announced for it.
        if (matched < announcements.size() && announcements[matched]->GetTime() == item->GetStart()) {
            auto copy = std::make_unique<CKdTopic>(*item);
            copy->SetChannel(target);
            copy->SetFlags(static_cast<std::uint8_t>((item->GetFlags() | CKdTopic::kCopied) & ~CKdTopic::kExcluded));
            copy->SetGroupKey(listingCounter_);
            inserted_.push_back(std::move(copy));
            ++matched;
        }
    }
    for (std::size_t i = 0; i < announcements.size(); ++i) {
        if (own) {
            announcements_.push_back(std::move(block.announcements[i]));
            continue;
        }
        auto copy = std::make_unique<CKdAnnounce>(*announcements[i]);
        copy->SetChannel(target);
        copy->SetCopy(true);
        announcements_.push_back(std::move(copy));
    }
    ++listingCounter_;
}

std::vector<std::unique_ptr<CKdTopic>>& ListingResults::Topics()
{
    if (!inserted_.empty()) {
        // Merging keeps what was there before what came later at equal keys,
        // as inserting each after its equals would.
        SortInListOrder(inserted_);
        const std::ptrdiff_t sorted = static_cast<std::ptrdiff_t>(topics_.size());
        std::move(inserted_.begin(), inserted_.end(), std::back_inserter(topics_));
        inserted_.clear();
        std::inplace_merge(topics_.begin(), topics_.begin() + sorted, topics_.end(), InListOrder);
    }
    return topics_;
}
