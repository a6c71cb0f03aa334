#pragma once
// Whether a node of the programme search holds a programme that matches:
// a day node of "По дням" (every subscribed channel's programmes of that
// day) or a week node of a channel of "По каналам" (that channel's
// programmes of the week). Excluded programmes are passed over; with a
// scope filter only the programmes it takes count, their category resolved
// first as the grid resolves it.

#include <cstdint>
#include <ctime>
#include <string>

class CKdBase;
class CKdFilter;
class CKdKernel;
class CKdUnit;
class ChannelEntryTable;

class ProgrammeNodeMatch {
public:
    struct Query {
        // Lower case, Windows-1251.
        std::string pattern;
        bool wholeWord = false;
        bool skipFilmTexts = false;
        const CKdFilter* scope = nullptr;
    };

    ProgrammeNodeMatch(CKdBase& database, const CKdKernel& kernel, const ChannelEntryTable& entries, Query query);

    bool DayHasMatch(std::time_t day) const;
    bool WeekHasMatch(std::uint16_t channel, std::time_t monday) const;

private:
    bool UnitHasMatch(const CKdUnit& unit) const;

    CKdBase& database_;
    const CKdKernel& kernel_;
    const ChannelEntryTable& entries_;
    Query query_;
};
