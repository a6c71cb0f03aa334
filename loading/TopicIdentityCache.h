#pragma once
// The descriptions by which one preparation or check compares programmes,
// with the title keys of each, so that the many comparisons of a delivery
// against the stored programmes cost little: a stored film and the analysis
// of a title are worked out once (both stay as they are while the job reads
// the database), and two descriptions without a title key in common are
// told apart without the full comparison. The answers are those of
// IsSameTopicFilm.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/FilmIdentity.h"

class CKdBase;
class CKdMovie;
class CKdTopic;

class TopicIdentityCache {
public:
    struct Entry {
        FilmIdentity identity;
        std::vector<std::string> russianKeys;
        std::vector<std::string> originalKeys;
    };

    explicit TopicIdentityCache(const CKdBase& base);

    // The programme's description: a cached one, or one filled into
    // `scratch` (a new film or an analysed title may still change).
    const Entry& Of(const CKdTopic& topic, Entry& scratch);
    // The description of a programme of the database, kept for the next
    // time it is asked.
    const Entry& OfStored(const CKdTopic& topic);
    // The description of a film that is not the database's.
    static void OfFilm(const CKdMovie& film, Entry& entry);

    static bool Match(const Entry& a, const Entry& b);
    bool IsSameTopicFilm(const CKdTopic& a, const CKdTopic& b);

private:
    static void AddKeys(Entry& entry);

    std::unordered_set<const CKdMovie*> storedFilms_;
    std::unordered_map<const CKdMovie*, Entry> films_;
    std::unordered_map<std::string, Entry> titles_;
    std::unordered_map<const CKdTopic*, Entry> analysed_; // stored programmes

};
