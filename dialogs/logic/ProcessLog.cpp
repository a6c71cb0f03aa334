/*
 * Keeps running and finished records in one vector, told apart by the running flag. Calls on
 * behalf of a job look it up by id among the running records, while calls from the window's side
 * name a record by number. Numbers are what callers should hold on to, since adding or erasing
 * records can invalidate a pointer from Find.
 */
#include "dialogs/logic/ProcessLog.h"

#include <algorithm>
#include <utility>

#include "core/CKdMovie.h"
#include "platform/text/Cp1251.h"

// Skipping finished records keeps a job that runs again away from its old record. AddProcess
// allows one running record per job, so there is at most one match.
ProcessLog::Record* ProcessLog::FindRunning(JobId job)
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [job](const Record& record) { return record.running && record.job == job; });
    return it == records_.end() ? nullptr : &*it;
}

std::optional<ProcessLog::RecordNumber> ProcessLog::AddProcess(JobId job, JobKind kind, std::string caption,
                                                               CKdMovie* film)
{
    if (FindRunning(job) != nullptr)
        return std::nullopt;
    Record record;
    record.number = next_++;
    record.job = job;
    record.kind = kind;
    record.caption = std::move(caption);
    record.film = film;
    // Kept apart from film, which RemoveProcess clears when the job ends.
    record.reviewJob = film != nullptr;
    records_.push_back(std::move(record));
    return records_.back().number;
}

ProcessLog::Removal ProcessLog::RemoveProcess(JobId job, bool windowShown, RecordNumber* number)
{
    Record* record = FindRunning(job);
    if (record == nullptr)
        return Removal::None;
    // Filled in before the record can be erased, so the caller learns the number of a deleted
    // record too.
    if (number != nullptr)
        *number = record->number;
    if (record->film != nullptr) {
        // The copy has to come before film is cleared; from then on LinesOf returns the record's
        // own lines.
        record->lines = record->film->SearchLog();
        record->film = nullptr;
    } else if (!record->reviewJob) {
        record->lines.push_back(kd::Utf8ToCp1251("Процесс завершён."));
    }
    record->running = false;
    // A record no longer listed after StopAll is deleted even while the window is shown.
    if (windowShown && record->listed)
        return Removal::Finished;
    // Copied because erase_if moves records about while it tests them, so the pointer may no
    // longer show the same record.
    const RecordNumber gone = record->number;
    std::erase_if(records_, [gone](const Record& entry) { return entry.number == gone; });
    return Removal::Deleted;
}

std::optional<ProcessLog::RecordNumber> ProcessLog::AddProcessLine(JobId job, const std::string& text)
{
    Record* record = FindRunning(job);
    if (record == nullptr)
        return std::nullopt;
    record->lines.push_back(text);
    return record->number;
}

std::optional<ProcessLog::RecordNumber> ProcessLog::AddProcessLineByKind(JobKind kind, const std::string& text)
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [kind](const Record& record) { return record.running && record.kind == kind; });
    if (it == records_.end())
        return std::nullopt;
    it->lines.push_back(text);
    return it->number;
}

std::optional<JobId> ProcessLog::Abort(RecordNumber number)
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [number](const Record& record) { return record.number == number; });
    // A second abort of the same number ends here, as does one for a finished record, which stays.
    if (it == records_.end() || !it->running)
        return std::nullopt;
    // Saved before the erase destroys the record. Nothing is stopped here; the caller gets the id
    // for that, and later lines of the job find no record.
    const JobId job = it->job;
    records_.erase(it);
    return job;
}

void ProcessLog::StopAll()
{
    std::erase_if(records_, [](const Record& record) { return !record.running; });
    for (Record& record : records_)
        record.listed = false;
}

void ProcessLog::Close()
{
    std::erase_if(records_, [](const Record& record) { return !record.running; });
}

const ProcessLog::Record* ProcessLog::Find(RecordNumber number) const
{
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [number](const Record& record) { return record.number == number; });
    return it == records_.end() ? nullptr : &*it;
}

const std::vector<std::string>& ProcessLog::LinesOf(const Record& record) const
{
    // The reference points into the film or the record, so it must not outlive either.
    return record.film != nullptr ? record.film->SearchLog() : record.lines;
}

bool ProcessLog::CanAbort(RecordNumber number) const
{
    const Record* record = Find(number);
    return record != nullptr && record->running;
}
