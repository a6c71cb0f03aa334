/*
 * Looks the expert up in the kernel and turns two bits of its auto-load value into the flags. Id 0
 * or an unknown expert leaves both flags at their default, true.
 */
#include "loading/ListingSource.h"

#include "core/CKdKernel.h"

namespace {
constexpr std::uint16_t kAutoLoadProgrammes = 0x01;
constexpr std::uint16_t kAutoLoadAnnouncements = 0x02;
} // namespace

ListingSource ListingSource::Of(const CKdKernel& kernel, std::uint32_t expertId)
{
    ListingSource source;
    if (expertId == 0)
        return source;
    source.expert = kernel.FindExpert(static_cast<long>(expertId), true);
    if (source.expert) {
        source.programmes = (source.expert->GetAutoLoad() & kAutoLoadProgrammes) != 0;
        source.announcements = (source.expert->GetAutoLoad() & kAutoLoadAnnouncements) != 0;
    }
    return source;
}
