#pragma once
// The auto-selection's list of favourite directors: the entries in the
// user's order, owned, and the same entries sorted by their person keys for
// binary search. The sorted array is valid after Rebuild: callers clear the
// index, add the entries and rebuild.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdAusDirector.h"
#include "platform/archive/SerialObject.h"

class CKdAusDirectorIdx : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdAusDirectorIdx)
public:
    CKdAusDirectorIdx() = default;
    CKdAusDirectorIdx(const CKdAusDirectorIdx&) = delete;
    CKdAusDirectorIdx& operator=(const CKdAusDirectorIdx&) = delete;

    // Sorts every entry into the sorted array by its key list.
    virtual void Rebuild();
    // Empties both arrays, deleting the entries.
    virtual void Clear();

    void Add(std::unique_ptr<CKdAusDirector> director) { entries_.push_back(std::move(director)); }
    // Before the entry at position, at the end for a position past the last.
    void Insert(std::size_t position, std::unique_ptr<CKdAusDirector> director)
    {
        const std::size_t at = std::min(position, entries_.size());
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(director));
    }
    const std::vector<std::unique_ptr<CKdAusDirector>>& Entries() const { return entries_; }
    const std::vector<CKdAusDirector*>& Sorted() const { return sorted_; }

    // Whether an entry matches one of the names. Without a result list the
    // first enabled match answers; with one, every match is appended and the
    // answer is whether the list is not empty.
    bool Find(const std::vector<std::string>& names, std::vector<CKdAusDirector*>* found) const;

    // Entries, then the sorted array as references to them; loading
    // rebuilds the sorted array, since the keys it was sorted by are
    // recomputed.
    void Serialize(kd::Archive& archive) override;

    // Key lists element by element, byte-wise; a shorter list that runs out
    // first sorts first.
    static bool Less(const CKdAusDirector& a, const CKdAusDirector& b);

private:
    std::vector<std::unique_ptr<CKdAusDirector>> entries_;
    std::vector<CKdAusDirector*> sorted_;
};
