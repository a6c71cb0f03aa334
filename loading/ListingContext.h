#pragma once
// What a listing reader works with: the database and the kernel it reads
// (both unchanged while it runs), the job's lists it fills, the job's cancel
// flag, a log for what it refuses, and the note that an expert delivered a
// channel it does not list.

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "core/ExpertRunLog.h"

class CKdBase;
class CKdExpert;
class CKdKernel;
class ListingResults;

struct ListingContext {
    // Called with the expert, the channel's name in the listing, its id and
    // the open module log (or null).
    using UnknownChannelNote =
        std::function<void(const CKdExpert& expert, const std::string& name, std::uint16_t id, std::FILE* moduleLog)>;

    const CKdBase& base;
    const CKdKernel& kernel;
    ListingResults& results;
    const std::atomic<bool>* cancel = nullptr;
    // Refused blocks and lines are noted here; null writes nothing.
    std::FILE* log = nullptr;
    UnknownChannelNote unknownChannel = {};
    // Where experts keep their logs (with a trailing separator): site
    // descriptions and module libraries. Windows-1251.
    std::string sitesFolder = {};
    std::string libsFolder = {};
    // The cancel flag as modules poll it (1 once cancelled); may be null.
    const std::int32_t* moduleCancel = nullptr;

    bool IsCancelled() const { return cancel != nullptr && cancel->load(std::memory_order_acquire); }
    // The expert's run log when its log is switched on: in the sites folder
    // for a site description, in the libraries folder for a module library.
    ExpertRunLog OpenExpertLog(const CKdExpert& expert) const;
};
