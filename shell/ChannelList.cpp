#include "shell/ChannelList.h"

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "platform/text/Cp1251.h"

void ChannelList::Fill(const CKdBase& database)
{
    entries_.clear();
    entries_.push_back({kd::Utf8ToCp1251("Все каналы"), 0});
    for (const auto& locale : database.Locales())
        if (locale->IsSubscribed())
            entries_.push_back({locale->GetTitle(), locale->GetChannel()});
}

int ChannelList::FindChannel(std::uint16_t id) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id)
            return static_cast<int>(i);
    return -1;
}
