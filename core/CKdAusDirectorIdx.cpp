/*
 * Searches the favourite directors by person keys. Entries are owned in the user's order, while a
 * second array of plain pointers is sorted by keys; Find does a binary search on that array, so
 * Rebuild must run after entries or their names change and before the next search.
 */
#include "core/CKdAusDirectorIdx.h"

#include <algorithm>

#include "core/AusIndexArchive.h"
#include "core/PersonMatching.h"
#include "platform/archive/Archive.h"

KD_IMPLEMENT_SERIAL(CKdAusDirectorIdx, "CKdAusDirectorIdx", 1)

bool CKdAusDirectorIdx::Less(const CKdAusDirector& a, const CKdAusDirector& b)
{
    return a.GetKeys() < b.GetKeys();
}

void CKdAusDirectorIdx::Rebuild()
{
    sorted_.clear();
    sorted_.reserve(entries_.size());
    for (const auto& entry : entries_)
        sorted_.push_back(entry.get());
    std::sort(sorted_.begin(), sorted_.end(),
              [](const CKdAusDirector* a, const CKdAusDirector* b) { return Less(*a, *b); });
}

void CKdAusDirectorIdx::Clear()
{
    // The plain pointers go before the entries they point to.
    sorted_.clear();
    entries_.clear();
}

bool CKdAusDirectorIdx::Find(const std::vector<std::string>& names, std::vector<CKdAusDirector*>* found) const
{
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        // keys is reused from name to name; a name that yields no keys is skipped, so it cannot
        // match an entry without keys.
        MakePersonKeys(name, keys);
        if (keys.empty())
            continue;
        const std::string& first = keys.front();
        // The first entry of the run whose first key is the name's; entries
        // without keys sort in front of every run.
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), first,
                                   [](const CKdAusDirector* entry, const std::string& key) {
                                       return entry->GetKeys().empty() || entry->GetKeys().front() < key;
                                   });
        // Less compares key lists from the first key on, so entries sharing a first key stand side
        // by side and the walk can end at the first different one.
        for (; it != sorted_.end() && !(*it)->GetKeys().empty() && (*it)->GetKeys().front() == first; ++it) {
            CKdAusDirector* entry = *it;
            if (found == nullptr && !entry->IsEnabled())
                continue;
            // The shared first key only narrows the choice; the full key lists decide.
            if (!MatchNameKeys(entry->GetKeys(), keys))
                continue;
            if (found == nullptr)
                return true;
            // Nothing filters repeats: an entry matched by two of the names is appended twice.
            found->push_back(entry);
        }
    }
    return found != nullptr && !found->empty();
}

void CKdAusDirectorIdx::Serialize(kd::Archive& archive)
{
    if (archive.IsLoading())
        Clear();
    SerializeAusIndex(archive, entries_, sorted_, "null auto-selection director");
    if (archive.IsLoading())
        Rebuild();
}
