#pragma once
// The overview of a list of the programme grid that holds no programme: its
// caption and why it is empty (the database holds nothing yet, the tree's
// node is a week or a channel that lists nothing itself, no source delivers
// the channel, the filter takes none of the list's programmes, or the list
// is empty), with the channels that no source delivers.

#include <cstdint>
#include <ctime>
#include <string>

#include "views/logic/DossierOverview.h"

class CKdBase;
class CKdKernel;
class CKdLocale;

class GridOverview {
public:
    // What the grid was asked to show and what it found.
    struct List {
        std::string caption;
        std::uint16_t channel = 0;
        std::time_t date = 0;
        int kind = 0;
        // The programmes of the list before the filter; its title.
        std::size_t unfiltered = 0;
        std::string filterTitle;
    };

    static DossierOverview Make(const List& list, const CKdBase& database, const CKdKernel& kernel);

    // Whether some source of the kernel may deliver the channel of the
    // entry: the kernel knows the channel as available and an expert
    // serves it that the entry does not block.
    static bool HasSource(const CKdLocale& locale, const CKdKernel& kernel);
};
