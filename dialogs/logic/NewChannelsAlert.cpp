/*
 * Gathers the offered items in the constructor, lets the owner set their marks through GetGroups,
 * and writes the marks to the database and the kernel in Store. Items carry ids instead of
 * pointers, so Store looks each one up again and copes with entries that appeared or went away in
 * between. A group's sources flag tells whether its ids are those of experts or of channels.
 */
#include "dialogs/logic/NewChannelsAlert.h"

#include <algorithm>
#include <memory>

#include "core/CKdBase.h"
#include "core/CKdChannel.h"
#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "core/CKdZone.h"
#include "dialogs/logic/LocaleOrder.h"
#include "modules/include/KadrumModule.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr std::uint16_t kProgrammes = KD_DATA_PROGRAMS;
constexpr std::uint16_t kAnnouncements = KD_DATA_ANNOUNCES;
// Tested as accepted although no code sets it.
constexpr std::uint16_t kAccepted = 0x40;

bool ByName(const NewChannelsAlert::Item& a, const NewChannelsAlert::Item& b)
{
    return kd::CompareNoCase(a.name, b.name) < 0;
}

} // namespace

// One kind of data is enough. Programmes need the value 1 in the automatic loading and also a
// nonzero GetNeedsRun or the accepted bit; announcements need only the value 2. A source of both
// types with automatic loading 2 and GetNeedsRun 0 is thus recommended for its announcements
// alone.
bool NewChannelsAlert::IsRecommended(const CKdExpert& expert)
{
    const std::uint16_t types = expert.GetDataTypes();
    const std::uint16_t autoLoad = expert.GetAutoLoad();
    const bool allowed = expert.GetNeedsRun() != 0 || (autoLoad & kAccepted) != 0;
    return (allowed && (types & kProgrammes) != 0 && (autoLoad & 1) != 0)
           || ((types & kAnnouncements) != 0 && (autoLoad & 2) != 0);
}

NewChannelsAlert::NewChannelsAlert(const CKdBase& database, const CKdKernel& kernel)
{
    const auto& channels = kernel.GetChannels();
    std::vector<Group> zones;
    for (const auto& zone : kernel.GetZones()) {
        Group group;
        group.zone = zone->GetId();
        group.title = zone->GetTitle();
        for (std::size_t i = 0; i < channels.size(); ++i) {
            const CKdChannel& channel = *channels[i];
            if (channel.GetZone() != zone->GetId() || database.FindLocale(channel.GetId()) != nullptr)
                continue;
            Item item;
            item.id = channel.GetId();
            item.name = channel.GetTitle();
            // Taken before the sort below, after which the item's place in the group no longer
            // tells its place in the kernel's list.
            item.channelPosition = i;
            group.items.push_back(std::move(item));
        }
        // A zone with nothing new is dropped, so no group is ever empty.
        if (group.items.empty())
            continue;
        std::stable_sort(group.items.begin(), group.items.end(), ByName);
        zones.push_back(std::move(group));
    }
    std::stable_sort(zones.begin(), zones.end(),
                     [](const Group& a, const Group& b) { return kd::CompareNoCase(a.title, b.title) < 0; });

    Group sources;
    sources.sources = true;
    sources.title = kd::Utf8ToCp1251("Источники программ и анонсов");
    for (const auto& expert : kernel.GetExperts()) {
        // A source needs a nonzero rating, settings not yet seen and at least one of the two data
        // types; without a type, Store would have no loading bit to switch for it.
        if (!expert || expert->GetRating() == 0 || expert->GetSettingsSeen() != 0
            || (expert->GetDataTypes() & (kProgrammes | kAnnouncements)) == 0)
            continue;
        Item item;
        item.id = expert->GetId();
        const std::string description = expert->GetDescription();
        item.name = description.empty() ? expert->GetTitle() : expert->GetTitle() + " - " + description;
        item.recommended = IsRecommended(*expert);
        sources.items.push_back(std::move(item));
    }
    // Goes in ahead of the zones, because the order of groups_ is the order handed out.
    if (!sources.items.empty()) {
        std::stable_sort(sources.items.begin(), sources.items.end(), ByName);
        groups_.push_back(std::move(sources));
    }
    for (Group& zone : zones)
        groups_.push_back(std::move(zone));
}

std::string NewChannelsAlert::ItemText(const Item& item) { return item.marked ? item.name + " [*]" : item.name; }

bool NewChannelsAlert::AsksBeforeMarking(const Group& group, const Item& item)
{
    return group.sources && !item.recommended;
}

void NewChannelsAlert::Store(CKdBase& database, CKdKernel& kernel) const
{
    for (const Group& group : groups_) {
        for (const Item& item : group.items) {
            if (!group.sources) {
                const auto channel = static_cast<std::uint16_t>(item.id);
                // An entry may have been made since the constructor ran. It gets the title and the
                // subscription flag while its other flags stay; inserting here would give the
                // channel a second entry.
                if (CKdLocale* locale = database.FindLocale(channel)) {
                    locale->SetTitle(item.name);
                    locale->SetFlags(static_cast<std::uint8_t>(
                        item.marked ? locale->GetFlags() | CKdLocale::kSubscribed
                                    : locale->GetFlags() & ~CKdLocale::kSubscribed));
                } else {
                    // The order needs no care here: LocaleOrder::Insert sets it and moves the
                    // later entries up.
                    LocaleOrder::Insert(database, std::make_unique<CKdLocale>(channel, item.name, 0, item.marked, 0));
                }
                continue;
            }
            const std::shared_ptr<CKdExpert> expert = kernel.FindExpert(static_cast<long>(item.id), true);
            if (!expert)
                continue;
            std::uint16_t autoLoad = expert->GetAutoLoad();
            const std::uint16_t types = expert->GetDataTypes();
            // Only the bits of the types the source delivers change. With automatic loading 3 and
            // programmes alone, an unmarked item leaves 2.
            if ((types & kProgrammes) != 0)
                autoLoad = static_cast<std::uint16_t>(item.marked ? autoLoad | 1 : autoLoad & ~1);
            if ((types & kAnnouncements) != 0)
                autoLoad = static_cast<std::uint16_t>(item.marked ? autoLoad | 2 : autoLoad & ~2);
            expert->SetAutoLoad(autoLoad);
            // Set for unmarked sources too; what the mark switches is the loading bits alone.
            expert->SetNeedsRun(1);
        }
    }
    // Runs once, after the loop, when each offered channel has its entry.
    database.SyncLocales(kernel.GetChannels());
}
