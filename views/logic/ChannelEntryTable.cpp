/*
 * Remembers where in the database's list each channel's entry stands, and decides which of two
 * channels goes first. Rebuild fills the positions; Find turns one back into an entry, and the
 * other lookups go through it. After the entries change, Rebuild must run before new or moved ones
 * are found.
 */
#include "views/logic/ChannelEntryTable.h"

#include <cstring>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"

void ChannelEntryTable::Rebuild(const CKdBase* database)
{
    std::vector<std::uint16_t> ids;
    if (database != nullptr) {
        for (const auto& locale : database->Locales())
            ids.push_back(locale->GetChannel());
    }
    index_.Rebuild(ids);
}

const CKdLocale* ChannelEntryTable::Find(const CKdBase& database, std::uint16_t channel) const
{
    const auto position = index_.Find(channel);
    const auto& locales = database.Locales();
    // A list that has shrunk or been reordered since Rebuild makes the channel count as having no
    // entry.
    if (!position || *position >= locales.size() || locales[*position]->GetChannel() != channel)
        return nullptr;
    return locales[*position].get();
}

bool ChannelEntryTable::IsSubscribed(const CKdBase& database, std::uint16_t channel) const
{
    const CKdLocale* entry = Find(database, channel);
    return entry != nullptr && entry->IsSubscribed();
}

int ChannelEntryTable::Compare(const CKdBase& database, std::uint16_t a, std::uint16_t b) const
{
    const CKdLocale* first = Find(database, a);
    const CKdLocale* second = Find(database, b);
    if (first == nullptr || second == nullptr) {
        // Two missing entries are both null and fall through to the ids, which keeps the order
        // definite.
        if (first != second)
            return first == nullptr ? 1 : -1;
        return static_cast<int>(a) - static_cast<int>(b);
    }
    if (first->GetOrder() != second->GetOrder())
        return first->GetOrder() < second->GetOrder() ? -1 : 1;
    const std::string left = first->GetTitle();
    const std::string right = second->GetTitle();
    const int bytes = std::memcmp(left.data(), right.data(), std::min(left.size(), right.size()));
    if (bytes != 0)
        return bytes;
    // The common length is equal here, so the shorter title goes first.
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}
