#pragma once
// A delivered review that repeated a stored one: the merge adds the
// delivering expert to the stored review's sources instead.

#include <cstdint>
#include <string>

class CKdReview;

struct CKdDupreview {
    CKdReview* review = nullptr; // a review of a film of the database
    std::uint32_t expertId = 0;
    std::string expertTitle;
};
