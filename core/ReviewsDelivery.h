#pragma once
// What the review job hands over for one film and one expert asked, for
// CKdBase::MergeReviews. The receiver owns the record and the new reviews.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/CKdReview.h"

class CKdMovie;
class CKdTopic;

struct ReviewsDelivery {
    CKdMovie* film = nullptr; // a film of the database
    std::uint32_t expertId = 0;
    // The expert's result code (0 success).
    int result = 0;
    std::vector<std::unique_ptr<CKdReview>> reviews;
    // The database's programmes of the film when the job asked.
    std::vector<CKdTopic*> topics;
};
