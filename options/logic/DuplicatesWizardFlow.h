#pragma once
// The repeat-search page's course around its search: each entry starts one
// search with the nothing-found mark cleared; the search's texts move the
// progress ("PROGRESS=n") and the count ("SELECTED=n"); its end offers Back
// and Next, or, with nothing found, marks that and finishes the wizard.
// Leaving while the search runs stops it first and completes the move once
// the search has reported its end. Texts Windows-1251.

#include <optional>
#include <string>

#include "options/logic/WizardLeave.h"

class DuplicatesWizardFlow {
public:
    enum class State { None, Searching, Stopping, Ended };

    State GetState() const { return state_; }
    bool IsSearching() const { return state_ == State::Searching; }
    void Started();
    void OnText(const std::string& text);
    // The search's end message; found: the results are not empty. With
    // nothing found the wizard is to finish at once.
    void OnEnded(bool found);
    // Leaving while the search runs, agreed to.
    void Stop(WizardLeave leave);
    // The move to complete when the end came while stopping; nothing else.
    std::optional<WizardLeave> TakeStoppedMove();

    unsigned GetButtons() const;
    bool IsNothingFound() const { return nothingFound_; }
    bool AsksBeforeCancel() const { return !nothingFound_; }
    int GetProgress() const { return progress_; }
    // "Найдено: n", empty until the first count.
    const std::string& GetCountText() const { return countText_; }
    const std::string& GetStatus() const { return status_; }

private:
    State state_ = State::None;
    std::optional<WizardLeave> pending_;
    std::optional<WizardLeave> stopped_;
    bool nothingFound_ = false;
    int progress_ = 0;
    std::string countText_;
    std::string status_;
};
