/*
 * Loads a title entry, derives its search key and keeps both in one buffer, and handles the flag
 * word that marking changes while searches read it.
 */
#include "encyclopedia/CKdCatMovieIndex.h"

#include "core/TitleMatching.h"
#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueFlags.h"

void CKdCatMovieIndex::Load(CKdStore& store)
{
    store.ReadDWord(recordId_);
    std::string title;
    store.ReadString(title);
    std::uint32_t flags = 0;
    store.ReadDWord(flags);
    flags_.store(flags, std::memory_order_relaxed);
    directors_.Load(store);
    std::string key = title;
    MakeTitleKey(key);
    // The key starts just past the title's zero byte. For a title of 7 characters keyAt_ is 8;
    // with a key of 7 the buffer holds 16, and Key() takes 16 - 8 - 1 = 7.
    keyAt_ = static_cast<std::uint32_t>(title.size() + 1);
    text_.reserve(title.size() + key.size() + 2);
    text_.assign(title).append(1, '\0').append(key).append(1, '\0');
}

// An atomic can't be moved, so its value is loaded and a new one started from it.
CKdCatMovieIndex::CKdCatMovieIndex(CKdCatMovieIndex&& other) noexcept
    : CKdObject(std::move(other)), recordId_(other.recordId_), flags_(other.Flags()), keyAt_(other.keyAt_),
      text_(std::move(other.text_)), directors_(std::move(other.directors_))
{
}

CKdCatMovieIndex& CKdCatMovieIndex::operator=(CKdCatMovieIndex&& other) noexcept
{
    recordId_ = other.recordId_;
    flags_.store(other.Flags(), std::memory_order_relaxed);
    keyAt_ = other.keyAt_;
    text_ = std::move(other.text_);
    directors_ = std::move(other.directors_);
    return *this;
}

bool CKdCatMovieIndex::IsRussian() const { return (Flags() & MovieFlag::kRussianTitle) != 0; }

bool CKdCatMovieIndex::IsAutoSelected() const { return (Flags() & MovieFlag::kAutoSelected) != 0; }

void CKdCatMovieIndex::SetAutoSelected(bool selected)
{
    // An atomic change of the one bit leaves the other flags intact for concurrent readers.
    if (selected)
        flags_.fetch_or(MovieFlag::kAutoSelected, std::memory_order_relaxed);
    else
        flags_.fetch_and(~MovieFlag::kAutoSelected, std::memory_order_relaxed);
}
