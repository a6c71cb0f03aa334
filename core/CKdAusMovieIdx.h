#pragma once
// The auto-selection's list of favourite films: the entries in the user's
// order, owned, and the same entries sorted by title key for binary search.
// The sorted array is valid after Rebuild: callers clear the index, add the
// entries and rebuild.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/CKdAusMovie.h"
#include "platform/archive/SerialObject.h"

class CKdAusMovieIdx : public kd::SerialObject {
    KD_DECLARE_SERIAL(CKdAusMovieIdx)
public:
    CKdAusMovieIdx() = default;
    CKdAusMovieIdx(const CKdAusMovieIdx&) = delete;
    CKdAusMovieIdx& operator=(const CKdAusMovieIdx&) = delete;

    // Sorts every entry into the sorted array by its title key.
    virtual void Rebuild();
    // Empties both arrays, deleting the entries.
    virtual void Clear();

    void Add(std::unique_ptr<CKdAusMovie> movie) { entries_.push_back(std::move(movie)); }
    // Before the entry at position, at the end for a position past the last.
    void Insert(std::size_t position, std::unique_ptr<CKdAusMovie> movie)
    {
        const std::size_t at = std::min(position, entries_.size());
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(movie));
    }
    const std::vector<std::unique_ptr<CKdAusMovie>>& Entries() const { return entries_; }
    const std::vector<CKdAusMovie*>& Sorted() const { return sorted_; }

    // Whether an entry has the key of one of the titles and, when it lists
    // directors and director names are given, one of them matches. Without
    // a result list the first enabled match answers; with one, every match
    // is appended and the answer is whether the list is not empty.
    bool Find(const std::vector<std::string>& titles, const std::vector<std::string>& directors,
              std::vector<CKdAusMovie*>* found) const;

    // Entries, then the sorted array as references to them; loading
    // rebuilds the sorted array, since the keys it was sorted by are
    // recomputed.
    void Serialize(kd::Archive& archive) override;

    // Byte-wise comparison of the title keys.
    static bool Less(const CKdAusMovie& a, const CKdAusMovie& b);

private:
    std::vector<std::unique_ptr<CKdAusMovie>> entries_;
    std::vector<CKdAusMovie*> sorted_;
};
