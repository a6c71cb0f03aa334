#pragma once
// What the recommendations step of the programme job hands over, for
// CKdBase::MergeAdvices. The receiver owns the record and what it holds.

#include <ctime>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/CKdAdvice.h"
#include "core/CKdMovie.h"

class CKdTopic;

struct AdvicesDelivery {
    // Recommendations of films of the database; each names its film.
    std::vector<std::unique_ptr<CKdAdvice>> newAdvices;
    // New films, each already holding its recommendations.
    std::vector<std::unique_ptr<CKdMovie>> newFilms;
    // Programmes of the database that had no film, and the film each now
    // shows.
    std::unordered_map<CKdTopic*, CKdMovie*> bindings;
    // The days of the programmes that received recommendations, each once,
    // ascending; for the alert.
    std::vector<std::time_t> days;
};
