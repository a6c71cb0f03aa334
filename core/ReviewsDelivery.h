#pragma once
// What the review job hands over for one film and one expert asked, for
// CKdBase::MergeReviews. The receiver owns the record, the new reviews and
// the new files. The job never changes the database's file list: the files
// it made travel here and join the database in the merge.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/CKdFile.h"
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
    // The files the job made for the new reviews (pages, pictures, style
    // sheets), each counted once per new review holding it.
    std::vector<std::unique_ptr<CKdFile>> newFiles;
    // Files of the database that new reviews hold, with their names; the
    // merge counts the references, and takes the file of that name in place
    // of one that has gone since.
    std::vector<std::pair<CKdFile*, std::string>> storedFiles;
};
