/*
 * Reads a counted list out of the store's current block and then offers it read-only; the element
 * width picks the store call, so one template serves all three number sizes.
 */
#pragma once
// A list of 8-, 16- or 32-bit numbers inside a record: a 32-bit count, then
// the values, little-endian.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "encyclopedia/CKdStore.h"

template <class T>
class CKdValueArray {
public:
    CKdValueArray() = default;
    CKdValueArray(std::initializer_list<T> values) : values_(values) {}

    // Loading replaces what the array held.
    void Load(CKdStore& store)
    {
        // The count is checked against the bytes left in the block before the vector is sized:
        // with 10 bytes left, a count of 6 words is refused.
        const std::uint32_t count = store.ReadCount(sizeof(T));
        values_.assign(count, T{});
        for (auto& value : values_) {
            if constexpr (sizeof(T) == 1)
                store.ReadByte(value);
            else if constexpr (sizeof(T) == 2)
                store.ReadWord(value);
            else
                store.ReadDWord(value);
        }
    }

    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    // No range check here: i must be below size().
    T operator[](std::size_t i) const { return values_[i]; }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }
    const std::vector<T>& Values() const { return values_; }

private:
    std::vector<T> values_;
};

using CKdByteArray = CKdValueArray<std::uint8_t>;
using CKdWordArray = CKdValueArray<std::uint16_t>;
using CKdDWordArray = CKdValueArray<std::uint32_t>;
