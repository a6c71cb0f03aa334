/*
 * Condenses the notices to one range of days per channel, turns each range into a line of text and
 * joins the titles of the sources. All of it happens in the constructor, which keeps copies only.
 * The map yields the channels by ascending id, and that fixes the picture numbers before the lines
 * are sorted by text.
 */
#include "dialogs/logic/NewProgrammesAlert.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdUpdate.h"
#include "dialogs/logic/DayDate.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

// The database's title wins over the kernel's; when neither knows the channel, the title is empty
// and the line starts with the colon.
std::string ChannelTitle(const CKdBase& database, const CKdKernel& kernel, std::uint16_t channel)
{
    if (const CKdLocale* locale = database.FindLocale(channel))
        return locale->GetTitle();
    const CKdChannel* entry = kernel.FindChannel(channel, true);
    return entry == nullptr ? std::string() : entry->GetTitle();
}

} // namespace

NewProgrammesAlert::NewProgrammesAlert(const std::vector<std::unique_ptr<CKdUpdate>>& notices,
                                       const std::vector<std::uint32_t>& sources, const CKdBase& database,
                                       const CKdKernel& kernel)
{
    // First and last day by channel; a map, as the ids come from downloads.
    std::map<std::uint16_t, std::pair<std::time_t, std::time_t>> days;
    for (const auto& notice : notices) {
        if (!notice)
            continue;
        const std::time_t day = notice->GetDay();
        // The first notice of a channel makes a range of one day, later ones only widen it: days
        // 5, 3 and 9 give 3 to 9, though the days between had no notice.
        auto [entry, made] = days.try_emplace(notice->GetChannel(), day, day);
        if (!made) {
            entry->second.first = std::min(entry->second.first, day);
            entry->second.second = std::max(entry->second.second, day);
        }
    }
    for (const auto& [channel, range] : days) {
        std::string text = ChannelTitle(database, kernel, channel) + ": " + DayDateText(range.first);
        if (range.second != range.first)
            text += " - " + DayDateText(range.second);
        // The size is read before the push below, so it is the index this channel is about to get;
        // with the two steps swapped each picture would be one too high.
        lines_.push_back({channel, std::move(text), channels_.size()});
        channels_.push_back(channel);
    }
    // Only the lines are sorted; channels_ must keep the id order that the picture numbers refer
    // to.
    std::stable_sort(lines_.begin(), lines_.end(), [](const ChannelLine& a, const ChannelLine& b) {
        return kd::CompareNoCase(a.text, b.text) < 0;
    });

    for (const std::uint32_t id : sources) {
        const std::shared_ptr<CKdExpert> expert = kernel.FindExpert(static_cast<long>(id), true);
        if (!expert)
            continue;
        if (!sources_.empty())
            sources_ += ", ";
        sources_ += expert->GetTitle();
    }
    // Reached also when ids were given but none of them was found.
    if (sources_.empty())
        sources_ = kd::Utf8ToCp1251("неизвестные");
}
