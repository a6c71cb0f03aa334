/*
 * Fills two id-indexed tables of borrowed pointers once, in the constructor, and answers the
 * lookups by id from them. The database and the kernel must outlive this object and keep their
 * entries while it is in use.
 */
#include "loading/ListingChannels.h"

#include "core/CKdBase.h"
#include "core/CKdKernel.h"

namespace {

template <class Record>
const Record* At(const std::vector<const Record*>& table, long id)
{
    // An empty slot holds null too, so callers can't tell an unknown id from one out of range.
    if (id < 0 || static_cast<unsigned long>(id) >= table.size())
        return nullptr;
    return table[static_cast<std::size_t>(id)];
}

} // namespace

ListingChannels::ListingChannels(const CKdBase& base, const CKdKernel& kernel)
    : locales_(CKdBase::kChannelSlots, nullptr), channels_(CKdBase::kChannelSlots, nullptr)
{
    for (const auto& locale : base.Locales()) {
        // The first entry for an id keeps the slot; later duplicates are passed over.
        if (locale->GetChannel() < CKdBase::kChannelSlots && !locales_[locale->GetChannel()])
            locales_[locale->GetChannel()] = locale.get();
    }
    for (const auto& channel : kernel.GetChannels()) {
        if (channel->GetId() < CKdBase::kChannelSlots && !channels_[channel->GetId()])
            channels_[channel->GetId()] = channel.get();
    }
}

const CKdLocale* ListingChannels::FindLocale(long id) const { return At(locales_, id); }

const CKdChannel* ListingChannels::FindChannel(long id) const { return At(channels_, id); }

bool ListingChannels::IsAvailable(long id) const
{
    const CKdChannel* channel = FindChannel(id);
    return channel != nullptr && channel->GetAvailable() != 0;
}

std::optional<std::int32_t> ListingChannels::MinutesFor(const CKdLocale& locale, std::uint32_t expertId)
{
    if (expertId != 0) {
        // The first condition for the expert decides: with an entry shift of 60 and an unblocked
        // condition of 0, the result is 0, not 60.
        for (const auto& condition : locale.Conditions()) {
            if (condition->GetExpert() != expertId)
                continue;
            if (condition->GetBlocked() != 0)
                return std::nullopt;
            return condition->GetMinutes();
        }
    }
    return locale.GetMinutes();
}
