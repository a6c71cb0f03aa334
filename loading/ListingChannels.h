#pragma once
// The channels a listing may name, looked up by id: the database's channel
// entries and the kernel's channels in tables of CKdBase::kChannelSlots
// slots. Ids come from files, so every lookup checks that the id fits the
// tables; an id that does not names no channel.

#include <cstdint>
#include <optional>
#include <vector>

class CKdBase;
class CKdChannel;
class CKdKernel;
class CKdLocale;

class ListingChannels {
public:
    ListingChannels(const CKdBase& base, const CKdKernel& kernel);

    // Null when the database has no entry for the id.
    const CKdLocale* FindLocale(long id) const;
    // Null when the kernel has no such channel.
    const CKdChannel* FindChannel(long id) const;
    // A channel absent from the kernel is not available.
    bool IsAvailable(long id) const;

    // The minutes by which the expert's times of the entry's channel are
    // shifted: the entry's condition for the expert, else the entry's own
    // shift; nothing when the condition blocks the expert. Expert 0 has no
    // conditions.
    static std::optional<std::int32_t> MinutesFor(const CKdLocale& locale, std::uint32_t expertId);

private:
    std::vector<const CKdLocale*> locales_;
    std::vector<const CKdChannel*> channels_;
};
