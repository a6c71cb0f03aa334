/*
 * Searches the database's channel-days for a programme that matches the query and stops at the
 * first hit. The day and week tests pick channel-days by date and channel and leave the programmes
 * to one shared test, which goes from cheap checks to the text search.
 */
#include "views/logic/ProgrammeNodeMatch.h"

#include <utility>

#include "core/CKdBase.h"
#include "core/CKdTopic.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/ChannelEntryTable.h"
#include "views/logic/TopicFilterSubject.h"

ProgrammeNodeMatch::ProgrammeNodeMatch(CKdBase& database, const CKdKernel& kernel, const ChannelEntryTable& entries,
                                       Query query)
    : database_(database), kernel_(kernel), entries_(entries), query_(std::move(query))
{
}

bool ProgrammeNodeMatch::UnitHasMatch(const CKdUnit& unit) const
{
    // The grid lists subscribed channels only: a hit elsewhere could not be shown.
    if (!entries_.IsSubscribed(database_, unit.GetChannel()))
        return false;
    const CKdFilter* scope = query_.scope;
    for (CKdTopic* topic : unit.Topics()) {
        if (topic->GetFlags() & CKdTopic::kExcluded)
            continue;
        if (scope != nullptr) {
            // Resolving has to come before Match, which may compare the category; a filter that
            // names no categories is spared the work.
            if (!scope->Categories().empty())
                TopicFilterSubject::ResolveCategory(*topic, kernel_);
            if (!scope->Match(*topic, kernel_))
                continue;
        }
        if (topic->MatchesText(query_.pattern, query_.wholeWord, query_.skipFilmTexts) != nullptr)
            return true;
    }
    return false;
}

bool ProgrammeNodeMatch::DayHasMatch(std::time_t day) const
{
    for (const auto& unit : database_.Units()) {
        if (unit->GetDay() == day && UnitHasMatch(*unit))
            return true;
    }
    return false;
}

bool ProgrammeNodeMatch::WeekHasMatch(std::uint16_t channel, std::time_t monday) const
{
    // One second before the next Monday's day value, so Sunday's channel-day counts and the
    // following Monday's does not.
    const std::time_t last = AddDays(monday, 7) - 1;
    for (const auto& unit : database_.Units()) {
        if (unit->GetChannel() == channel && unit->GetDay() >= monday && unit->GetDay() <= last && UnitHasMatch(*unit))
            return true;
    }
    return false;
}
