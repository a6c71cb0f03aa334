#pragma once
// Positions in a list of programme descriptions, filed under the title keys
// of each description, so that the descriptions a given one may match are
// found without comparing it with every other: two descriptions of one film
// always share a Russian or an original title key (TopicIdentityCache). A
// position may be filed again under further keys; the candidates are a
// superset that the caller compares in full.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "loading/TopicIdentityCache.h"

class TitleKeyPositions {
public:
    // Files the position under the entry's keys; a position whose entry's
    // keys changed is filed again under the new ones.
    void Add(const TopicIdentityCache::Entry& entry, std::uint32_t position);
    // Appends the positions filed under a key the entry shares and returns
    // all of `positions`, ascending, each once.
    void Collect(const TopicIdentityCache::Entry& entry, std::vector<std::uint32_t>& positions) const;

private:
    using Map = std::unordered_map<std::string, std::vector<std::uint32_t>>;
    static void File(Map& map, const std::vector<std::string>& keys, std::uint32_t position);
    static void Gather(const Map& map, const std::vector<std::string>& keys, std::vector<std::uint32_t>& positions);

    Map russian_;
    Map original_;
};
