/*
 * Decides which programmes belong to a run and completes the data of those that are used. Takes
 * goes from the excluded flag through the day and the part of the day to the filter, and stops at
 * the first test that fails. The constructor sets up the channel table that resolving a category
 * relies on.
 */
#include "printing/ExportSelection.h"

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdTopic.h"
#include "printing/ExportParams.h"
#include "views/logic/TopicFilterSubject.h"

// Part mode with no part chosen counts as the whole day; otherwise such a run would take nothing.
ExportSelection::ExportSelection(const ExportParams& params)
    : params_(params),
      firstDay_(params.FirstDay),
      lastDay_(params.LastDay),
      parts_(params.Settings),
      byParts_(params.PartMode == 1 && (params.Morning || params.Day || params.Evening || params.Night)),
      channels_(CKdBase::kChannelSlots, nullptr)
{
    // Channels are stored at the index of their id, and ids beyond the table are left out, so
    // ChannelOf gives null for them.
    if (params.Kernel != nullptr)
        for (const auto& channel : params.Kernel->GetChannels())
            if (channel && channel->GetId() < channels_.size())
                channels_[channel->GetId()] = channel.get();
}

const CKdChannel* ExportSelection::ChannelOf(std::uint16_t id) const
{
    return id < channels_.size() ? channels_[id] : nullptr;
}

bool ExportSelection::Takes(CKdTopic& topic) const
{
    if (topic.GetFlags() & CKdTopic::kExcluded)
        return false;
    if (!TakesDay(topic.GetDay()))
        return false;
    if (byParts_ &&
        !parts_.Contains(DayParts::Offset(topic), params_.Morning, params_.Day, params_.Evening, params_.Night))
        return false;
    if (params_.Filter != nullptr) {
        // Match needs the kernel, so a filter without one takes no programme.
        if (params_.Kernel == nullptr)
            return false;
        // Categories are resolved before Match, and only when the filter asks for them.
        if (!params_.Filter->Categories().empty())
            ResolveCategory(topic);
        if (!params_.Filter->Match(topic, *params_.Kernel))
            return false;
    }
    return true;
}

void ExportSelection::ResolveCategory(CKdTopic& topic) const
{
    if (params_.Kernel != nullptr)
        TopicFilterSubject::ResolveCategory(topic, *params_.Kernel, ChannelOf(topic.GetChannel()));
}

void ExportSelection::CompleteDerivedData(CKdTopic& topic) const
{
    ResolveCategory(topic);
    // The flags spare a programme a second analysis when it is completed again.
    if (!(topic.GetFlags() & CKdTopic::kTitleAnalysed))
        topic.Analyse();
    if (!(topic.GetFlags() & CKdTopic::kGenresDetected))
        topic.DetectGenres();
}
