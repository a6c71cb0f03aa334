/*
 * Works out programme descriptions with their title keys and keeps them in three maps: by film
 * address, by title text and by programme address. Of picks the map or the caller's scratch entry,
 * OfStored adds caching for analysed programmes, and Match tests the keys before the full
 * comparison.
 */
#include "loading/TopicIdentityCache.h"

#include <algorithm>

#include "core/CKdBase.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "core/TitleMatching.h"
#include "loading/TopicIdentity.h"

namespace {

bool ShareKey(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    for (const std::string& key : a) {
        if (std::find(b.begin(), b.end(), key) != b.end())
            return true;
    }
    return false;
}

void MakeKeys(const std::vector<std::string>& titles, std::vector<std::string>& keys)
{
    // Keys are made from a copy, since the identity's own titles are still needed unchanged by the
    // full comparison.
    keys = titles;
    for (std::string& key : keys)
        MakeTitleKey(key);
}

} // namespace

TopicIdentityCache::TopicIdentityCache(const CKdBase& base)
{
    // The set is filled once, here; a film that joins the base later counts as new and is
    // described afresh at each call.
    storedFilms_.reserve(base.Movies().size());
    for (const auto& film : base.Movies())
        storedFilms_.insert(film.get());
}

void TopicIdentityCache::AddKeys(Entry& entry)
{
    MakeKeys(entry.identity.russianTitles, entry.russianKeys);
    MakeKeys(entry.identity.originalTitles, entry.originalKeys);
}

void TopicIdentityCache::OfFilm(const CKdMovie& film, Entry& entry)
{
    entry.identity = FilmIdentity{};
    FillFilmIdentity(film, entry.identity);
    AddKeys(entry);
}

const TopicIdentityCache::Entry& TopicIdentityCache::Of(const CKdTopic& topic, Entry& scratch)
{
    if (const CKdMovie* film = topic.GetFilm()) {
        if (storedFilms_.count(film) == 0) {
            OfFilm(*film, scratch);
            return scratch;
        }
        // References into an unordered_map survive later insertions, so an entry returned earlier
        // stays valid when another call adds one.
        auto [found, added] = films_.try_emplace(film);
        if (added)
            OfFilm(*film, found->second);
        return found->second;
    }
    if ((topic.GetFlags() & CKdTopic::kTitleAnalysed) != 0) {
        scratch.identity = FilmIdentity{};
        FillTopicIdentity(topic, scratch.identity);
        AddKeys(scratch);
        return scratch;
    }
    // Without a film or a stored analysis the description depends on the title alone, so
    // programmes with equal titles share one entry.
    auto [found, added] = titles_.try_emplace(topic.GetTitle());
    if (added) {
        FillTopicIdentity(topic, found->second.identity);
        AddKeys(found->second);
    }
    return found->second;
}

const TopicIdentityCache::Entry& TopicIdentityCache::OfStored(const CKdTopic& topic)
{
    if (topic.GetFilm() == nullptr && (topic.GetFlags() & CKdTopic::kTitleAnalysed) != 0) {
        // The key is the programme's address, so the programme must stay alive and unchanged while
        // this cache is used.
        auto [found, added] = analysed_.try_emplace(&topic);
        if (added) {
            FillTopicIdentity(topic, found->second.identity);
            AddKeys(found->second);
        }
        return found->second;
    }
    // A stored programme's film is the database's: Of caches it.
    Entry unused;
    return Of(topic, unused);
}

bool TopicIdentityCache::Match(const Entry& a, const Entry& b)
{
    // One film always shares a Russian or an original title key.
    if (!ShareKey(a.russianKeys, b.russianKeys) && !ShareKey(a.originalKeys, b.originalKeys))
        return false;
    return MatchProgrammeToFilm(a.identity, b.identity, 1);
}

bool TopicIdentityCache::IsSameTopicFilm(const CKdTopic& a, const CKdTopic& b)
{
    // Two scratch entries are needed: with one, describing b could overwrite the description of a
    // before they are compared.
    Entry first;
    Entry second;
    return Match(Of(a, first), Of(b, second));
}
