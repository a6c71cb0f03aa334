/*
 * Rebuilds the channel box entries from the subscribed channels and finds an entry's position by
 * channel id.
 */
#include "shell/ChannelList.h"

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "platform/text/Cp1251.h"

void ChannelList::Fill(const CKdBase& database)
{
    // These pointers are borrowed for this call only; the entries keep copies of the titles.
    std::vector<const CKdLocale*> entries;
    for (const auto& locale : database.Locales())
        entries.push_back(locale.get());
    Fill(entries);
}

void ChannelList::Fill(const std::vector<const CKdLocale*>& entries)
{
    entries_.clear();
    entries_.push_back({kd::Utf8ToCp1251("Все каналы"), 0});
    for (const CKdLocale* locale : entries)
        if (locale->IsSubscribed())
            entries_.push_back({locale->GetTitle(), locale->GetChannel()});
}

int ChannelList::FindChannel(std::uint16_t id) const
{
    // After a Fill, id 0 gives position 0.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id)
            return static_cast<int>(i);
    return -1;
}
