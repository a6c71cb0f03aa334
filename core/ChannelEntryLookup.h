#pragma once
// What a programme's XML asks of the database: the user's entry for its
// channel. The database implements it.

#include <cstdint>
#include <string>

class ChannelEntryLookup {
public:
    virtual ~ChannelEntryLookup() = default;

    // The title shown for the channel and its place in the user's order;
    // false when the database has no entry for the channel.
    virtual bool FindChannelEntry(std::uint16_t channel, std::string& title, std::int32_t& order) const = 0;
};
