/*
 * Keeps a table indexed directly by channel id and grown to the largest id met: ids {5, 2} give
 * six slots, slot 5 holding 0, slot 2 holding 1, the rest kNone.
 */
#include "views/logic/ChannelIndex.h"

void ChannelIndex::Rebuild(const std::vector<std::uint16_t>& ids)
{
    positions_.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::uint16_t id = ids[i];
        if (id >= positions_.size())
            positions_.resize(static_cast<std::size_t>(id) + 1, kNone);
        positions_[id] = static_cast<std::uint32_t>(i);
    }
}

std::optional<std::size_t> ChannelIndex::Find(std::uint16_t id) const
{
    if (id >= positions_.size() || positions_[id] == kNone)
        return std::nullopt;
    return positions_[id];
}
