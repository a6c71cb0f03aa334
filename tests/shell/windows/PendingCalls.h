#pragma once
// Runs the calls queued in wx (CallAfter) until a condition holds. Bounded:
// a condition that never comes fails instead of hanging the test.

#include <chrono>
#include <thread>

#include <wx/app.h>

namespace kd::test {

template <class Condition>
bool RunPendingCallsUntil(Condition done)
{
    for (int round = 0; round < 10000; ++round) {
        wxTheApp->ProcessPendingEvents();
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Runs what is queued now, and what that queues, a few rounds.
inline void RunPendingCalls()
{
    for (int round = 0; round < 3; ++round)
        wxTheApp->ProcessPendingEvents();
}

} // namespace kd::test
