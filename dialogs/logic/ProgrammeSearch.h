#pragma once
// The programme search dialog's fields; the pattern is Windows-1251.

#include <string>

struct ProgrammeSearch {
    std::string pattern;
    bool currentWindowOnly = false;
    bool wholeWord = false;
    bool backwards = false;
    bool ignoreReviews = false;
    // Index into the filter list; -1 none.
    int filter = -1;
};
