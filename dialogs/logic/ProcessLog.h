#pragma once
// The records of the process manager: one per job added, with the job's id
// and kind, its caption and its log lines, in the running list while the job
// runs and in the finished list once it ended while the window was shown.
// A record names its job by id only, so a job that has ended and gone can
// never be reached through it. Records are told apart by numbers of their
// own: a job that runs again (the programme job, pass after pass) gets a new
// record while its old one may still stand among the finished ones.
//
// A review job's record stands for its film's search log while the job
// runs; when the job ends the record keeps a copy of that log, so a film
// deleted later is never read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "loading/WorkerJob.h"

class CKdMovie;

class ProcessLog {
public:
    using RecordNumber = std::uint64_t;

    struct Record {
        RecordNumber number = 0;
        JobId job = 0;
        JobKind kind = JobKind::LoadPrograms;
        std::string caption; // Windows-1251
        // The review job's film while the job runs; null otherwise.
        CKdMovie* film = nullptr;
        bool reviewJob = false;
        std::vector<std::string> lines;
        bool running = true;
        // Whether the window lists it.
        bool listed = true;
    };

    // What RemoveProcess did with a job's record.
    enum class Removal { None, Deleted, Finished };

    // A new record in the running list; none when the job has one there.
    std::optional<RecordNumber> AddProcess(JobId job, JobKind kind, std::string caption, CKdMovie* film);
    // The job ended; a job without film gets "Процесс завершён.". With the
    // window hidden its record goes at once, else it stays as finished.
    Removal RemoveProcess(JobId job, bool windowShown, RecordNumber* number = nullptr);
    // The record that took the line, if any: only running records take lines.
    std::optional<RecordNumber> AddProcessLine(JobId job, const std::string& text);
    // To the first running record of a job of exactly that kind.
    std::optional<RecordNumber> AddProcessLineByKind(JobKind kind, const std::string& text);
    // The user aborts the job of a running record: the record goes; the job
    // to stop, none when the record has ended meanwhile.
    std::optional<JobId> Abort(RecordNumber number);
    // "Остановить все...": the finished records go and no record stays
    // listed; the running ones keep taking lines.
    void StopAll();
    // "Закрыть": the finished records go.
    void Close();

    const Record* Find(RecordNumber number) const;
    // The lines the window shows for the record: its film's search log while
    // it stands for one, else its own.
    const std::vector<std::string>& LinesOf(const Record& record) const;
    bool CanAbort(RecordNumber number) const;
    // The running and the finished records, in the order they were added.
    const std::vector<Record>& GetRecords() const { return records_; }

private:
    Record* FindRunning(JobId job);

    std::vector<Record> records_;
    RecordNumber next_ = 1;
};
