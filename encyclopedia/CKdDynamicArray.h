#pragma once
// A large array of records of one class, loaded one record at a time: in the
// file a bare 32-bit count n, then ceil(n / 500) consecutive blocks. Block k
// holds records 500k to 500k+499, followed by a table of 500 32-bit offsets
// (always 2000 bytes) from the start of the block's content to each record.
//
// Loaded records are cached; when more than 1000 are loaded, the least
// recently used is dropped. A record is handed out as a shared pointer and
// stays valid while the caller holds it, whatever the cache does.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueError.h"

template <class T>
class CKdDynamicArray {
public:
    static constexpr std::uint32_t kBlockObjects = 500;
    static constexpr std::size_t kOffsetTableSize = kBlockObjects * 4;
    static constexpr std::size_t kCacheLimit = 1000;

    CKdDynamicArray() = default;
    CKdDynamicArray(const CKdDynamicArray&) = delete;
    CKdDynamicArray& operator=(const CKdDynamicArray&) = delete;

    // Reads the count and the positions of the blocks; nothing is decoded.
    void Load(CKdStore& store)
    {
        std::uint32_t count = 0;
        store.ReadRawDWord(count);
        Clear();
        store.ReadBlockChain(blocks_, count / kBlockObjects + (count % kBlockObjects ? 1 : 0));
        count_ = count;
    }

    // Object index, loaded on demand; none for an index outside the array.
    // Throws CatalogueError when its block is damaged.
    std::shared_ptr<const T> GetAt(std::uint32_t index, CKdStore& store)
    {
        if (index >= count_)
            return nullptr;
        if (auto hit = cache_.find(index); hit != cache_.end()) {
            recent_.splice(recent_.begin(), recent_, hit->second);
            return hit->second->second;
        }

        const std::uint32_t position = blocks_[index / kBlockObjects];
        if (store.CurrentBlock() != position || tableBlock_ != position) {
            tableBlock_.reset();
            store.ReadBlock(position);
            if (store.BlockSize() < kOffsetTableSize)
                throw CatalogueError("record block without its offset table");
            store.SeekInBlock(store.BlockSize() - kOffsetTableSize);
            for (auto& offset : offsets_)
                store.ReadDWord(offset);
            tableBlock_ = position;
        }
        const std::uint32_t offset = offsets_[index % kBlockObjects];
        if (offset >= store.BlockSize() - kOffsetTableSize)
            throw CatalogueError("record offset outside its block");
        store.SeekInBlock(offset);
        std::shared_ptr<const T> object = store.ReadObject<T>();

        recent_.emplace_front(index, object);
        cache_.emplace(index, recent_.begin());
        while (cache_.size() > kCacheLimit) {
            cache_.erase(recent_.back().first);
            recent_.pop_back();
        }
        return object;
    }

    // Drops every loaded object and the block positions; the array must be
    // loaded again before use.
    void Clear()
    {
        cache_.clear();
        recent_.clear();
        blocks_.clear();
        count_ = 0;
        tableBlock_.reset();
    }

    std::uint32_t Count() const { return count_; }
    std::size_t LoadedCount() const { return cache_.size(); }
    bool IsLoaded(std::uint32_t index) const { return cache_.count(index) != 0; }
    const std::vector<std::uint32_t>& BlockPositions() const { return blocks_; }

private:
    using Entry = std::pair<std::uint32_t, std::shared_ptr<const T>>;

    std::uint32_t count_ = 0;
    std::vector<std::uint32_t> blocks_;
    // Most recently used first.
    std::list<Entry> recent_;
    std::unordered_map<std::uint32_t, typename std::list<Entry>::iterator> cache_;
    std::uint32_t offsets_[kBlockObjects] = {};
    std::optional<std::uint32_t> tableBlock_;
};
