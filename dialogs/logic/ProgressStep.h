#pragma once
// When a progress window shows a new position: only when the position falls
// into another step of 50 permille than the one shown last, so a run touches
// the window at most twenty-one times however often the work reports.

class ProgressStep {
public:
    static constexpr int kStep = 50;

    // True when the position (in permille) is to be shown; it then counts as
    // the one shown last. The first report of 0 to 49 shows nothing: before
    // any the last position is -1, which lies in step 0 too.
    bool Advance(int permille);

    int GetLast() const { return last_; }

private:
    int last_ = -1;
};
