#pragma once
// The completeness check of start times: listings of one broadcast from
// different sources may be exactly an hour apart. Each listing stored since
// the last check (its programmes share a group key) is compared with the
// programmes an hour later and an hour earlier; when one side is weakly
// confirmed and the other strongly, and their programmes line up, the weak
// listing is to move by an hour. The database is only read; the result is
// applied by CKdBase::ShiftByHour.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/StartTimeCorrections.h"
#include "loading/ExpertTrust.h"
#include "loading/TopicIdentityCache.h"

class CKdBase;
class CKdKernel;
class CKdTopic;

class StartTimeCheck {
public:
    // What a list of programmes says about its listings.
    struct KeyCount {
        bool any = false;        // the list is not empty
        std::uint32_t key = 0;   // the most frequent group key, the smallest on ties
        std::size_t count = 0;   // its programmes
        std::size_t weak = 0;    // weakly confirmed programmes of the list
    };

    // The status text shown while the check runs (Windows-1251).
    static const std::string& StatusText();

    StartTimeCheck(const CKdBase& base, const CKdKernel& kernel);

    // Whether listings wait: the listing counter (the key the next listing
    // gets) exceeds the last checked group key by more than 1.
    static bool HasUncheckedListings(const CKdBase& base, std::uint32_t listingCounter);
    // The corrections of every listing whose key lies between the last
    // checked key and the counter; none when no listing waits. The last
    // checked key of the result is counter - 1, also when nothing moves.
    std::optional<StartTimeCorrections> CheckStartTimes(std::uint32_t listingCounter);

    // Decides for one listing, given by the positions of its programmes in
    // the database's list (in order); appends its key or the key of the
    // listing it lines up with to the list of +60 or of -60 minutes.
    void CheckListing(const std::vector<std::size_t>& listing, std::vector<std::uint32_t>& later,
                      std::vector<std::uint32_t>& earlier);
    KeyCount CountListKeys(const std::vector<const CKdTopic*>& items) const;
    // Programmes of other listings exactly 60 minutes after (before) a
    // programme of the listing: the number of such pairs, and in `matching`
    // those that show the same programme.
    std::size_t FindLaterPairs(const std::vector<std::size_t>& listing, std::vector<const CKdTopic*>& matching);
    std::size_t FindEarlierPairs(const std::vector<std::size_t>& listing, std::vector<const CKdTopic*>& matching);

    // A programme whose confirmations are at most 1 and whose source is
    // not reliable.
    bool IsWeak(const CKdTopic& topic) const;

private:
    // The pairs of the listing's programme with the programmes of other
    // listings at the start, in list order or backwards.
    std::size_t PairsAt(const CKdTopic& own, std::time_t start, std::uint32_t key,
                        std::vector<const CKdTopic*>& matching, bool backwards = false);

    const CKdBase& base_;
    ExpertTrust trust_;
    TopicIdentityCache identities_;
    // The starts of the database's programmes in list order, searched for
    // the pairs.
    std::vector<std::time_t> starts_;
};
