/*
 * Opens the record part of an encyclopedia beside its index tables and answers searches over them.
 * Searches work on the index alone and yield positions, which callers turn into entries or
 * records. A search given no result vector asks another question: whether an auto-selected entry
 * matches, so MarkAutoSelection must have run before that answer means anything. Names are tried
 * in both orders, and repeats are removed at the end. MarkAutoSelection sets the marks in steps
 * that build on one another, and GetStatisticsXml counts records and index entries.
 */
#include "encyclopedia/CKdCatalogue.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "core/PersonMatching.h"
#include "core/TitleMatching.h"
#include "encyclopedia/AutoSelectCriteria.h"
#include "encyclopedia/CatalogueFlags.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"

namespace {

// Removes repeated positions; the first occurrence stays, the order stays.
void RemoveRepeats(std::vector<std::uint32_t>& positions)
{
    std::unordered_set<std::uint32_t> seen;
    // An insert that fails means the position was seen before: 5, 3, 5, 7, 3 becomes 5, 3, 7.
    std::erase_if(positions, [&seen](std::uint32_t position) { return !seen.insert(position).second; });
}

// Without a result vector this is false, since a search of that kind returns true at its first hit
// and gets here only when it found none.
bool Answer(const std::vector<std::uint32_t>* results)
{
    return results && !results->empty();
}

} // namespace

CKdCatalogue::CKdCatalogue(std::shared_ptr<CKdCatIndexes> indexes, const std::filesystem::path& path,
                           std::uint32_t mode)
    : indexes_(std::move(indexes)), store_(path, mode)
{
    // Tests the member, because the parameter has been moved from by now.
    if (!indexes_)
        throw std::invalid_argument("a catalogue needs its index object");
}

CKdCatalogue::~CKdCatalogue() = default;

// The arrays lie behind the index tables, one after another. Each load starts where the one before
// stopped, so the seek must come first and the order must stay.
void CKdCatalogue::LoadArrays()
{
    store_.Seek(indexes_->EndPosition());
    persons_.Load(store_);
    films_.Load(store_);
    awards_.Load(store_);
    for (auto& dataset : datasets_)
        dataset.Load(store_);
}

CKdSolidArray<CKdCatDataset>& CKdCatalogue::Dataset(CatalogueDataset which)
{
    // Dataset numbers start at 1, so number 1 is slot 0. A 0 wraps round to a huge index, which
    // at() rejects with an exception.
    return datasets_.at(static_cast<std::size_t>(which) - 1);
}

// Fetches the entries one by one until a key fits, so the cost grows with the size of the dataset.
// An entry that can't be fetched is passed over, and null means that no key fitted.
std::shared_ptr<const CKdCatDataset> CKdCatalogue::FindDatasetEntry(CatalogueDataset which, std::uint32_t key)
{
    CKdSolidArray<CKdCatDataset>& dataset = Dataset(which);
    for (std::uint32_t i = 0; i < dataset.Count(); ++i) {
        auto entry = dataset.GetAt(i, store_);
        if (entry && entry->Key() == key)
            return entry;
    }
    return nullptr;
}

// The id has two meanings: a position in the table without search, the festival's own Id() with
// it. The two numbers need not agree, so callers must know which one they hold. GetGenre follows
// the same rule.
const CKdCatFestival* CKdCatalogue::GetFestival(std::uint16_t id, bool search) const
{
    const auto& festivals = indexes_->Festivals();
    if (!search)
        return festivals.Get(id);
    for (std::size_t i = 0; i < festivals.size(); ++i)
        if (festivals[i].Id() == id)
            return &festivals[i];
    return nullptr;
}

const CKdCatGenre* CKdCatalogue::GetGenre(std::uint8_t id, bool search) const
{
    const auto& genres = indexes_->Genres();
    if (!search)
        return genres.Get(id);
    for (std::size_t i = 0; i < genres.size(); ++i)
        if (genres[i].Id() == id)
            return &genres[i];
    return nullptr;
}

// Looks up one name in the order given. The first key finds the place in the sorted index, and the
// whole key set then decides on each entry there. Hits are appended without clearing the vector,
// so the return value also reflects positions it held before; a name that gives no keys returns
// false at once.
bool CKdCatalogue::FindPersonsByName(const std::string& name, std::uint16_t roleMask,
                                     std::vector<std::uint32_t>* results)
{
    std::vector<std::string> keys;
    MakePersonKeys(name, keys);
    if (keys.empty())
        return false;
    const auto& persons = indexes_->Persons();
    // The ordered lookup is taken for a mask of exactly the director bit; director combined with
    // another role takes the other one. The walk below goes forward only, so both have to deliver
    // the first entry of the run.
    const std::int32_t start = roleMask == PersonRole::kDirector ? indexes_->FindPersonIndexOrdered(keys[0])
                                                                 : indexes_->FindPersonIndex(keys[0]);
    if (start < 0)
        return Answer(results);

    // Bits outside the search mask are dropped; a mask with nothing left matches no entry.
    const std::uint16_t roles = roleMask & PersonRole::kSearchMask;
    for (std::size_t i = static_cast<std::size_t>(start); i < persons.size(); ++i) {
        const CKdCatPersonIndex& entry = persons[i];
        // The index is sorted by the first key: the run of equal keys ends at
        // the first entry whose key differs, whatever its roles.
        if (entry.KeyCount() && entry.FirstKey() != keys[0])
            break;
        // Read once, so that both tests below see the same value even if marking changes the entry
        // in between.
        const std::uint16_t entryRoles = entry.Roles();
        if (!(entryRoles & roles))
            continue;
        if (!results && !(entryRoles & PersonRole::kAutoSelected))
            continue;
        // An equal first key merely puts the entry in the run; the remaining keys of the name have
        // to match too.
        if (entry.KeyCount() && !MatchPersonKeys(entry.Keys(), keys))
            continue;
        if (!results)
            return true;
        results->push_back(static_cast<std::uint32_t>(i));
    }
    return Answer(results);
}

// Tries the name as given and, if it has one, in its other order. Without results the second
// search is skipped once the first succeeds; with results both run, and a person found by both is
// kept once.
bool CKdCatalogue::FindPersons(const std::string& name, std::uint16_t roleMask, std::vector<std::uint32_t>* results)
{
    std::string swapped;
    const bool hasOtherOrder = SwapNameParts(name, swapped);
    if (!results) {
        if (FindPersonsByName(name, roleMask, nullptr))
            return true;
        return hasOtherOrder && FindPersonsByName(swapped, roleMask, nullptr);
    }
    FindPersonsByName(name, roleMask, results);
    if (hasOtherOrder)
        FindPersonsByName(swapped, roleMask, results);
    RemoveRepeats(*results);
    return !results->empty();
}

bool CKdCatalogue::FindPersonsByNames(const std::vector<std::string>& names, std::uint16_t roleMask,
                                      std::vector<std::uint32_t>* results)
{
    for (const auto& name : names) {
        if (!results) {
            if (FindPersons(name, roleMask, nullptr))
                return true;
            continue;
        }
        // Each name gets its own vector, which is then appended. If the names find 4, 9 and 9, 2,
        // the joined list 4, 9, 9, 2 ends as 4, 9, 2.
        std::vector<std::uint32_t> found;
        FindPersons(name, roleMask, &found);
        results->insert(results->end(), found.begin(), found.end());
    }
    if (!results)
        return false;
    RemoveRepeats(*results);
    return !results->empty();
}

// The name narrows the search and the record id then tells namesakes apart. Null means that the
// record wasn't found under this name and these roles, even if it exists.
const CKdCatPersonIndex* CKdCatalogue::FindPerson(std::uint32_t recordId, const std::string& name,
                                                  std::uint16_t roleMask)
{
    std::vector<std::uint32_t> found;
    FindPersons(name, roleMask, &found);
    const auto& persons = indexes_->Persons();
    for (std::uint32_t position : found)
        if (persons[position].RecordId() == recordId)
            return &persons[position];
    return nullptr;
}

bool CKdCatalogue::MatchesAnyDirector(const CKdCatMovieIndex& entry, const std::vector<std::string>& keys) const
{
    const auto& persons = indexes_->Persons();
    for (std::uint32_t director : entry.Directors()) {
        // This entry is the person and hides the title entry of the same name; the loop took its
        // directors from the title before that.
        const CKdCatPersonIndex& entry = persons[director];
        if (entry.KeyCount() && MatchPersonKeys(entry.Keys(), keys))
            return true;
    }
    return false;
}

// Finds title entries whose key equals that of one of the titles. The positions are those of the
// title index, not film numbers, so a film with two matching titles can appear twice.
bool CKdCatalogue::FindMovies(const std::vector<std::string>& titles, const std::vector<std::string>& directors,
                              std::vector<std::uint32_t>* results)
{
    // Each director name with the keys of its two orders (the second empty
    // when the name has no other order).
    std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> directorKeys;
    for (const auto& name : directors) {
        auto& keys = directorKeys.emplace_back();
        MakePersonKeys(name, keys.first);
        std::string swapped;
        if (SwapNameParts(name, swapped))
            MakePersonKeys(swapped, keys.second);
    }

    const auto& entries = indexes_->Titles();
    for (const auto& title : titles) {
        std::string key = title;
        // Folds the copy with the same function that made the stored keys; keys folded in another
        // way would not compare equal.
        MakeTitleKey(key);
        const std::int32_t start = indexes_->FindMovieIndex(key);
        if (start < 0)
            continue;
        // Entries with equal keys lie side by side in the sorted index, so the first different key
        // ends the search.
        for (std::size_t i = static_cast<std::size_t>(start); i < entries.size() && entries[i].Key() == key; ++i) {
            const CKdCatMovieIndex& entry = entries[i];
            if (!results && !entry.IsAutoSelected())
                continue;
            // Directors only narrow the result: the test is skipped when the caller gave none or
            // the entry lists none. Otherwise one given name, in either order, has to match one
            // listed director.
            if (!directorKeys.empty() && !entry.Directors().empty()) {
                const bool matched = std::any_of(directorKeys.begin(), directorKeys.end(), [&](const auto& keys) {
                    return MatchesAnyDirector(entry, keys.first) ||
                           (!keys.second.empty() && MatchesAnyDirector(entry, keys.second));
                });
                if (!matched)
                    continue;
            }
            if (!results)
                return true;
            results->push_back(static_cast<std::uint32_t>(i));
        }
    }
    if (!results)
        return false;
    // Two given titles can fold to the same key and then find the same entries twice.
    RemoveRepeats(*results);
    return !results->empty();
}

// Recomputes the marks from scratch; later steps only add to them. Steps 3 and 4 respect the
// limits in the criteria, step 2 does not. The order is part of the result, because step 4 reads
// the director marks that step 3 sets.
void CKdCatalogue::MarkAutoSelection(const std::vector<std::uint16_t>& festivalIds, std::uint32_t criteria,
                                     const std::vector<std::string>& topics)
{
    auto& titles = indexes_->Titles();
    auto& persons = indexes_->Persons();
    auto& keywords = indexes_->Keywords();
    auto markTitle = [&titles](std::uint32_t position) {
        if (auto* entry = titles.Get(position))
            entry->SetAutoSelected(true);
    };

    // 1. Every mark starts cleared.
    for (std::size_t i = 0; i < keywords.size(); ++i)
        keywords[i].SetAutoselect(0);
    for (std::size_t i = 0; i < persons.size(); ++i)
        persons[i].SetAutoSelected(false);
    for (std::size_t i = 0; i < titles.size(); ++i)
        titles[i].SetAutoSelected(false);

    // 2. Films of the chosen topics, whatever the limits.
    for (std::size_t k = 0; k < keywords.size(); ++k) {
        // The keyword is lowercased but the topics are compared as given, so the caller has to
        // pass them in lower case.
        const std::string name = kd::ToLower(keywords[k].Name());
        if (std::find(topics.begin(), topics.end(), name) == topics.end())
            continue;
        // The dataset is keyed by the keyword's position in its table, and its list holds title
        // positions.
        if (auto entry = FindDatasetEntry(CatalogueDataset::FilmsByKeyword, static_cast<std::uint32_t>(k)))
            for (std::uint32_t position : entry->List())
                markTitle(position);
        // The keyword is marked even when the dataset has no films for it.
        keywords[k].SetAutoselect(1);
    }

    // 3. Winners (and nominees) of the chosen festivals, and their directors.
    auto markIfAllowed = [&](std::uint32_t position) {
        auto* entry = titles.Get(position);
        if (entry && !entry->IsAutoSelected() && CheckMovieLimits(entry->Flags(), criteria))
            entry->SetAutoSelected(true);
    };
    const auto& festivals = indexes_->Festivals();
    for (std::size_t f = 0; f < festivals.size(); ++f) {
        const CKdCatFestival& festival = festivals[f];
        if (std::find(festivalIds.begin(), festivalIds.end(), festival.Id()) == festivalIds.end())
            continue;
        // Marks the directors themselves, not their films, and without regard to the limits; step
        // 4 then picks up the films.
        if (criteria & AutoSelect::kAllWorks)
            for (std::uint32_t director : festival.Directors())
                persons[director].SetAutoSelected(true);
        for (std::uint32_t position : festival.Winners())
            markIfAllowed(position);
        if (criteria & AutoSelect::kNominations)
            for (std::uint32_t position : festival.Nominees())
                markIfAllowed(position);
    }

    // 4. Hits, viewers' choices, films of classics, and the films of the
    // directors marked so far (those of the chosen festivals).
    constexpr std::uint32_t kWishes = AutoSelect::kHits | AutoSelect::kVoted | AutoSelect::kClassical;
    // The pass over all titles is needed only if at least one of these criteria is set.
    if (criteria & (kWishes | AutoSelect::kAllWorks)) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            CKdCatMovieIndex& entry = titles[i];
            const std::uint32_t flags = entry.Flags();
            if (entry.IsAutoSelected() || !CheckMovieLimits(flags, criteria))
                continue;
            // One expression tests three wishes, which works only while each wish bit has the same
            // value as the film flag it asks for. A hit is taken when hits are wanted, but a film
            // that is merely voted is not.
            if (criteria & flags & kWishes) {
                entry.SetAutoSelected(true);
            } else if (criteria & AutoSelect::kAllWorks) {
                // Relies on step 5 not having run yet. If classic directors were marked before
                // this point, their films would be taken as well, as if they came from a chosen
                // festival.
                const auto& directors = entry.Directors();
                if (std::any_of(directors.begin(), directors.end(),
                                [&persons](std::uint32_t d) { return persons[d].IsAutoSelected(); }))
                    entry.SetAutoSelected(true);
            }
        }
    }

    // 5. Classic directors.
    if (criteria & AutoSelect::kClassical)
        for (std::size_t i = 0; i < persons.size(); ++i)
            if (persons[i].Roles() & PersonRole::kClassic)
                persons[i].SetAutoSelected(true);
}

// Films, persons and awards are counted in the record arrays, so LoadArrays has to come first; the
// other figures come from the index tables.
std::string CKdCatalogue::GetStatisticsXml()
{
    const auto& titles = indexes_->Titles();
    const auto& persons = indexes_->Persons();
    long russian = 0;
    for (std::size_t i = 0; i < titles.size(); ++i)
        if (titles[i].IsRussian())
            ++russian;
    // Counts persons with the role bit set. Someone who both acts and directs counts in both
    // figures, so the role counts can add up to more than the number of persons.
    auto withRole = [&persons](std::uint16_t role) {
        long count = 0;
        for (std::size_t i = 0; i < persons.size(); ++i)
            if (persons[i].Roles() & role)
                ++count;
        return count;
    };
    // Translations is the number of title entries, and the non-Russian ones are the remainder: 10
    // titles with 4 Russian give 6. The casts match the long that the format expects.
    std::string xml = kd::Format(
        "<Catalogue Level=\"%ld\">\n  <Movies>%ld</Movies>\n  <Translations>%ld</Translations>\n"
        "  <TranslationsR>%ld</TranslationsR>\n  <TranslationsN>%ld</TranslationsN>\n  <Persons>%ld</Persons>\n"
        "  <Directors>%ld</Directors>\n  <Festivals>%ld</Festivals>\n  <Nominations>%ld</Nominations>\n"
        "  <Awards>%ld</Awards>\n",
        0L, static_cast<long>(films_.Count()), static_cast<long>(titles.size()), russian,
        static_cast<long>(titles.size()) - russian, static_cast<long>(persons_.Count()),
        withRole(PersonRole::kDirector), static_cast<long>(indexes_->Festivals().size()),
        static_cast<long>(indexes_->Nominations().size()), static_cast<long>(awards_.Count()));
    xml += kd::Format("  <Actors>%ld</Actors>\n  <Camermans>%ld</Camermans>\n  <Composers>%ld</Composers>\n"
                      "  <Editors>%ld</Editors>\n  <Producers>%ld</Producers>\n  <Writers>%ld</Writers>\n"
                      "  <Companies>%ld</Companies>\n",
                      withRole(PersonRole::kActor), withRole(PersonRole::kCameraman),
                      withRole(PersonRole::kComposer), withRole(PersonRole::kEditor),
                      withRole(PersonRole::kProducer), withRole(PersonRole::kWriter),
                      static_cast<long>(indexes_->Companies().size()));
    xml += "</Catalogue>";
    return xml;
}
