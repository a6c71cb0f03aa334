#pragma once
// What an expert's description asks of the kernel about the channels it
// serves: a served channel is shown under its zone only when the kernel lists
// it, it is available and its zone exists. The kernel implements it; tests use
// a fake. Texts are Windows-1251.

#include <cstdint>
#include <string>

class ExpertChannelDirectory {
public:
    struct ShownChannel {
        std::uint16_t zoneId = 0;
        std::string zoneTitle;
        std::string channelTitle;
    };

    virtual ~ExpertChannelDirectory() = default;

    // False when the kernel does not list the channel, its Available is 0 or
    // its zone does not exist.
    virtual bool FindShownChannel(std::uint16_t channelId, ShownChannel& channel) const = 0;

    // The order of the zones list: negative, 0 or positive as the first
    // channel sorts before, with or after the second (CompareChannelsByZone:
    // by zone title, then channel title).
    virtual int CompareChannelsByZone(const ShownChannel& first, const ShownChannel& second) const = 0;
};
