#include "loading/DeliveryPreparation.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "core/CKdBase.h"
#include "core/TvDate.h"

namespace {

bool IsVerified(const CKdTopic& topic) { return (topic.GetFlags() & CKdTopic::kVerified) != 0; }

// Minutes after midnight UTC of the start.
long TimeOfDay(const CKdTopic& topic)
{
    const long long seconds = static_cast<long long>(topic.GetStart()) % 86400;
    return static_cast<long>((seconds < 0 ? seconds + 86400 : seconds) / 60);
}

bool SameBroadcast(const CKdTopic& a, const CKdTopic& b)
{
    return a.GetChannel() == b.GetChannel() && a.GetStart() == b.GetStart() && a.GetDay() == b.GetDay();
}

using TopicList = DeliveryPreparation::TopicList;

// Finds the programmes of a sorted list at the start and channel of the
// programmes asked for, asked in list order mostly: each search goes on from
// the last one.
class SlotFinder {
public:
    explicit SlotFinder(const TopicList& list) : list_(list) {}

    // The first programme at the start and channel, whatever its day; null
    // when there is none.
    CKdTopic* Find(const CKdTopic& topic)
    {
        const auto before = [&topic](const std::unique_ptr<CKdTopic>& listed) {
            return CKdBase::CompareTopics(*listed, topic);
        };
        if (cursor_ > list_.size() || (cursor_ > 0 && !before(list_[cursor_ - 1])))
            cursor_ = static_cast<std::size_t>(
                std::partition_point(list_.begin(), list_.end(), before) - list_.begin());
        while (cursor_ < list_.size() && before(list_[cursor_]))
            ++cursor_;
        if (cursor_ == list_.size() || list_[cursor_]->GetStart() != topic.GetStart() ||
            list_[cursor_]->GetChannel() != topic.GetChannel())
            return nullptr;
        return list_[cursor_].get();
    }

private:
    const TopicList& list_;
    std::size_t cursor_ = 0;
};

// The confirmed programmes of a list by channel and time of day, in list
// order: the only ones that can be a shifted twin.
class Witnesses {
public:
    explicit Witnesses(const TopicList& list)
    {
        for (const auto& topic : list) {
            if (IsVerified(*topic))
                byKey_[Key(*topic)].push_back(topic.get());
        }
    }

    const std::vector<CKdTopic*>* Of(const CKdTopic& topic) const
    {
        const auto found = byKey_.find(Key(topic));
        return found == byKey_.end() ? nullptr : &found->second;
    }

private:
    static long long Key(const CKdTopic& topic) { return static_cast<long long>(topic.GetChannel()) * 1440 + TimeOfDay(topic); }

    std::unordered_map<long long, std::vector<CKdTopic*>> byKey_;
};

} // namespace

void DeliveryPreparation::CorrectShiftedDays(const TopicList& first, const TopicList& second,
                                             std::vector<CKdDeterminer>* corrections)
{
    if (corrections == nullptr && &first != &delivery_.newTopics)
        throw std::invalid_argument("only the new programmes are moved");
    const bool sameList = &first == &second;
    const bool secondStored = &second == &base_.Topics();

    // Both lists run by start, and a programme's day follows its start, so
    // the programmes of the second list within a day of a programme's day
    // are the window of a forward walk; the lookups below find in it what
    // that walk would meet first.

    // Confirmed programmes of the second list that exactly confirm a stored
    // programme never witness a move of another one.
    std::unordered_set<const CKdTopic*> exact;
    if (corrections != nullptr) {
        SlotFinder slots(second);
        for (const auto& topic : first) {
            if (IsVerified(*topic))
                continue;
            const CKdTopic* twin = slots.Find(*topic);
            if (twin != nullptr && SameBroadcast(*twin, *topic) && IsVerified(*twin) && IsSameFilm(*topic, *twin))
                exact.insert(twin);
        }
    }

    const Witnesses witnesses(second);
    SlotFinder slots(second);
    // Indexes into the first list: a programme moved or deleted is not met
    // again, and the one that followed it is met next.
    std::size_t i = 0;
    while (i < first.size()) {
        CKdTopic& topic = *first[i];
        if (IsVerified(topic)) {
            ++i;
            continue;
        }
        if (!sameList) {
            CKdTopic* twin = slots.Find(topic);
            if (twin != nullptr && SameBroadcast(*twin, topic) && IsVerified(*twin) && IsSameFilm(topic, *twin)) {
                if (corrections == nullptr)
                    Confirm(*twin, topic, secondStored);
                ++i;
                continue;
            }
        }

        const std::time_t dayBefore = AddDays(topic.GetDay(), -1);
        const std::time_t dayAfter = AddDays(topic.GetDay(), 1);
        CKdTopic* shifted = nullptr;
        if (const auto* candidates = witnesses.Of(topic)) {
            for (CKdTopic* candidate : *candidates) {
                const std::time_t day = candidate->GetDay();
                if (day < dayBefore || day > dayAfter ||
                    (candidate->GetStart() == topic.GetStart() && day == topic.GetDay()) ||
                    exact.count(candidate) != 0 || !IsSameFilm(topic, *candidate))
                    continue;
                shifted = candidate;
                break;
            }
        }
        if (shifted == nullptr) {
            ++i;
            continue;
        }
        if (corrections != nullptr) {
            corrections->push_back(CKdDeterminer{&topic, shifted->GetDay(), shifted->GetStart()});
            ++i;
            continue;
        }

        // A new programme moves onto its twin's day and start.
        TopicList& items = delivery_.newTopics;
        std::unique_ptr<CKdTopic> moved = std::move(items[i]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        const bool later = shifted->GetStart() > moved->GetStart();
        moved->SetStart(shifted->GetStart());
        moved->SetDay(shifted->GetDay());
        const auto before = [](const std::unique_ptr<CKdTopic>& listed, const CKdTopic& key) {
            return CKdBase::CompareTopics(*listed, key);
        };
        const auto notAfter = [](const CKdTopic& key, const std::unique_ptr<CKdTopic>& listed) {
            return CKdBase::CompareTopics(key, *listed);
        };
        const auto from = items.begin() + static_cast<std::ptrdiff_t>(i);
        // The neighbour it lands on: forwards the first that does not sort
        // before it, backwards the first that does not sort after it.
        std::ptrdiff_t at = -1;
        CKdTopic* neighbour = nullptr;
        if (later) {
            const auto found = std::lower_bound(from, items.end(), *moved, before);
            at = found - items.begin();
            neighbour = found != items.end() ? found->get() : nullptr;
        } else {
            const auto found = std::upper_bound(items.begin(), from, *moved, notAfter);
            at = found - items.begin();
            neighbour = found != items.begin() ? (found - 1)->get() : nullptr;
        }
        if (sameList && neighbour != nullptr) {
            neighbour->BindFilm(moved->GetFilm());
            moved->BindFilm(nullptr);
            Confirm(*shifted, *moved, false);
            continue; // moved is deleted; the follower now stands at i
        }
        moved->SetFlags(static_cast<std::uint8_t>(moved->GetFlags() | CKdTopic::kVerified));
        items.insert(items.begin() + at, std::move(moved));
        if (at <= static_cast<std::ptrdiff_t>(i))
            ++i;
    }
}
