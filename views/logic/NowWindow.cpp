/*
 * Places a programme relative to one fixed moment by distances in whole minutes, with StateOf
 * testing for past before future.
 */
#include "views/logic/NowWindow.h"

#include "core/CKdTopic.h"

namespace {

// Whole minutes from `from` to `to`, truncated toward zero.
long MinutesBetween(std::time_t from, std::time_t to) { return static_cast<long>((to - from) / 60); }

} // namespace

bool NowWindow::IsPast(const CKdTopic& topic) const
{
    // With before_ at 5, a finish 5 min 59 s ago truncates to 5 and is not yet past.
    if (topic.GetFinish() != 0)
        return MinutesBetween(topic.GetFinish(), now_) > before_;
    return topic.GetStart() < now_ && MinutesBetween(topic.GetStart(), now_) > kUnknownFinishMinutes;
}

bool NowWindow::IsFuture(const CKdTopic& topic) const { return MinutesBetween(now_, topic.GetStart()) > after_; }

ProgrammeState NowWindow::StateOf(const CKdTopic& topic) const
{
    if (IsPast(topic))
        return ProgrammeState::Before;
    return IsFuture(topic) ? ProgrammeState::After : ProgrammeState::Now;
}
