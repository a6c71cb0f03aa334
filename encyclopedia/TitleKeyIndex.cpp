#include "encyclopedia/TitleKeyIndex.h"

#include <algorithm>

#include "encyclopedia/CKdCatMovieIndex.h"

TitleKeyIndex::TitleKeyIndex(const CKdStaticArray<CKdCatMovieIndex>& titles) : titles_(&titles)
{
    // At most two thirds full, so that a probe seldom takes a second slot.
    slots_.resize(std::max<std::size_t>(titles.size() + titles.size() / 2, 16));
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string_view key = titles[i].Key();
        if (key.empty() || Find(key) >= 0)
            continue; // none to find, or a later entry of the run
        const std::uint64_t hash = Hash(key);
        std::size_t at = Home(hash);
        while (slots_[at].key != nullptr)
            at = at + 1 == slots_.size() ? 0 : at + 1;
        slots_[at] = Slot{key.data(), static_cast<std::uint32_t>(i), SizeOf(key), static_cast<std::uint16_t>(hash)};
    }
}

bool TitleKeyIndex::Equal(const Slot& slot, std::string_view key) const
{
    if (slot.size == kLongKey)
        return (*titles_)[slot.position].Key() == key;
    return std::memcmp(slot.key, key.data(), key.size()) == 0;
}
