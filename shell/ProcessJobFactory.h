#pragma once
// Makes the jobs the process control starts. Each job is made for the main
// window with the kernel, the encyclopedia and the open database the
// application holds at that moment; null when it cannot be made.

#include <memory>
#include <vector>

#include "loading/WorkerJob.h"

class CKdAutoExport;
class CKdMovie;

class ProcessJobFactory {
public:
    virtual ~ProcessJobFactory() = default;

    // Whether the maker's server is known; without it no update job can be made.
    virtual bool HasUpdateServer() const = 0;
    virtual std::shared_ptr<WorkerJob> MakeUpdateJob() = 0;
    // With the document's newest advice time.
    virtual std::shared_ptr<WorkerJob> MakeProgramsJob() = 0;
    virtual std::shared_ptr<WorkerJob> MakeReviewsJob(CKdMovie& film, bool autoLoadImages) = 0;
    // The job owns the copies until it hands them back with data code 10.
    virtual std::shared_ptr<WorkerJob> MakeAutoExportJob(std::vector<std::shared_ptr<CKdAutoExport>> items) = 0;
};
