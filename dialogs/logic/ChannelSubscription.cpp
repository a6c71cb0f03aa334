/*
 * Holds a working copy of the channels' names, offsets, subscriptions and conditions, which is
 * edited freely and written to the database by Apply. Channels are addressed by their index in
 * channels_, which stays fixed after construction; orders_ runs parallel to it, and subscribed_
 * lists such indexes in the user's order. The groups of the tree are computed anew from this state
 * on each request, and the search walks them with the lower-case text in search_. Subscribing,
 * moving and dropping change only the working copy.
 */
#include "dialogs/logic/ChannelSubscription.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/logic/AlphabeticalChannelOrder.h"
#include "dialogs/logic/OffsetText.h"
#include "platform/text/Cp1251.h"

namespace {

std::string Text(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

bool IsKernelZone(const CKdKernel& kernel, std::uint16_t zone) { return kernel.FindZone(zone, true) != nullptr; }

} // namespace

ChannelSubscription::ChannelSubscription(const CKdKernel& kernel, CKdBase& database)
    : kernel_(kernel), database_(database)
{
    const auto& kernelChannels = kernel.GetChannels();
    for (std::size_t i = 0; i < kernelChannels.size(); ++i) {
        const CKdChannel& channel = *kernelChannels[i];
        CKdLocale* entry = database.FindLocale(channel.GetId());
        // A kernel channel without an entry gets one in the database right here, not in Apply. The
        // reading of the orders below relies on it, as it uses the result of FindLocale without a
        // null test.
        if (entry == nullptr)
            entry = &AlphabeticalChannelOrder::Insert(
                database, std::make_unique<CKdLocale>(channel.GetId(), channel.GetTitle(), 0, false, 0));
        Channel row;
        row.id = channel.GetId();
        row.kernelIndex = i;
        row.zone = channel.GetZone();
        row.kernelTitle = channel.GetTitle();
        // A channel that is unavailable or whose zone the kernel lacks still gets a row, but it
        // stays out of the groups and the subscribed list, and Apply leaves its title, flags and
        // offset alone.
        row.shown = channel.GetAvailable() != 0 && IsKernelZone(kernel, channel.GetZone());
        row.alias = entry->GetTitle();
        row.minutes = entry->GetMinutes();
        row.subscribed = entry->IsSubscribed();
        channels_.push_back(std::move(row));
    }
    // Orders are read once every entry is in: the insertions above move them.
    for (const Channel& row : channels_)
        orders_.push_back(static_cast<std::uint32_t>(database.FindLocale(row.id)->GetOrder()));
    // The conditions of every entry are copied, also of entries whose channel is not in the
    // kernel, because Apply clears them all and restores them from this copy.
    for (const auto& entry : database.Locales())
        for (const auto& condition : entry->Conditions())
            conditions_.push_back(*condition);

    // Zone by zone in kernel order, then by the entries' orders.
    for (const auto& zone : kernel.GetZones())
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].zone == zone->GetId() && channels_[i].shown && channels_[i].subscribed
                && std::find(subscribed_.begin(), subscribed_.end(), i) == subscribed_.end())
                subscribed_.push_back(i);
    // The pass by zones decides only ties: channels with equal orders and equal aliases keep the
    // zone order.
    std::stable_sort(subscribed_.begin(), subscribed_.end(),
                     [this](std::size_t a, std::size_t b) { return OrderedBefore(a, b); });
}

std::optional<std::size_t> ChannelSubscription::FindChannel(std::uint16_t id) const
{
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].id == id)
            return i;
    return std::nullopt;
}

std::string ChannelSubscription::ItemText(std::size_t channel) const
{
    const Channel& row = channels_.at(channel);
    return row.subscribed ? OffsetText::ItemText(row.alias, row.minutes) : row.alias;
}

std::string ChannelSubscription::InfoText(std::size_t channel) const
{
    const Channel& row = channels_.at(channel);
    std::string text;
    if (const CKdZone* zone = kernel_.FindZone(row.zone, true))
        text = zone->GetTitle();
    text += Text(dialog_texts::kInfoName);
    text += row.alias;
    if (row.alias != row.kernelTitle) {
        text += Text(dialog_texts::kInfoOriginal);
        text += row.kernelTitle;
    }
    return text;
}

// Builds one group for each kernel zone with shown channels and one more that gathers them all.
// Channels are sorted by their displayed text and groups by title.
std::vector<ChannelSubscription::Group> ChannelSubscription::GetGroups() const
{
    std::vector<Group> groups;
    Group alphabetical {Text(dialog_texts::kAlphabeticalNode), kAlphabeticalNode, {}};
    for (const auto& zone : kernel_.GetZones()) {
        Group group {zone->GetTitle(), zone->GetId(), {}};
        for (std::size_t i = 0; i < channels_.size(); ++i)
            if (channels_[i].shown && channels_[i].zone == zone->GetId())
                group.channels.push_back(i);
        if (group.channels.empty())
            continue;
        alphabetical.channels.insert(alphabetical.channels.end(), group.channels.begin(), group.channels.end());
        groups.push_back(std::move(group));
    }
    if (alphabetical.channels.empty())
        return groups;
    // A zone listed twice in the kernel lists its channels once.
    std::sort(alphabetical.channels.begin(), alphabetical.channels.end());
    // Only neighbouring duplicates are removed, which is why the indexes are sorted first: 3, 5, 3
    // becomes 3, 3, 5 and then 3, 5. The order by text follows below.
    alphabetical.channels.erase(std::unique(alphabetical.channels.begin(), alphabetical.channels.end()),
                                alphabetical.channels.end());
    groups.push_back(std::move(alphabetical));

    // Each text is built once before sorting rather than in every comparison, and then only the
    // indexes are written back.
    for (Group& group : groups) {
        std::vector<std::pair<std::string, std::size_t>> texts;
        for (const std::size_t channel : group.channels)
            texts.emplace_back(ItemText(channel), channel);
        std::stable_sort(texts.begin(), texts.end(),
                         [](const auto& a, const auto& b) { return kd::CompareAlphabetical(a.first, b.first) < 0; });
        for (std::size_t i = 0; i < texts.size(); ++i)
            group.channels[i] = texts[i].second;
    }
    // The alphabetical group is sorted in among the zones, so its position is not fixed and
    // FindNext looks it up by its data value.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return kd::CompareAlphabetical(a.title, b.title) < 0; });
    return groups;
}

bool ChannelSubscription::OrderedBefore(std::size_t first, std::size_t second) const
{
    // Orders are compared as unsigned numbers, so a negative one comes last: -1 counts as
    // 4294967295. They are the orders read at construction; moves in the subscribed list do not
    // change them.
    if (orders_[first] != orders_[second])
        return orders_[first] < orders_[second];
    return kd::CompareAlphabetical(channels_[first].alias, channels_[second].alias) < 0;
}

void ChannelSubscription::Subscribe(std::size_t channel)
{
    Channel& row = channels_.at(channel);
    if (row.subscribed)
        return;
    row.subscribed = true;
    row.minutes = 0;
    // A channel that is not shown is marked as subscribed but gets no place in the list.
    if (!row.shown)
        return;
    // The place is before the first channel that should follow. With orders 2, 5 and 9 in the
    // list, a channel of order 6 goes before 9; if the user has moved 9 to the top, it goes to the
    // top as well.
    const auto at = std::find_if(subscribed_.begin(), subscribed_.end(),
                                 [&](std::size_t other) { return OrderedBefore(channel, other); });
    subscribed_.insert(at, channel);
}

// The channel's conditions are not touched, so they are still there after subscribing again, while
// the offset starts from 0.
void ChannelSubscription::Unsubscribe(std::size_t channel)
{
    Channel& row = channels_.at(channel);
    row.subscribed = false;
    row.minutes = 0;
    subscribed_.erase(std::remove(subscribed_.begin(), subscribed_.end(), channel), subscribed_.end());
}

std::vector<CKdCondition> ChannelSubscription::ConditionsOf(std::uint16_t id) const
{
    std::vector<CKdCondition> found;
    std::copy_if(conditions_.begin(), conditions_.end(), std::back_inserter(found),
                 [id](const CKdCondition& condition) { return condition.GetChannel() == id; });
    return found;
}

// The given conditions replace the channel's former ones as a whole. The alias and conditions are
// taken for any channel, the offset only for a subscribed one.
void ChannelSubscription::SetParameters(std::size_t channel, std::string alias, std::int32_t minutes,
                                        std::vector<CKdCondition> conditions)
{
    Channel& row = channels_.at(channel);
    row.alias = std::move(alias);
    if (row.subscribed)
        row.minutes = minutes;
    const std::uint16_t id = row.id;
    conditions_.erase(std::remove_if(conditions_.begin(), conditions_.end(),
                                     [id](const CKdCondition& condition) { return condition.GetChannel() == id; }),
                      conditions_.end());
    conditions_.insert(conditions_.end(), conditions.begin(), conditions.end());
}

std::optional<std::size_t> ChannelSubscription::PlaceInSubscribed(std::size_t channel) const
{
    const auto at = std::find(subscribed_.begin(), subscribed_.end(), channel);
    if (at == subscribed_.end())
        return std::nullopt;
    return static_cast<std::size_t>(at - subscribed_.begin());
}

void ChannelSubscription::MoveUp(std::size_t position)
{
    if (position > 0 && position < subscribed_.size())
        std::swap(subscribed_[position - 1], subscribed_[position]);
}

void ChannelSubscription::MoveDown(std::size_t position)
{
    if (position + 1 < subscribed_.size())
        std::swap(subscribed_[position], subscribed_[position + 1]);
}

// Moves a channel behind another one, or to the front when no target is given. Positions outside
// the list and a drop onto itself change nothing.
void ChannelSubscription::Drop(std::size_t from, std::optional<std::size_t> after)
{
    if (from >= subscribed_.size() || (after && (*after >= subscribed_.size() || *after == from)))
        return;
    const std::size_t channel = subscribed_[from];
    // The target is remembered by channel because the removal can shift its position. Dropping A
    // after C in A, B, C, D leaves B, C, D, finds C at 1 and inserts at 2, giving B, C, A, D.
    const std::size_t target = after ? subscribed_[*after] : 0;
    subscribed_.erase(subscribed_.begin() + static_cast<std::ptrdiff_t>(from));
    auto at = subscribed_.begin();
    if (after)
        at = std::next(std::find(subscribed_.begin(), subscribed_.end(), target));
    subscribed_.insert(at, channel);
}

bool ChannelSubscription::Matches(std::size_t channel) const
{
    // The displayed text is searched, so for a subscribed channel whatever ItemText adds for the
    // offset can match too.
    return kd::ToLower(ItemText(channel)).find(search_) != std::string::npos;
}

std::optional<ChannelSubscription::Place> ChannelSubscription::ScanFrom(const std::vector<Group>& groups,
                                                                        std::size_t group, std::size_t child)
{
    if (group < groups.size())
        for (std::size_t i = child; i < groups[group].channels.size(); ++i)
            if (Matches(groups[group].channels[i]))
                return Place {group, static_cast<int>(i)};
    // A failed scan ends the search: with the text cleared, ButtonsFor no longer enables the
    // button for the next match.
    search_.clear();
    return std::nullopt;
}

std::optional<ChannelSubscription::Place> ChannelSubscription::Find(std::string_view text)
{
    search_ = kd::ToLower(text);
    return FindNext(std::nullopt);
}

// A place is a position in freshly built groups, so it holds only while no name, offset or
// subscription changes the sorting. The search stays in the group it is in and does not wrap
// round.
std::optional<ChannelSubscription::Place> ChannelSubscription::FindNext(std::optional<Place> from)
{
    const std::vector<Group> groups = GetGroups();
    if (!from) {
        const auto alphabetical = std::find_if(groups.begin(), groups.end(),
                                               [](const Group& group) { return group.data == kAlphabeticalNode; });
        // With no shown channels there is no alphabetical group; the index then equals the number
        // of groups, which ScanFrom treats as no match.
        return ScanFrom(groups, static_cast<std::size_t>(alphabetical - groups.begin()), 0);
    }
    // A negative child stands for the group's own node, so the scan starts with its first channel;
    // from child 3 it goes on at 4.
    if (from->child < 0)
        return ScanFrom(groups, from->group, 0);
    return ScanFrom(groups, from->group, static_cast<std::size_t>(from->child) + 1);
}

ChannelSubscription::Buttons ChannelSubscription::ButtonsFor(int tab, bool anySelected,
                                                             std::optional<Selection> channel) const
{
    Buttons buttons;
    if (!anySelected)
        return buttons;
    // This depends on any selection at all, while the remaining buttons need a channel, so a group
    // node can still offer the next match.
    buttons.findNext = !search_.empty();
    if (!channel)
        return buttons;
    const bool subscribed = channels_.at(channel->channel).subscribed;
    buttons.configure = subscribed;
    buttons.unsubscribe = subscribed;
    buttons.subscribe = !subscribed;
    buttons.up = tab == 1 && channel->hasPrevious;
    buttons.down = tab == 1 && channel->hasNext;
    buttons.info = true;
    buttons.infoText = InfoText(channel->channel);
    return buttons;
}

// Writes the working copy to the database and returns the entries that became subscribed by it.
// The pointers refer to the database's own entries.
std::vector<CKdLocale*> ChannelSubscription::Apply()
{
    std::unordered_map<std::uint16_t, CKdLocale*> entries;
    for (const auto& entry : database_.Locales()) {
        // Entries without a row are cleared as well; their conditions come back from conditions_
        // in the last loop.
        entry->Conditions().clear();
        entries.emplace(entry->GetChannel(), entry.get());
    }
    const auto entryOf = [&entries](std::uint16_t id) -> CKdLocale* {
        const auto found = entries.find(id);
        return found == entries.end() ? nullptr : found->second;
    };

    std::vector<CKdLocale*> subscribedNow;
    for (const Channel& row : channels_) {
        CKdLocale* entry = entryOf(row.id);
        if (!row.shown || entry == nullptr)
            continue;
        // This is tested before the flags are written below, after which a new subscription could
        // not be told from an old one.
        if (row.subscribed && !entry->IsSubscribed())
            subscribedNow.push_back(entry);
        entry->SetTitle(row.alias);
        std::uint8_t flags = entry->GetFlags();
        // Only the two bits handled here change, and other flags of the entry survive. An alias
        // set back to the kernel's title also loses its user title mark.
        flags = row.alias != row.kernelTitle ? (flags | CKdLocale::kUserTitle) : (flags & ~CKdLocale::kUserTitle);
        flags = row.subscribed ? (flags | CKdLocale::kSubscribed) : (flags & ~CKdLocale::kSubscribed);
        entry->SetFlags(flags);
        entry->SetMinutes(row.subscribed ? row.minutes : 0);
    }
    // The subscribed channels are numbered from 0 in list order; entries outside the list keep the
    // orders they had.
    for (std::size_t i = 0; i < subscribed_.size(); ++i)
        if (CKdLocale* entry = entryOf(channels_[subscribed_[i]].id))
            entry->SetOrder(static_cast<std::int32_t>(i));
    for (const CKdCondition& condition : conditions_)
        if (CKdLocale* entry = entryOf(condition.GetChannel()))
            entry->Conditions().push_back(std::make_unique<CKdCondition>(condition));
    // Apply is meant to run once per object: a second call would clear the entries' conditions and
    // have none to put back.
    conditions_.clear();
    return subscribedNow;
}
