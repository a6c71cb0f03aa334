#pragma once
// The position of each channel in a channel list (the database's entries or
// the kernel's channels), looked up by channel id. An id beyond the table
// or of no channel in the list has no position: it is never taken for the
// first channel.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class ChannelIndex {
public:
    // The ids in list order; a repeated id takes its last position.
    void Rebuild(const std::vector<std::uint16_t>& ids);
    void Clear() { positions_.clear(); }

    std::optional<std::size_t> Find(std::uint16_t id) const;

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    std::vector<std::uint32_t> positions_;
};
