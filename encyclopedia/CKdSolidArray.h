#pragma once
// Records of one class kept together in one block: in the file a bare 32-bit
// count, then one block whose content is the records one after another. The
// block is decoded on first access; only one solid array of the process is
// resident at a time, so switching arrays decodes afresh. Objects are handed
// out as shared pointers and stay valid while a caller holds them, also after
// another array became resident.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueError.h"
#include "encyclopedia/SolidArrayResidence.h"

template <class T>
class CKdSolidArray : public SolidArrayResidence::Member {
public:
    CKdSolidArray() = default;
    CKdSolidArray(const CKdSolidArray&) = delete;
    CKdSolidArray& operator=(const CKdSolidArray&) = delete;
    ~CKdSolidArray() override { Free(); }

    // Reads the count and steps over the block; nothing is decoded.
    void Load(CKdStore& store)
    {
        Unload();
        std::uint32_t count = 0;
        store.ReadRawDWord(count);
        const std::uint32_t position = store.GetPosition();
        std::uint32_t unpacked = 0;
        store.SkipBlock(position, &unpacked);
        // No record is stored in fewer than one byte.
        if (count > unpacked)
            throw CatalogueError("dataset count larger than its block");
        count_ = count;
        position_ = position;
    }

    // Object index, the block decoded first when the array is not resident;
    // none for an index outside the array. Throws CatalogueError when the
    // block is damaged.
    std::shared_ptr<const T> GetAt(std::uint32_t index, CKdStore& store)
    {
        std::lock_guard guard(SolidArrayResidence::Lock());
        if (index >= count_ || !position_)
            return nullptr;
        if (SolidArrayResidence::Resident() != this || objects_.size() != count_) {
            std::vector<std::shared_ptr<const T>> objects;
            store.ReadBlock(*position_);
            store.SeekInBlock(0);
            for (std::uint32_t i = 0; i < count_; ++i)
                objects.push_back(store.ReadObject<T>());
            SolidArrayResidence::MakeResident(*this);
            objects_ = std::move(objects);
        }
        return objects_[index];
    }

    void Unload()
    {
        std::lock_guard guard(SolidArrayResidence::Lock());
        objects_.clear();
        SolidArrayResidence::Leave(*this);
    }

    void Free()
    {
        Unload();
        count_ = 0;
        position_.reset();
    }

    std::uint32_t Count() const { return count_; }
    bool IsResident() const
    {
        std::lock_guard guard(SolidArrayResidence::Lock());
        return SolidArrayResidence::Resident() == this;
    }

protected:
    void DropObjects() override { objects_.clear(); }

private:
    std::uint32_t count_ = 0;
    std::optional<std::uint32_t> position_;
    std::vector<std::shared_ptr<const T>> objects_;
};
