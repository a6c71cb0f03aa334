#pragma once
// The progress of the wizards' output pages: the generations report values
// from 0 to 1000, and the bar is moved only when a value falls into another
// step of 50 than the one shown last, so that it is redrawn twenty times,
// not a thousand.

#include <optional>

class ProgressThrottle {
public:
    static constexpr int kStep = 50;

    // The value to move the bar to, or nothing when it stays.
    std::optional<int> Take(int value)
    {
        if (value / kStep == shown_ / kStep)
            return std::nullopt;
        shown_ = value;
        return value;
    }
    void Reset() { shown_ = -1; }

private:
    // -1 before the first value: -1 / 50 is 0, so 0 to 49 keep the bar at
    // its start.
    int shown_ = -1;
};
