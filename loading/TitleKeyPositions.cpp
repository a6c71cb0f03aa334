/*
 * Keeps two maps from title key to positions, one for Russian and one for original titles. Add
 * files a position in both; Collect looks the entry's keys up in each and merges what it finds.
 */
#include "loading/TitleKeyPositions.h"

#include <algorithm>

void TitleKeyPositions::File(Map& map, const std::vector<std::string>& keys, std::uint32_t position)
{
    for (const std::string& key : keys) {
        std::vector<std::uint32_t>& positions = map[key];
        // Only the last position is compared, so adding 7, 9 and 7 again under one key keeps all
        // three; Collect drops the repeat.
        if (positions.empty() || positions.back() != position)
            positions.push_back(position);
    }
}

void TitleKeyPositions::Add(const TopicIdentityCache::Entry& entry, std::uint32_t position)
{
    File(russian_, entry.russianKeys, position);
    File(original_, entry.originalKeys, position);
}

void TitleKeyPositions::Gather(const Map& map, const std::vector<std::string>& keys,
                               std::vector<std::uint32_t>& positions)
{
    for (const std::string& key : keys) {
        const auto found = map.find(key);
        if (found != map.end())
            positions.insert(positions.end(), found->second.begin(), found->second.end());
    }
}

void TitleKeyPositions::Collect(const TopicIdentityCache::Entry& entry, std::vector<std::uint32_t>& positions) const
{
    Gather(russian_, entry.russianKeys, positions);
    Gather(original_, entry.originalKeys, positions);
    // Sorting must come first: unique removes only adjacent repeats, so 5, 2, 5 becomes 2, 5.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}
