#pragma once
// The arguments of one expert's review search, as the review job hands them
// over. Texts and folders are Windows-1251.

#include <cstdint>
#include <cstdio>
#include <string>

#include "modules/include/KadrumModule.h"

// What a review job hands an expert for one LoadReviews call.
struct ReviewsJob {
    const KdHttpHost* host = nullptr;
    void* session = nullptr;
    std::string proxyUser;
    std::string proxyPassword;
    const KdLogSink* statusLines = nullptr; // the main window's search log
    ReviewQuery* query = nullptr;
    std::string pageFolder;
    std::FILE* log = nullptr; // the review job's log, stays open
    const std::int32_t* cancel = nullptr;
};
