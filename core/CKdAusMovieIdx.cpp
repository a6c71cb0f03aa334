/*
 * Searches the favourite films by title key and, where both sides name directors, by person keys
 * too. The films are owned in the user's order and a sorted array of plain pointers serves the
 * binary search, so Rebuild has to follow a change of entries or titles before Find is used.
 */
#include "core/CKdAusMovieIdx.h"

#include <algorithm>

#include "core/AusIndexArchive.h"
#include "core/PersonMatching.h"
#include "core/TitleMatching.h"
#include "platform/archive/Archive.h"

KD_IMPLEMENT_SERIAL(CKdAusMovieIdx, "CKdAusMovieIdx", 1)

namespace {

// Whether one of the names matches one of the film's directors.
bool NamesMatchDirectors(const std::vector<std::vector<std::string>>& nameKeys, const CKdAusMovie& movie)
{
    // Each wanted name is tried against each director, and a single matching pair is enough.
    for (const auto& keys : nameKeys) {
        for (const auto& director : movie.Directors()) {
            if (MatchNameKeys(keys, director->GetKeys()))
                return true;
        }
    }
    return false;
}

} // namespace

bool CKdAusMovieIdx::Less(const CKdAusMovie& a, const CKdAusMovie& b) { return a.GetKey() < b.GetKey(); }

void CKdAusMovieIdx::Rebuild()
{
    sorted_.clear();
    sorted_.reserve(entries_.size());
    for (const auto& entry : entries_)
        sorted_.push_back(entry.get());
    std::sort(sorted_.begin(), sorted_.end(),
              [](const CKdAusMovie* a, const CKdAusMovie* b) { return Less(*a, *b); });
}

void CKdAusMovieIdx::Clear()
{
    // The plain pointers go before the films they point to.
    sorted_.clear();
    entries_.clear();
}

bool CKdAusMovieIdx::Find(const std::vector<std::string>& titles, const std::vector<std::string>& directors,
                          std::vector<CKdAusMovie*>* found) const
{
    // The person keys are made once up front, since they are compared again for each film with a
    // matching title.
    std::vector<std::vector<std::string>> nameKeys(directors.size());
    for (std::size_t i = 0; i < directors.size(); ++i)
        MakePersonKeys(directors[i], nameKeys[i]);

    for (const std::string& title : titles) {
        // The key is made from a copy in the same way as the films' own keys, so both sides
        // compare in one form.
        std::string key = title;
        MakeTitleKey(key);
        // The first entry of the run with this key; entries with an empty key
        // sort in front and never match.
        auto it = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                   [](const CKdAusMovie* entry, const std::string& wanted) {
                                       return entry->GetKey().empty() || entry->GetKey() < wanted;
                                   });
        // An empty wanted key finds nothing: the search passes the films with empty keys, and the
        // next film's key is not empty.
        for (; it != sorted_.end() && !(*it)->GetKey().empty() && (*it)->GetKey() == key; ++it) {
            CKdAusMovie* entry = *it;
            if (found == nullptr && !entry->IsEnabled())
                continue;
            // Directors only rule a film out when both sides have some. A search without
            // directors, or a film listed without any, matches on the title alone.
            if (!directors.empty() && !entry->Directors().empty() && !NamesMatchDirectors(nameKeys, *entry))
                continue;
            if (found == nullptr)
                return true;
            // A film is appended once for each title that leads to its key, so two spellings with
            // the same key list it twice.
            found->push_back(entry);
        }
    }
    return found != nullptr && !found->empty();
}

void CKdAusMovieIdx::Serialize(kd::Archive& archive)
{
    if (archive.IsLoading())
        Clear();
    SerializeAusIndex(archive, entries_, sorted_, "null auto-selection film");
    if (archive.IsLoading())
        Rebuild();
}
