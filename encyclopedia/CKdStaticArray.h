#pragma once
// A table of records of one class read whole from the current block: a 32-bit
// count, then the records one after another. The records are held by value
// (tables of the index block run to hundreds of thousands of entries); once
// loaded, they do not move.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "encyclopedia/CKdStore.h"

template <class T>
class CKdStaticArray {
public:
    // Loading replaces what the array held.
    void Load(CKdStore& store)
    {
        // No record is stored in fewer than one byte.
        const std::uint32_t count = store.ReadCount(1);
        items_.clear();
        // Grown as records are read, so that a damaged count costs no more
        // memory than the bytes that are there.
        for (std::uint32_t i = 0; i < count; ++i)
            items_.emplace_back().Load(store);
        items_.shrink_to_fit();
    }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t i) { return items_[i]; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    // Range-checked: none for a position outside the table.
    T* Get(std::uint64_t i) { return i < items_.size() ? &items_[i] : nullptr; }
    const T* Get(std::uint64_t i) const { return i < items_.size() ? &items_[i] : nullptr; }

private:
    std::vector<T> items_;
};
