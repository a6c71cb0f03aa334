/*
 * Follows an update job as a state machine driven by the job's events and the user's answers.
 * Started enters Running from whatever state it finds. Lines, the job's end and a stop count only
 * while Running, a retry answer only after a failure and OnStopped only while Stopping, so events
 * that come late are dropped. Stop keeps the wanted move, and OnStopped hands it back.
 */
#include "options/logic/UpdateWizardFlow.h"

#include <cstdlib>
#include <utility>

#include "options/logic/WizardButtons.h"
#include "platform/text/Cp1251.h"

namespace {

// Has static lifetime, so GetVersion can return a reference to it when no version is announced.
const std::string kNoVersion;

} // namespace

void UpdateWizardFlow::Started()
{
    state_ = State::Running;
    pending_.reset();
    progress_.Reset();
}

void UpdateWizardFlow::OnLine(const std::string* line)
{
    if (state_ != State::Running)
        return;
    if (line == nullptr) {
        progress_.Step();
        return;
    }
    const std::string_view text = *line;
    if (text.starts_with(kEntriesPrefix)) {
        // strtol gives 0 when no digits follow the prefix, which sets the bar's upper bound to 3.
        progress_.SetEntries(std::strtol(line->c_str() + std::string_view(kEntriesPrefix).size(), nullptr, 10));
    } else if (text.starts_with(kVersionPrefix)) {
        version_ = std::string(text.substr(std::string_view(kVersionPrefix).size()));
    } else if (!text.starts_with("...")) {
        // Lines that begin with three dots get past all branches and change neither the status nor
        // the bar.
        status_ = *line;
        progress_.Step();
    }
}

void UpdateWizardFlow::OnEnded(bool succeeded)
{
    if (state_ != State::Running)
        return;
    if (!succeeded) {
        state_ = State::Failed;
        return;
    }
    state_ = State::Succeeded;
    progress_.Fill();
    status_ = kd::Utf8ToCp1251("Процесс обновления завершён!");
}

void UpdateWizardFlow::Retry(bool again)
{
    if (state_ != State::Failed)
        return;
    if (!again) {
        state_ = State::Declined;
        return;
    }
    Started();
    progress_.Clear();
}

void UpdateWizardFlow::Stop(WizardLeave leave)
{
    if (state_ != State::Running)
        return;
    state_ = State::Stopping;
    pending_ = leave;
}

std::optional<WizardLeave> UpdateWizardFlow::OnStopped()
{
    if (state_ != State::Stopping)
        return std::nullopt;
    state_ = State::None;
    // The exchange empties pending_, so a move is handed out once.
    return std::exchange(pending_, std::nullopt);
}

unsigned UpdateWizardFlow::GetButtons() const
{
    switch (state_) {
    case State::Running:
    case State::Failed:
    case State::None:
        return WizardButtons::kBack;
    case State::Succeeded:
        return WizardButtons::kBack | (version_ ? WizardButtons::kNext : WizardButtons::kFinish);
    case State::Stopping:
    case State::Declined:
        break;
    }
    return 0;
}

const std::string& UpdateWizardFlow::GetVersion() const { return version_ ? *version_ : kNoVersion; }
