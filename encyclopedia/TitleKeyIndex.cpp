#include "encyclopedia/TitleKeyIndex.h"

#include <algorithm>

#include "encyclopedia/CKdCatMovieIndex.h"

TitleKeyIndex::TitleKeyIndex(const CKdStaticArray<CKdCatMovieIndex>& titles) : titles_(&titles)
{
    // At most two thirds full, so that a probe seldom takes a second slot.
    slots_.resize(std::max<std::size_t>(titles.size() + titles.size() / 2, 16));
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string_view key = titles[i].Key();
        if (key.empty())
            continue;
        const std::uint64_t hash = Hash(key);
        const Slot made{key.data(), static_cast<std::uint32_t>(i), SizeOf(key), static_cast<std::uint16_t>(hash)};
        std::size_t at = Home(hash);
        // A key already there belongs to an earlier entry of its run.
        while (slots_[at].key != nullptr
               && !(slots_[at].tag == made.tag && slots_[at].size == made.size && Equal(slots_[at], key)))
            at = at + 1 == slots_.size() ? 0 : at + 1;
        if (slots_[at].key == nullptr)
            slots_[at] = made;
    }
}

bool TitleKeyIndex::Equal(const Slot& slot, std::string_view key) const
{
    if (slot.size == kLongKey)
        return (*titles_)[slot.position].Key() == key;
    return std::memcmp(slot.key, key.data(), key.size()) == 0;
}
