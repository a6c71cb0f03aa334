#pragma once
// The update page's progress bar as the update job's lines move it: range
// 1..10 with step 0 until the job announces its number of entries n, then
// 1..n+3 with step 1; a step never goes past the upper bound.

class UpdateProgress {
public:
    UpdateProgress() = default;

    // Range 1..10, step 0, position 0: the bar waits for the count.
    void Reset();
    void SetEntries(long entries);
    // One step unless the position has reached the upper bound.
    void Step();
    void Fill() { position_ = upper_; }
    void Clear() { position_ = 0; }

    int GetLower() const { return 1; }
    int GetUpper() const { return upper_; }
    int GetPosition() const { return position_; }

private:
    int upper_ = 10;
    int step_ = 0;
    int position_ = 0;
};
