/*
 * Works out, for one expert, which days of which channels are still to be asked for. Build picks
 * the wanted channels, starts a table of one byte per day and channel at 0, and marks in it what
 * the database's units already hold; early days beyond the archive's size are then closed. At
 * looks a byte up by binary search, so channels must stay sorted and status must keep Build's
 * layout, one row of channels after another for each day.
 */
#include "loading/RequestMatrix.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/TvDate.h"

namespace {

// Used only while Build runs: a day of a parent channel that no unit has settled yet.
constexpr std::uint8_t kProvisional = 0xFF;
constexpr long kArchiveWeeks = 4;

// Whether the expert may deliver the entry's channel.
bool Wanted(const CKdLocale& locale, const CKdKernel& kernel, const CKdExpert& expert, bool reliable)
{
    // From a reliable expert a channel is also taken when only a child of it is subscribed.
    const bool taken = locale.IsSubscribed() || (reliable && (locale.GetFlags() & CKdLocale::kChildSubscribed) != 0);
    // Build indexes its tables by channel id, so the id must be below kChannelSlots.
    if (!taken || locale.GetChannel() == 0 || locale.GetChannel() >= CKdBase::kChannelSlots)
        return false;
    return locale.MayComeFrom(expert, kernel);
}

} // namespace

std::uint8_t RequestMatrix::At(std::int32_t day, std::uint16_t channel) const
{
    const auto found = std::lower_bound(channels.begin(), channels.end(), channel);
    if (day < 0 || day >= dayCount || found == channels.end() || *found != channel)
        return kNothingWanted;
    return status[static_cast<std::size_t>(day) * channels.size() + static_cast<std::size_t>(found - channels.begin())];
}

std::time_t RequestMatrix::WindowStart(std::time_t now)
{
    const std::time_t back = AddDays(MakeDayValue(now), -28);
    std::tm fields{};
    gmtime_r(&back, &fields);
    // Goes back to Monday, as tm_wday counts from Sunday = 0: Wednesday is 3 and moves by -2,
    // Sunday moves by -6.
    return AddDays(back, fields.tm_wday == 0 ? -6 : -(fields.tm_wday - 1));
}

RequestMatrix RequestMatrix::Build(const CKdBase& base, const CKdKernel& kernel, const CKdExpert& expert,
                                   std::time_t now)
{
    RequestMatrix matrix;
    const bool reliable = expert.GetReliable() != 0;
    std::vector<const CKdLocale*> entries(CKdBase::kChannelSlots, nullptr);
    for (const auto& locale : base.Locales()) {
        // The first wanted entry of a channel counts; later ones are skipped, so channels holds no
        // id twice.
        if (!Wanted(*locale, kernel, expert, reliable) || entries[locale->GetChannel()] != nullptr)
            continue;
        entries[locale->GetChannel()] = locale.get();
        matrix.channels.push_back(locale->GetChannel());
    }
    // At finds no channel in such a matrix and answers kNothingWanted throughout.
    if (matrix.channels.empty())
        return matrix;
    std::sort(matrix.channels.begin(), matrix.channels.end());
    // Positions from 1 by channel id; 0 for a channel not wanted.
    std::vector<std::size_t> position(CKdBase::kChannelSlots, 0);
    for (std::size_t i = 0; i < matrix.channels.size(); ++i)
        position[matrix.channels[i]] = i + 1;

    const std::size_t count = matrix.channels.size();
    matrix.firstDay = WindowStart(now);
    matrix.dayCount = kDays;
    matrix.status.assign(count * kDays, 0);
    // Here at counts from 1: with 3 channels, day 2 and position 2 give 2 * 3 + 2 - 1 = 7, the
    // index At reaches as 2 * 3 + 1.
    const auto byte = [&](long day, std::size_t at) -> std::uint8_t& {
        return matrix.status[static_cast<std::size_t>(day) * count + at - 1];
    };
    if (reliable) {
        for (const std::uint16_t channel : matrix.channels)
            if ((entries[channel]->GetFlags() & CKdLocale::kChildSubscribed) != 0)
                for (long day = 0; day < kDays; ++day)
                    byte(day, position[channel]) = kProvisional;
    }

    const std::time_t lastDay = AddDays(matrix.firstDay, kDays - 1);
    const std::uint32_t id = expert.GetId();
    for (const auto& unit : base.Units()) {
        const std::uint16_t channel = unit->GetChannel();
        if (channel >= CKdBase::kChannelSlots || position[channel] == 0 || unit->GetDay() < matrix.firstDay
            || unit->GetDay() > lastDay)
            continue;
        const long day = DaysBetween(matrix.firstDay, unit->GetDay());
        if (day < 0 || day >= kDays)
            continue;
        // For a reliable expert only confirmed topics count towards a full day.
        const std::size_t counted = reliable ? static_cast<std::size_t>(std::count_if(
                                                   unit->Topics().begin(), unit->Topics().end(),
                                                   [](const CKdTopic* topic) { return topic->GetConfirmations() > 0; }))
                                             : unit->Topics().size();
        std::uint8_t value = 0;
        if (counted > kFullDay) {
            value |= kProgrammesThere;
            // A full day of a child settles the same day of its parents, but only while that is
            // provisional. A parent's own unit overwrites the mark when it comes later and is left
            // alone when it came first, so its value stays in either order.
            if (reliable)
                for (const std::uint16_t parent : entries[channel]->Parents())
                    if (parent < CKdBase::kChannelSlots && position[parent] != 0
                        && byte(day, position[parent]) == kProvisional)
                        byte(day, position[parent]) = kProgrammesThere;
        }
        // A source mark counts even when the day is not full.
        if (unit->HasSource(id, true))
            value |= kProgrammesThere;
        if (unit->HasSource(id, false))
            value |= kAnnouncementsThere;
        byte(day, position[channel]) = value;
    }

    // An archive size of 1 closes the first 7 * (4 - 1) = 21 days; from 4 on the count is zero or
    // negative and no day is closed.
    const long archived = 7 * (kArchiveWeeks - static_cast<long>(base.GetArchiveSize()));
    for (long day = 0; day < std::min<long>(archived, kDays); ++day)
        for (std::size_t at = 1; at <= count; ++at)
            byte(day, at) = kNothingWanted;
    // Must follow the loop over the units: days still provisional are not asked for, and the
    // marker must not leave Build.
    std::replace(matrix.status.begin(), matrix.status.end(), kProvisional, kNothingWanted);
    return matrix;
}
