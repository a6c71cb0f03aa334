/*
 * Loads a person index entry and gives access to its name, search keys, dates and role bits. The
 * name and its keys share one buffer, which the accessors walk by their zero bytes, so Load must
 * append them in exactly that order and keyCount_ must agree with what was appended.
 */
#include "encyclopedia/CKdCatPersonIndex.h"

#include <cstring>

#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueFlags.h"
#include "encyclopedia/SwapSurnameAndName.h"

CKdCatPersonIndex::CKdCatPersonIndex(CKdCatPersonIndex&& other) noexcept
    : CKdObject(std::move(other)), recordId_(other.recordId_), roles_(other.Roles()), birth_(other.birth_),
      death_(other.death_), keyCount_(other.keyCount_), text_(std::move(other.text_))
{
}

CKdCatPersonIndex& CKdCatPersonIndex::operator=(CKdCatPersonIndex&& other) noexcept
{
    recordId_ = other.recordId_;
    roles_.store(other.Roles(), std::memory_order_relaxed);
    birth_ = other.birth_;
    death_ = other.death_;
    keyCount_ = other.keyCount_;
    text_ = std::move(other.text_);
    return *this;
}

void CKdCatPersonIndex::Load(CKdStore& store)
{
    store.ReadDWord(recordId_);
    // The name is read straight into the buffer, and the zero added next ends what Name() returns.
    store.ReadString(text_);
    text_ += '\0';
    std::uint16_t roles = 0;
    store.ReadWord(roles);
    roles_.store(roles, std::memory_order_relaxed);
    birth_.Load(store);
    death_.Load(store);
    // Each string takes at least its 4-byte length.
    keyCount_ = store.ReadCount(4);
    std::string key;
    for (std::uint32_t i = 0; i < keyCount_; ++i) {
        store.ReadString(key);
        text_ += key;
        text_ += '\0';
    }
    // Appending key by key can leave spare capacity, which would add up over a large index.
    text_.shrink_to_fit();
}

std::string_view CKdCatPersonIndex::FirstKey() const
{
    // The view ends at the key's own zero byte. It points into text_, so it must not outlive the
    // entry or a move of it.
    return keyCount_ ? std::string_view(text_.c_str() + Name().size() + 1) : std::string_view();
}

std::vector<std::string> CKdCatPersonIndex::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(keyCount_);
    // Counts keys instead of looking for an end mark. With the name Ab and the keys ab and b, the
    // first starts at 2 + 1 = 3 and the next at 3 + 2 + 1 = 6.
    for (const char* key = text_.c_str() + Name().size() + 1; keys.size() < keyCount_; key += std::strlen(key) + 1)
        keys.emplace_back(key);
    return keys;
}

std::string CKdCatPersonIndex::GetName(bool naturalOrder) const
{
    const std::string name(Name());
    return naturalOrder && !name.empty() ? SwapSurnameAndName(name) : name;
}

bool CKdCatPersonIndex::IsAutoSelected() const { return (Roles() & PersonRole::kAutoSelected) != 0; }

void CKdCatPersonIndex::SetAutoSelected(bool selected)
{
    // Only this bit changes; the credit roles beside it keep their values even while other threads
    // read them.
    if (selected)
        roles_.fetch_or(PersonRole::kAutoSelected, std::memory_order_relaxed);
    else
        roles_.fetch_and(static_cast<std::uint16_t>(~PersonRole::kAutoSelected), std::memory_order_relaxed);
}

std::string CKdCatPersonIndex::GetDateAttributes() const
{
    std::string attributes;
    if (birth_.Known())
        attributes += " Birthday=\"" + birth_.Text() + "\"";
    if (death_.Known())
        attributes += " Deathday=\"" + death_.Text() + "\"";
    return attributes;
}
