#pragma once
// The receivers of the jobs' data: the application, the document and the
// frame merge, apply and show what a job delivered. Each takes the payload
// and is done with it when it returns. The process control calls them on the
// user-interface thread with the jobs kept off the model, and with the busy
// state on for the merges.

#include <memory>
#include <string>

#include "core/AdvicesDelivery.h"
#include "core/ProgramsDelivery.h"
#include "core/ReviewsDelivery.h"
#include "core/StartTimeCorrections.h"
#include "loading/ThreadDataPayloads.h"

class CKdKernel;

class ThreadDataHandler {
public:
    virtual ~ThreadDataHandler() = default;

    // Code 2.
    virtual void ApplyUpdatedKernel(std::unique_ptr<CKdKernel> kernel) = 0;
    // Code 3 "APP_VERSION=": the announced version.
    virtual void RaiseNewVersionAlert(const std::string& version) = 0;
    // Codes 4, 5, 7 and 8: merge, alert, refresh, and release what is left.
    // True when the delivered programmes changed the programme.
    virtual bool MergePrograms(std::unique_ptr<ProgramsDelivery> delivery) = 0;
    virtual void MergeReviews(std::unique_ptr<ReviewsDelivery> delivery) = 0;
    virtual void MergeAdvices(std::unique_ptr<AdvicesDelivery> delivery) = 0;
    virtual void ApplyStartTimeCorrections(std::unique_ptr<StartTimeCorrections> corrections) = 0;
    // Code 10: the entries of the application's list take the returned last
    // attempt times and are written back.
    virtual void ApplyAutoExportResults(std::unique_ptr<AutoExportResults> results) = 0;
};
