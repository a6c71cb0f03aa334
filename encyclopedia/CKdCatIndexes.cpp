/*
 * Loads the index block into memory, checks the references between its tables and finds persons by
 * key. The tables are read one after another, so their order in Load is the layout of the block.
 * The title key index is built only after the checks have passed. Person searches run either over
 * the person table itself or through the separate ordering, and both answer a person position.
 */
#include "encyclopedia/CKdCatIndexes.h"

#include "encyclopedia/CKdStore.h"
#include "encyclopedia/CatalogueError.h"
#include "platform/text/Cp1251.h"

namespace {

// Binary search over entries sorted case-insensitively by their text; an
// entry without text counts as smaller than any key. Found, the answer is the
// first of the run of entries that equal the key byte for byte.
template <class TextAt>
std::int32_t SearchSorted(std::size_t count, std::string_view key, TextAt textAt)
{
    // Signed, so that an empty table gives hi = -1 and the loop is never entered.
    std::int64_t lo = 0;
    std::int64_t hi = static_cast<std::int64_t>(count) - 1;
    while (lo <= hi) {
        const std::int64_t mid = (lo + hi) / 2;
        const std::string_view text = textAt(static_cast<std::size_t>(mid));
        if (text.empty()) {
            lo = mid + 1;
            continue;
        }
        // A positive order means the key sorts after this entry, so the search goes on in the
        // upper half.
        const int order = kd::CompareNoCase(key, text);
        if (order > 0) {
            lo = mid + 1;
        } else if (order < 0) {
            hi = mid - 1;
        } else {
            if (mid == 0)
                return 0;
            std::int64_t i = mid;
            while (i >= 0) {
                const std::string_view run = textAt(static_cast<std::size_t>(i));
                if (run.empty() || run != key)
                    break;
                --i;
            }
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return -1;
}

void Require(bool condition, const char* what)
{
    if (!condition)
        throw CatalogueError(std::string("reference out of range in the encyclopedia index: ") + what);
}

// Positions count from 0, so a value equal to the size already fails. An empty list passes
// whatever the size.
template <class List>
void RequireAll(const List& list, std::size_t size, const char* what)
{
    for (auto value : list)
        Require(value < size, what);
}

} // namespace

void CKdCatIndexes::Load(CKdStore& store)
{
    store.ReadBlock(0);
    store.ReadDouble(stamp_);
    store.ReadDWord(firstYear_);
    store.ReadDWord(lastYear_);
    genres_.Load(store);
    festivals_.Load(store);
    nominations_.Load(store);
    currencies_.Load(store);
    keywords_.Load(store);
    languages_.Load(store);
    companies_.Load(store);
    reasons_.Load(store);
    certificates_.Load(store);
    // The key index is emptied before its titles are replaced. If a read or check then throws, it
    // stays empty instead of describing the former titles.
    titleKeys_ = TitleKeyIndex();
    titles_.Load(store);
    persons_.Load(store);
    personOrder_.Load(store);
    // This has to wait for all tables, since festivals refer to nominations, titles and persons
    // that are read after them.
    CheckReferences();
    titleKeys_ = TitleKeyIndex(titles_);
    endPosition_ = store.GetPosition();
}

void CKdCatIndexes::CheckReferences() const
{
    // FindPersonIndexOrdered uses these values as indexes into the persons without a check of its
    // own.
    RequireAll(personOrder_, persons_.size(), "person ordering");
    for (std::size_t i = 0; i < titles_.size(); ++i)
        RequireAll(titles_[i].Directors(), persons_.size(), "directors of a title");
    for (std::size_t i = 0; i < festivals_.size(); ++i) {
        const CKdCatFestival& festival = festivals_[i];
        RequireAll(festival.Nominations(), nominations_.size(), "nominations of a festival");
        RequireAll(festival.Directors(), persons_.size(), "directors of a festival");
        RequireAll(festival.Winners(), titles_.size(), "winners of a festival");
        RequireAll(festival.Nominees(), titles_.size(), "nominees of a festival");
    }
    for (std::size_t i = 0; i < nominations_.size(); ++i)
        Require(nominations_[i].Festival() < festivals_.size(), "festival of a nomination");
}

std::int32_t CKdCatIndexes::FindPersonIndex(std::string_view key) const
{
    return SearchSorted(persons_.size(), key, [this](std::size_t i) { return persons_[i].FirstKey(); });
}

std::int32_t CKdCatIndexes::FindPersonIndexOrdered(std::string_view key) const
{
    const std::int32_t place =
        SearchSorted(personOrder_.size(), key, [this](std::size_t i) { return persons_[personOrder_[i]].FirstKey(); });
    if (place < 0 || static_cast<std::size_t>(place) >= personOrder_.size())
        return -1;
    // The search gives a place in the ordering, which is translated here: place 2 holding 40
    // answers person 40.
    return static_cast<std::int32_t>(personOrder_[place]);
}
