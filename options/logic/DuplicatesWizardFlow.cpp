/*
 * A small state machine: Started enters Searching, and OnEnded moves on to Ended. If Stop comes
 * first, the state is Stopping and the move waits in pending_ until OnEnded passes it to stopped_,
 * where TakeStoppedMove hands it out once. Calls that do not fit the state are ignored.
 */
#include "options/logic/DuplicatesWizardFlow.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "options/logic/WizardButtons.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr std::string_view kProgress = "PROGRESS=";
constexpr std::string_view kSelected = "SELECTED=";

long NumberAfter(std::string_view text, std::string_view prefix)
{
    // The copy gives strtol its terminating null; text without a number reads as 0.
    return std::strtol(std::string(text.substr(prefix.size())).c_str(), nullptr, 10);
}

} // namespace

void DuplicatesWizardFlow::Started()
{
    state_ = State::Searching;
    pending_.reset();
    stopped_.reset();
    nothingFound_ = false;
    progress_ = 0;
    countText_.clear();
    status_ = kd::Utf8ToCp1251("Состояние процесса...");
}

void DuplicatesWizardFlow::OnText(const std::string& text)
{
    // Texts still arriving after Stop change nothing.
    if (state_ != State::Searching)
        return;
    // "PROGRESS=130" is held to 100.
    if (text.starts_with(kProgress))
        progress_ = static_cast<int>(std::clamp<long>(NumberAfter(text, kProgress), 0, 100));
    else if (text.starts_with(kSelected))
        countText_ = kd::Utf8ToCp1251("Найдено: ") + std::to_string(NumberAfter(text, kSelected));
}

void DuplicatesWizardFlow::OnEnded(bool found)
{
    // After a stop the result does not count: found is ignored and nothingFound_ stays false.
    if (state_ == State::Stopping) {
        state_ = State::None;
        stopped_ = std::exchange(pending_, std::nullopt);
        return;
    }
    if (state_ != State::Searching)
        return;
    state_ = State::Ended;
    status_ = kd::Utf8ToCp1251("Процесс поиска повторных трансляций завершён!");
    nothingFound_ = !found;
}

void DuplicatesWizardFlow::Stop(WizardLeave leave)
{
    if (state_ != State::Searching)
        return;
    state_ = State::Stopping;
    pending_ = leave;
}

std::optional<WizardLeave> DuplicatesWizardFlow::TakeStoppedMove() { return std::exchange(stopped_, std::nullopt); }

unsigned DuplicatesWizardFlow::GetButtons() const
{
    switch (state_) {
    case State::Searching:
    case State::None:
        return WizardButtons::kBack;
    case State::Ended:
        return WizardButtons::kBack | WizardButtons::kNext;
    case State::Stopping:
        break;
    }
    // No button is offered while the stop is awaited.
    return 0;
}
