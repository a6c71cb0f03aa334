#pragma once
// The update page's course around its update job: each entry starts one
// job, a failure offers a retry, a declined retry cancels the wizard without
// the cancel question, and leaving while the job runs stops it first and
// completes the move once the job has ended. Only Back is offered while a
// job runs, and Finish only after an update that ended well, so a finished
// wizard always means an updated kernel. The job's lines move the progress
// and fill the status line and the announced version. Texts Windows-1251.

#include <optional>
#include <string>

#include "options/logic/UpdateProgress.h"
#include "options/logic/WizardLeave.h"

class UpdateWizardFlow {
public:
    enum class State { None, Running, Stopping, Succeeded, Failed, Declined };

    State GetState() const { return state_; }
    bool IsRunning() const { return state_ == State::Running; }
    // A job was started (entry or retry); the bar waits for the count.
    void Started();
    // One line of the job (none: a bare step).
    void OnLine(const std::string* line);
    // The job's end: true when it delivered a kernel and the program has
    // one now; false asks the retry question.
    void OnEnded(bool succeeded);
    // The retry question's answer: true starts a job again (Started).
    void Retry(bool again);
    // The user leaves while the job runs and agreed to stop it.
    void Stop(WizardLeave leave);
    // The stopped job's thread has ended: the move to complete.
    std::optional<WizardLeave> OnStopped();

    // The buttons for the state (WizardButtons).
    unsigned GetButtons() const;
    bool CanFinish() const { return state_ == State::Succeeded; }
    bool AsksBeforeCancel() const { return state_ != State::Declined; }
    // Next goes to the version page only with a version announced.
    bool HasVersion() const { return version_.has_value(); }
    const std::string& GetVersion() const;
    const std::string& GetStatus() const { return status_; }
    const UpdateProgress& GetProgress() const { return progress_; }

    static constexpr const char* kEntriesPrefix = "NUM_ENRTIES=";
    static constexpr const char* kVersionPrefix = "APP_VERSION=";

private:
    State state_ = State::None;
    std::optional<WizardLeave> pending_;
    std::optional<std::string> version_;
    std::string status_;
    UpdateProgress progress_;
};
