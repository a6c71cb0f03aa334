#pragma once
// An entry of the person index: the entry at position p describes person
// record p. The index is sorted by the first of the name's search keys. The
// auto-selected role bit is set at run time by the marking, which may run
// while worker jobs search, so the roles are atomic.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CatalogueDate.h"

class CKdCatPersonIndex : public CKdObject {
public:
    CKdCatPersonIndex() = default;
    // Entries move only while their table loads, before anyone shares them.
    CKdCatPersonIndex(CKdCatPersonIndex&& other) noexcept;
    CKdCatPersonIndex& operator=(CKdCatPersonIndex&& other) noexcept;

    // The keys are stored as a string list.
    void Load(CKdStore& store) override;

    std::uint32_t RecordId() const { return recordId_; }
    // Stored as "surname, given names"; in natural order on request.
    std::string_view Name() const { return text_.c_str(); }
    std::string GetName(bool naturalOrder) const;
    std::uint16_t Roles() const { return roles_.load(std::memory_order_relaxed); }
    bool IsAutoSelected() const;
    void SetAutoSelected(bool selected);
    const CatalogueDate& Birth() const { return birth_; }
    const CatalogueDate& Death() const { return death_; }
    // The Birthday and Deathday attributes of the known dates, each with its
    // leading blank.
    std::string GetDateAttributes() const;

    // The name's search keys; the first orders the index (empty without keys).
    std::size_t KeyCount() const { return keyCount_; }
    std::string_view FirstKey() const;
    std::vector<std::string> Keys() const;

private:
    std::uint32_t recordId_ = 0xFFFFFFFF;
    std::atomic<std::uint16_t> roles_{0};
    CatalogueDate birth_;
    CatalogueDate death_;
    std::uint32_t keyCount_ = 0;
    // The name and the keys one after another, each ended by a zero byte
    // (which no stored string holds): the index of a large encyclopedia has
    // hundreds of thousands of entries, and one buffer for each costs a
    // fraction of separate strings.
    std::string text_;
};
