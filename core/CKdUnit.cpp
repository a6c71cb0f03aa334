/*
 * Looks up which experts delivered to a channel-day, and stores and loads it with its links to the
 * next channel-day and to its programmes. Loading rejects a channel id outside the tables and an
 * empty programme entry.
 */
#include "core/CKdUnit.h"

#include <algorithm>
#include <limits>

#include "core/CKdTopic.h"
#include "platform/archive/Archive.h"

KD_IMPLEMENT_SERIAL(CKdUnit, "CKdUnit", 1)

CKdUnit::CKdUnit(std::time_t day, std::uint16_t channel) : day_(day), channel_(channel) {}

bool CKdUnit::HasSource(std::uint32_t expertId, bool programmes) const
{
    const auto& sources = programmes ? topicSources_ : announcementSources_;
    return std::find(sources.begin(), sources.end(), expertId) != sources.end();
}

void CKdUnit::Serialize(kd::Archive& archive)
{
    if (archive.IsStoring()) {
        if (day_ < std::numeric_limits<std::int32_t>::min() || day_ > std::numeric_limits<std::int32_t>::max())
            throw kd::ArchiveException(kd::ArchiveException::Cause::Limit, "day outside the stored range");
        // The id is written as 16 bits although the field has 32, matching the local that loading
        // reads into.
        archive << static_cast<std::int32_t>(day_) << static_cast<std::uint16_t>(channel_);
        archive << next_;
    } else {
        std::int32_t day = 0;
        std::uint16_t channel = 0;
        archive >> day >> channel;
        if (channel >= CKdTopic::kChannelSlots)
            throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "channel id out of range");
        day_ = day;
        channel_ = channel;
        archive >> next_;
    }
    // From here on the same calls serve both directions, so their order fixes the file layout.
    archive.SerializeRefs(topics_);
    // Code that walks a loaded list can thus rely on entries that are not null.
    if (archive.IsLoading() && std::find(topics_.begin(), topics_.end(), nullptr) != topics_.end())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic, "channel-day with an empty programme entry");
    archive.SerializeArray(topicSources_);
    archive.SerializeArray(announcementSources_);
}
