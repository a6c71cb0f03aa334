#pragma once
// Where a long operation of the model reports how far it got: a progress
// bar of a dialog or window, or nothing in tests. Calls come from the thread
// that runs the operation.

class ProgressSink {
public:
    virtual ~ProgressSink() = default;

    // A value from 0 (started) to 1000 (done).
    virtual void SetProgress(int value) = 0;
    // A running count shown beside the bar (the auto-selection pass counts
    // the programmes it selected).
    virtual void SetCount(long count) { (void)count; }
};
