#pragma once
// What the application's process control sees of a background job: its
// kind, its start, its cooperative pause and its stop. The process control
// finds a job it holds by the address of this interface (the job of
// WM_THREAD_FINISHED); whatever may outlive the job, such as the process
// manager's records, names it by its id, which no other job of the run ever
// carries.

#include <atomic>
#include <cstdint>
#include <memory>

class CKdExpert;
class CKdMovie;

// Never 0.
using JobId = std::uint64_t;

enum class JobKind {
    UpdateKernel,
    LoadPrograms,
    LoadReviews,
    FindDuplicates,
    AutoExport,
};

class WorkerJob {
public:
    virtual ~WorkerJob() = default;
    WorkerJob(const WorkerJob&) = delete;
    WorkerJob& operator=(const WorkerJob&) = delete;

    JobId GetId() const { return id_; }
    virtual JobKind Kind() const = 0;
    // Starts the job on a thread of its own; false when no thread was made.
    virtual bool Start() = 0;
    // Pauses counted: the job stops at its next checkpoint until resumed as
    // often as paused. Each returns the pause count before the call.
    virtual int Suspend() = 0;
    virtual int Resume() = 0;
    // Tells the job to stop and releases it from a pause; never waits for it.
    virtual void Cancel() = 0;
    // Whether it was started and its body has ended.
    virtual bool HasEnded() const { return false; }

    // The film of a review job; null for the other kinds.
    virtual CKdMovie* GetFilm() const { return nullptr; }
    // The expert the job is calling now, if any.
    virtual std::shared_ptr<const CKdExpert> GetCurrentExpert() const { return nullptr; }

protected:
    WorkerJob() = default;

private:
    static JobId NextId()
    {
        static std::atomic<JobId> next {1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }

    const JobId id_ = NextId();
};
