#pragma once
// Names a channel by the name a listing gives it: the recognition module's
// ParseChannel as the JTV import sees it.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class ChannelRecogniser {
public:
    virtual ~ChannelRecogniser() = default;

    // The kernel channel id, 0 when the name is unknown. The name is
    // Windows-1251; the log is the expert's open log or null; channels are
    // the downloading expert's, empty without one.
    virtual std::uint16_t ParseChannel(const std::string& name, std::FILE* log,
                                       const std::vector<std::uint16_t>& channels) const = 0;
};
