/*
 * Runs the search as a background job and steers the wizard by its messages. Showing the page
 * resets the flow and the results and starts the job; progress texts go to the flow, and Refresh
 * copies the flow's state to the controls. Back or Cancel during the search only ask the job to
 * stop. The move itself is made in OnEnded, when the end message arrives and the thread has been
 * joined.
 */
#include "options/CKdDuplicatesProcessPage.h"

#include <memory>
#include <string>

#include "loading/CKdThreadFindDuplicates.h"
#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr CKdWizardPage::Header kSearching {"Идёт поиск повторных трансляций!",
                                            "Подождите... Идёт анализ фильмов и передач.", 40};
// Once the search has ended, the header says so instead of asking to wait.
constexpr CKdWizardPage::Header kEnded {"Поиск повторных трансляций завершён!",
                                        "Нажмите \"Далее\", чтобы увидеть найденные передачи.", 41};

} // namespace

CKdDuplicatesProcessPage::CKdDuplicatesProcessPage(DuplicatesWizardContext& context, kd::JobBridge& bridge,
                                                   kd::ModelLock& modelLock)
    : CKdWizardPage(kId, &LoadOptionsXrc, kSearching, WizardButtons::kBack),
      context_(context), job_(bridge, modelLock, *this)
{
}

bool CKdDuplicatesProcessPage::OnSetActive()
{
    // An earlier visit may have left the header of a finished search.
    ShowHeader(kSearching);
    CKdWizardPage::OnSetActive();
    Control(kProgress).SetRange(100);
    flow_.Started();
    context_.nothingFound = false;
    // Results of the previous search must go first, as OnEnded judges success by whether this list
    // is empty.
    context_.results.clear();
    if (context_.sample != nullptr && context_.database != nullptr) {
        job_.Start(std::make_shared<CKdThreadFindDuplicates>(job_.GetEnvironment(), job_.GetTarget(),
                                                             *context_.sample, *context_.database,
                                                             context_.wholeDatabase != 0));
    }
    // Reached without a job when the sample or the database is null. The made-up end message has
    // no payload, so the results stay empty and the usual ending for nothing found follows.
    if (!job_.HasJob()) {
        // Nothing to search with: the search ends at once without result.
        kd::JobMessage none = kd::JobMessage::Finished(kd::ThreadResult::DuplicateSearchEnded, nullptr);
        OnEnded(none);
    }
    Refresh();
    return true;
}

// Returns 0 to let the move happen and -1 to stay. During a search it stays in either case: a
// refusal changes nothing, while consent records Back in the flow, and OnEnded presses the button
// again later.
int CKdDuplicatesProcessPage::OnWizardBack()
{
    if (!flow_.IsSearching())
        return 0;
    if (!Ask(options_texts::kDuplicatesQuestion))
        return -1;
    flow_.Stop(WizardLeave::Back);
    job_.Cancel();
    Refresh();
    return -1;
}

bool CKdDuplicatesProcessPage::OnQueryCancel()
{
    // This lets the Cancel pressed by OnEnded through, without asking the user a second time.
    if (cancelAgreed_ || !flow_.AsksBeforeCancel())
        return true;
    // A stop already asked for completes its own move.
    if (flow_.GetState() == DuplicatesWizardFlow::State::Stopping)
        return false;
    if (!Ask(options_texts::kDuplicatesQuestion))
        return false;
    // The search may have ended while the question was open; then there is nothing to stop and the
    // wizard can close at once.
    if (!flow_.IsSearching())
        return true;
    flow_.Stop(WizardLeave::Cancel);
    job_.Cancel();
    Refresh();
    return false;
}

void CKdDuplicatesProcessPage::HandleJobMessage(kd::JobMessage& message)
{
    if (message.message == kd::WM_THREAD_FINISHED) {
        // An end message from a job this page no longer holds must not end the present search.
        if (job_.Owns(message.job))
            OnEnded(message);
        return;
    }
    if (message.DataCode() != kd::ThreadDataCode::DuplicateSearchProgress)
        return;
    if (const std::string* text = message.payload.Get<std::string>()) {
        flow_.OnText(*text);
        Refresh();
    }
}

void CKdDuplicatesProcessPage::OnEnded(kd::JobMessage& message)
{
    std::unique_ptr<CKdThreadFindDuplicates::Results> found = message.payload.Take<CKdThreadFindDuplicates::Results>();
    // The end message is the job's last act: its thread is about to end.
    if (job_.HasJob())
        job_.Join();
    // The state is read before flow_.OnEnded, which moves the flow on. Results that arrive after a
    // stop was asked for are dropped.
    const bool stopping = flow_.GetState() == DuplicatesWizardFlow::State::Stopping;
    if (!stopping && found)
        context_.results = std::move(*found);
    flow_.OnEnded(!context_.results.empty());
    if (const std::optional<WizardLeave> move = flow_.TakeStoppedMove()) {
        Refresh();
        // Set before the button is pressed, because the press leads to OnQueryCancel, which reads
        // it.
        cancelAgreed_ = *move == WizardLeave::Cancel;
        PressButton(*move == WizardLeave::Back ? PageSheet::Button::Back : PageSheet::Button::Cancel);
        return;
    }
    Refresh();
    if (flow_.IsNothingFound()) {
        // The context is marked before Finish is pressed, so that the mark is in place when the
        // wizard ends.
        context_.nothingFound = true;
        PressButton(PageSheet::Button::Finish);
    }
}

void CKdDuplicatesProcessPage::Refresh()
{
    Control(kProgress).SetValue(flow_.GetProgress());
    Control(kCount).SetLabel(wxString::FromUTF8(kd::Cp1251ToUtf8(flow_.GetCountText())));
    Control(kStatus).SetLabel(wxString::FromUTF8(kd::Cp1251ToUtf8(flow_.GetStatus())));
    if (flow_.GetState() == DuplicatesWizardFlow::State::Ended)
        ShowHeader(kEnded);
    SetWizardButtons(flow_.GetButtons());
    Layout();
}
