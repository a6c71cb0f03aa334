#include "options/logic/UpdateProgress.h"

#include <algorithm>
#include <climits>

void UpdateProgress::Reset()
{
    upper_ = 10;
    step_ = 0;
    position_ = 0;
}

void UpdateProgress::SetEntries(long entries)
{
    // A count the bar cannot hold leaves it at its widest.
    upper_ = static_cast<int>(std::clamp<long>(entries, 0, INT_MAX - 3) + 3);
    step_ = 1;
}

void UpdateProgress::Step()
{
    if (position_ < upper_)
        position_ = std::min(upper_, position_ + step_);
}
