#pragma once
// An entry of the title index: one title of a film. The index is sorted by
// the normalised title. The auto-selected flag is set at run time by the
// marking, which may run while worker jobs search, so the flags are atomic.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "encyclopedia/CKdObject.h"
#include "encyclopedia/CKdValueArray.h"

class CKdCatMovieIndex : public CKdObject {
public:
    CKdCatMovieIndex() = default;
    // Entries move only while their table loads, before anyone shares them.
    CKdCatMovieIndex(CKdCatMovieIndex&& other) noexcept;
    CKdCatMovieIndex& operator=(CKdCatMovieIndex&& other) noexcept;

    // Also makes the normalised title.
    void Load(CKdStore& store) override;

    // Index of the film in the film array.
    std::uint32_t RecordId() const { return recordId_; }
    std::string_view Title() const { return text_.empty() ? std::string_view() : std::string_view(text_.data(), keyAt_ - 1); }
    // Folded by MakeTitleKey.
    std::string_view Key() const
    {
        return text_.empty() ? std::string_view() : std::string_view(text_.data() + keyAt_, text_.size() - keyAt_ - 1);
    }
    std::uint32_t Flags() const { return flags_.load(std::memory_order_relaxed); }
    bool IsRussian() const;
    bool IsAutoSelected() const;
    void SetAutoSelected(bool selected);
    // Person positions.
    const CKdDWordArray& Directors() const { return directors_; }

private:
    std::uint32_t recordId_ = 0xFFFFFFFF;
    std::atomic<std::uint32_t> flags_{0};
    std::uint32_t keyAt_ = 0;
    // The title and its normalised form, each ended by a zero byte (which no
    // stored string holds): one buffer for the hundreds of thousands of
    // entries of a large encyclopedia costs a fraction of two strings.
    std::string text_;
    CKdDWordArray directors_;
};
