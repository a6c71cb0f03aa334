/*
 * Builds one database over the demo kernel and checks what listing readers leave in its result
 * lists. The constructor fills the locales once, and Fresh replaces only the results and the
 * record of the loaded file. A target calls Fresh, lets a reader work on the context it returns,
 * then calls CheckResults, which looks at results_. Loaded has nothing to point to until Fresh has
 * run once.
 */
#include "fuzz/ListingFuzzWorld.h"

#include <algorithm>
#include <string>

#include "core/CKdChannel.h"
#include "core/CKdCondition.h"
#include "core/CKdLocale.h"
#include "core/TvDate.h"
#include "fuzz/FuzzSupport.h"
#include "loading/ListingChannels.h"

namespace kd::fuzz {

ListingFuzzWorld::ListingFuzzWorld() : kernel_(ReadDemoKernel()), context_{base_, *kernel_, results_}
{
    // The highest id is found first so that the second loop can leave that channel without a
    // locale: the kernel knows it, the database does not.
    std::uint16_t last = 0;
    for (const auto& channel : kernel_->GetChannels())
        last = std::max(last, channel->GetId());
    for (const auto& channel : kernel_->GetChannels()) {
        const std::uint16_t id = channel->GetId();
        if (id == last)
            continue;
        std::uint8_t flags = id % 3 == 0 ? 0 : CKdLocale::kSubscribed;
        // Children override the rule of three: a channel 6 with children gets kChildSubscribed,
        // not 0. Zero in parent_ means none chosen yet, so the lowest id wins in whatever order
        // the kernel lists them.
        if (!channel->GetChildren().empty()) {
            flags = CKdLocale::kChildSubscribed;
            if (parent_ == 0 || id < parent_)
                parent_ = id;
        }
        if (flags == CKdLocale::kSubscribed && (subscribed_ == 0 || id < subscribed_))
            subscribed_ = id;
        // The last argument is the size before the push, so positions run 0, 1, 2 without a gap
        // where a channel is skipped.
        auto locale = std::make_unique<CKdLocale>(id, channel->GetTitle(), id == kOwnShiftChannel ? 30 : 0, false,
                                                  static_cast<std::int32_t>(base_.Locales().size()));
        locale->SetFlags(flags);
        if (id == kShiftedChannel || id == kBlockedChannel)
            locale->Conditions().push_back(std::make_unique<CKdCondition>(
                id, kConditionsExpert, id == kShiftedChannel ? 10 : 0, id == kBlockedChannel ? 1 : 0));
        base_.Locales().push_back(std::move(locale));
    }
    if (subscribed_ == 0 || parent_ == 0)
        Fail("the demo kernel has no channel to subscribe or no parent channel");
}

std::vector<std::uint16_t> ListingFuzzWorld::OfferedChannels() const
{
    std::vector<std::uint16_t> ids;
    for (const auto& locale : base_.Locales())
        if ((locale->GetFlags() & (CKdLocale::kSubscribed | CKdLocale::kChildSubscribed)) != 0)
            ids.push_back(locale->GetChannel());
    return ids;
}

ListingContext& ListingFuzzWorld::Fresh()
{
    // Assigned in place, because context_ was built on this very object.
    results_ = ListingResults();
    const std::time_t today = GetToday();
    loaded_.emplace(kConditionsExpert, AddDays(today, -2), AddDays(today, 7), 0, 0, "listing.txt",
                    std::vector<std::uint16_t>{});
    return context_;
}

void ListingFuzzWorld::CheckResults()
{
    const ListingChannels channels(base_, *kernel_);
    auto taken = [&](std::uint16_t channel) {
        const CKdLocale* locale = channels.FindLocale(channel);
        return locale != nullptr && locale->IsSubscribed() && channels.IsAvailable(channel);
    };
    const auto& topics = results_.Topics();
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const CKdTopic& topic = *topics[i];
        if (!taken(topic.GetChannel()))
            Fail("a programme of the channel " + std::to_string(topic.GetChannel()) + ", which is not taken");
        // A finish of 0 is exempt from the check; one equal to the start fails.
        if (topic.GetFinish() != 0 && topic.GetFinish() <= topic.GetStart())
            Fail("a programme ends before it starts: " + std::to_string(topic.GetStart()) + " to " +
                 std::to_string(topic.GetFinish()));
        // Asks whether the later programme sorts before the earlier one, so equal neighbours pass.
        if (i > 0 && CKdBase::CompareTopics(topic, *topics[i - 1]))
            Fail("the programmes are out of order at " + std::to_string(i));
    }
    for (const auto& announcement : results_.Announcements())
        if (!taken(announcement->GetChannel()))
            Fail("an announcement of the channel " + std::to_string(announcement->GetChannel()) +
                 ", which is not taken");
}

} // namespace kd::fuzz
