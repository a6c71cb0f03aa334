#pragma once
// The worker-job control as the document uses it (CKdProcessControl on the
// window side).

class CKdMovie;

class DocumentProcesses {
public:
    virtual ~DocumentProcesses() = default;

    // All jobs, or only the programme job, are cancelled and forgotten.
    virtual void StopProcesses(bool all) = 0;
    // The scheduler step; allowed false re-creates only the programme job.
    virtual void StartProcesses(bool allowed) = 0;
    virtual void StopAllProcesses() = 0;
    virtual void StartAllProcesses() = 0;
    // Kind 5: the film's review job leaves the list.
    virtual void StopReviewProcess(int kind, const CKdMovie& film) = 0;
    virtual void RunDueAutoExports(bool periodic) = 0;
};
