/*
 * Sorts the database's topics into the reminder window's three lists and builds the line of text
 * for each. The constructor does all the collecting and passes what it picks through Add, so the
 * lists are a snapshot for the time it was given. The database stays unchanged until
 * TakeOutOfReminders is called with the topics from GetLeaving. The lines and the leaving list
 * hold plain pointers, valid only while the database keeps those topics.
 */
#include "dialogs/logic/ReminderAlert.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdTopic.h"
#include "platform/text/Cp1251.h"
#include "views/logic/ProgrammeTimeText.h"

namespace {

constexpr std::uint8_t kReminderMark = 1;
constexpr std::uint8_t kRepeatMark = 5;
constexpr std::uint8_t kAutomaticMark = 6;

} // namespace

ReminderAlert::ReminderAlert(const CKdBase& database, const CKdKernel& kernel, std::time_t now, std::time_t today,
                             const Settings& settings)
{
    const ProgrammeTimeText times;
    for (CKdTopic* topic : database.Reminders()) {
        if (topic == nullptr || topic->GetMark() != kReminderMark)
            continue;
        // Independent of the test below, so a topic of today that is also about to start gets a
        // line in both lists.
        if (topic->GetDay() == today)
            Add(List::Today, database, kernel, topic, times);
        if (!settings.remindBefore)
            continue;
        // Whole minutes, truncated toward zero either way.
        const std::int64_t after = static_cast<std::int64_t>(now - topic->GetStart()) / 60;
        const std::int64_t before = static_cast<std::int64_t>(topic->GetStart() - now) / 60;
        // With the default limits of 60 and 10 minutes, a start from 60 min 59 s ago to 10 min 59
        // s ahead passes: 659 / 60 gives 10, 660 / 60 gives 11. For a start ahead, after is zero
        // or negative, and for a past one before is. A finish of 0 sets no end.
        if (after <= settings.rangeNowAfter && before <= settings.remindMinutes
            && (topic->GetFinish() == 0 || now < topic->GetFinish())) {
            Add(List::OnScreen, database, kernel, topic, times);
            // Only noted here: erasing from the reminders inside this loop would invalidate its
            // iterators.
            leaving_.push_back(topic);
        }
    }
    // The automatic choice is read from all the topics, not from the reminders; those flagged
    // kExcluded are left out.
    for (const auto& topic : database.Topics()) {
        const std::uint8_t mark = topic->GetMark();
        if ((topic->GetFlags() & CKdTopic::kExcluded) == 0 && topic->GetDay() == today
            && (mark == kRepeatMark || mark == kAutomaticMark))
            Add(List::Automatic, database, kernel, topic.get(), times);
    }
}

void ReminderAlert::Add(List list, const CKdBase& database, const CKdKernel& kernel, CKdTopic* topic,
                        const ProgrammeTimeText& times)
{
    Line line {topic, FormatLine(database, *topic, times), ChannelPosition(kernel, topic->GetChannel())};
    switch (list) {
    case List::OnScreen:
        onScreen_.push_back(std::move(line));
        break;
    case List::Today:
        today_.push_back(std::move(line));
        break;
    case List::Automatic:
        automatic_.push_back(std::move(line));
        break;
    }
}

const std::vector<ReminderAlert::Line>& ReminderAlert::GetLines(List list) const
{
    switch (list) {
    case List::OnScreen:
        return onScreen_;
    case List::Today:
        return today_;
    case List::Automatic:
        break;
    }
    return automatic_;
}

std::vector<ReminderAlert::List> ReminderAlert::GetTabs() const
{
    std::vector<List> tabs;
    for (const List list : {List::OnScreen, List::Today, List::Automatic})
        if (!GetLines(list).empty())
            tabs.push_back(list);
    return tabs;
}

void ReminderAlert::TakeOutOfReminders(CKdBase& database, const std::vector<CKdTopic*>& topics)
{
    // A topic is matched by its pointer and its first occurrence is erased; one that is not in the
    // list is passed over.
    auto& reminders = database.Reminders();
    for (const CKdTopic* topic : topics)
        if (const auto it = std::find(reminders.begin(), reminders.end(), topic); it != reminders.end())
            reminders.erase(it);
}

std::string ReminderAlert::FormatLine(const CKdBase& database, const CKdTopic& topic, const ProgrammeTimeText& times)
{
    // Stays empty when the database has no locale for the channel; the line then reads like
    // "20:00, , NEWS".
    std::string channel;
    if (const CKdLocale* locale = database.FindLocale(topic.GetChannel()))
        channel = locale->GetTitle();
    return times.Start(topic, false, false) + ", " + channel + ", " + kd::ToUpper(topic.GetTitle());
}

std::size_t ReminderAlert::ChannelPosition(const CKdKernel& kernel, std::uint16_t channel)
{
    const auto& channels = kernel.GetChannels();
    const auto it = std::find_if(channels.begin(), channels.end(),
                                 [channel](const auto& entry) { return entry->GetId() == channel; });
    return static_cast<std::size_t>(it - channels.begin());
}
