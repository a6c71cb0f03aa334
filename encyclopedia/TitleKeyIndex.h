#pragma once
// The title keys of the title index in a hash table made once, when the index
// block loads: each key finds the first entry of its run. The keys are the
// entries' own (already folded by MakeTitleKey and sized), so a probe hashes
// the asked key once and compares it by size and memcmp.
//
// Points into the entries' texts: valid while the title table it was made of
// is neither reloaded nor destroyed.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "encyclopedia/CKdStaticArray.h"

class CKdCatMovieIndex;

class TitleKeyIndex {
public:
    TitleKeyIndex() = default;
    explicit TitleKeyIndex(const CKdStaticArray<CKdCatMovieIndex>& titles);
    TitleKeyIndex(const TitleKeyIndex&) = delete;
    TitleKeyIndex& operator=(const TitleKeyIndex&) = delete;
    TitleKeyIndex(TitleKeyIndex&&) noexcept = default;
    TitleKeyIndex& operator=(TitleKeyIndex&&) noexcept = default;

    // The first entry whose key equals the key byte for byte; -1 when none
    // does. Entries without a key are found by none.
    std::int32_t Find(std::string_view key) const
    {
        if (slots_.empty() || key.empty())
            return -1;
        const std::uint64_t hash = Hash(key);
        const auto tag = static_cast<std::uint16_t>(hash);
        const std::uint16_t size = SizeOf(key);
        for (std::size_t at = Home(hash);; at = at + 1 == slots_.size() ? 0 : at + 1) {
            const Slot& slot = slots_[at];
            if (slot.key == nullptr)
                return -1;
            if (slot.tag == tag && slot.size == size && Equal(slot, key))
                return static_cast<std::int32_t>(slot.position);
        }
    }

private:
    // Sixteen bytes, so that a probe mostly reads one line and the key.
    struct Slot {
        const char* key = nullptr; // none: the slot is free
        std::uint32_t position = 0;
        std::uint16_t size = 0;    // kLongKey: as long or longer
        std::uint16_t tag = 0;     // the hash's lowest bits
    };
    static constexpr std::uint16_t kLongKey = 0xFFFF;

    static std::uint16_t SizeOf(std::string_view key)
    {
        return key.size() < kLongKey ? static_cast<std::uint16_t>(key.size()) : kLongKey;
    }
    bool Equal(const Slot& slot, std::string_view key) const;
    // The first slot to try: the hash scaled to the table's size.
    std::size_t Home(std::uint64_t hash) const
    {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
    }

    static std::uint64_t Hash(std::string_view key)
    {
        // Eight bytes at a time, mixed as in a 64-bit finaliser.
        std::uint64_t hash = key.size() * 0x9E3779B97F4A7C15ull;
        const char* p = key.data();
        std::size_t left = key.size();
        for (; left >= 8; p += 8, left -= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
            hash ^= hash >> 32;
        }
        if (left > 0) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, left);
            hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        }
        hash ^= hash >> 29;
        hash *= 0xC4CEB9FE1A85EC53ull;
        return hash ^ (hash >> 32);
    }

    const CKdStaticArray<CKdCatMovieIndex>* titles_ = nullptr;
    std::vector<Slot> slots_;
};
