#pragma once
// Where a channel the database has no entry for yet joins its channel
// entries: its order is one more than the largest order (taken unsigned) of
// the entries whose title sorts before its title, 0 when none does; it is
// put at the list position of that order (at most the end of the list), and
// every other entry of that order or a higher one moves up by one, so that
// the new entry alone holds it.

#include <cstdint>
#include <memory>
#include <string_view>

class CKdBase;
class CKdLocale;

class AlphabeticalChannelOrder {
public:
    static std::uint32_t Of(const CKdBase& database, std::string_view title);
    // Takes the entry in with the order of its title; the entry kept.
    static CKdLocale& Insert(CKdBase& database, std::unique_ptr<CKdLocale> entry);
};
