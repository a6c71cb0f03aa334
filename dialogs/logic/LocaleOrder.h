#pragma once
// The place of a new channel entry in the user's order of the channels: just
// after the last entry whose title sorts before the new title (without
// regard to case), the first place when none does. The entries at that place
// and after it move up by one, so the new entry alone holds its order.

#include <cstdint>
#include <memory>
#include <string>

class CKdBase;
class CKdLocale;

class LocaleOrder {
public:
    // One more than the largest order of an entry whose title sorts before
    // the title; 0 when there is none.
    static std::int32_t AlphabeticalOrder(const CKdBase& database, const std::string& title);
    // Gives the entry the order of its title and puts it into the channel
    // list at that position (the end when the list is shorter).
    static CKdLocale* Insert(CKdBase& database, std::unique_ptr<CKdLocale> locale);
};
