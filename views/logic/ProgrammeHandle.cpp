/*
 * Ties a programme's address to its channel, day and start, and later searches that channel-day's
 * list to tell whether the address still stands for it.
 */
#include "views/logic/ProgrammeHandle.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"

ProgrammeHandle::ProgrammeHandle(CKdTopic* topic)
    : topic_(topic),
      day_(topic == nullptr ? 0 : topic->GetDay()),
      start_(topic == nullptr ? 0 : topic->GetStart()),
      channel_(topic == nullptr ? 0 : topic->GetChannel())
{
}

CKdTopic* ProgrammeHandle::Resolve(const CKdBase* database) const
{
    if (topic_ == nullptr || database == nullptr)
        return nullptr;
    const CKdUnit* unit = database->FindUnit(day_, channel_);
    if (unit == nullptr)
        return nullptr;
    const auto& topics = unit->Topics();
    // Only an address the channel-day lists is alive and may be read.
    if (std::find(topics.begin(), topics.end(), topic_) == topics.end())
        return nullptr;
    // A new programme may lie at a freed one's address, so the start must agree as well.
    return topic_->GetStart() == start_ ? topic_ : nullptr;
}
