#pragma once
// Where programmes stand at one moment. A programme is past once its finish
// lies more than `before` whole minutes back (without a finish: once its
// start lies more than 120 whole minutes back), future while its start lies
// more than `after` whole minutes ahead, and current otherwise. The "now"
// fill lists the current ones; every row is coloured by its state.

#include <ctime>

class CKdTopic;

enum class ProgrammeState { Before, Now, After };

class NowWindow {
public:
    // A programme without a finish counts as past this long after its start.
    static constexpr long kUnknownFinishMinutes = 120;

    NowWindow(std::time_t now, long beforeMinutes, long afterMinutes)
        : now_(now), before_(beforeMinutes), after_(afterMinutes)
    {
    }

    std::time_t Now() const { return now_; }
    bool IsPast(const CKdTopic& topic) const;
    bool IsFuture(const CKdTopic& topic) const;
    bool Contains(const CKdTopic& topic) const { return !IsPast(topic) && !IsFuture(topic); }
    ProgrammeState StateOf(const CKdTopic& topic) const;

private:
    std::time_t now_;
    long before_;
    long after_;
};
