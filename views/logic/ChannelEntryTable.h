#pragma once
// The database's channel entries looked up by channel id, and the order of
// channel nodes in the navigation tree: the entry with the smaller order
// value first, equal orders by the bytes of their titles. The table holds
// positions only; every lookup checks them against the database it is
// given, so a table older than the entries never yields a wrong entry.

#include <cstdint>

#include "views/logic/ChannelIndex.h"

class CKdBase;
class CKdLocale;

class ChannelEntryTable {
public:
    void Rebuild(const CKdBase* database);

    // Null for a channel without an entry.
    const CKdLocale* Find(const CKdBase& database, std::uint16_t channel) const;
    bool IsSubscribed(const CKdBase& database, std::uint16_t channel) const;

    // Negative when channel a goes first. Channels without an entry go
    // after those with one, by id.
    int Compare(const CKdBase& database, std::uint16_t a, std::uint16_t b) const;

private:
    ChannelIndex index_;
};
