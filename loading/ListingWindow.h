#pragma once
// The days a listing may bring into the database: from the oldest day the
// archive keeps (ArchiveSize weeks before this week's Monday when the
// archive is cleaned automatically, else six weeks) to eight weeks after
// that Monday. "This week" is the week of the current broadcast day.

#include <ctime>

class CKdBase;

struct ListingWindow {
    std::time_t earliest = 0;
    std::time_t latest = 0;

    static ListingWindow Current(const CKdBase& base);

    bool Contains(std::time_t day) const { return day >= earliest && day <= latest; }
};
