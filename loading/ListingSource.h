#pragma once
// The expert a listing came from, as far as the kernel knows it, and what of
// its listings the user takes: programmes (auto-load bit 0x01) and
// announcements (bit 0x02). A listing of no known expert is taken whole.

#include <cstdint>
#include <memory>

class CKdExpert;
class CKdKernel;

struct ListingSource {
    std::shared_ptr<CKdExpert> expert;
    bool programmes = true;
    bool announcements = true;

    // Whether a programme line is taken: its programme when programmes are,
    // its announcement when it has a description and announcements are;
    // and for a channel the user did not subscribe only the announcement,
    // when a related channel is subscribed.
    bool TakesLine(bool described, bool subscribed, bool relatedSubscribed) const
    {
        if (!programmes && !(described && announcements))
            return false;
        return subscribed || (described && relatedSubscribed);
    }

    // Id 0 is no expert.
    static ListingSource Of(const CKdKernel& kernel, std::uint32_t expertId);
};
