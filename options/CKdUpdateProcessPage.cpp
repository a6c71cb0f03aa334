/*
 * Runs one update job at a time and lets flow_ decide what its messages, its end and the user's
 * wishes mean. A job that ends by itself goes through HandleJobMessage to AfterEnd; one that is
 * stopped goes through BeginStop to OnStopTimer, which polls for the thread's end and then repeats
 * the button press that had been held back. Both paths join the job before going on, and Refresh
 * copies the flow's state to the controls.
 */
#include "options/CKdUpdateProcessPage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/CKdKernel.h"
#include "core/RegistrySettings.h"
#include "core/TvDate.h"
#include "options/CKdUpdateVersionPage.h"
#include "options/OptionsTexts.h"
#include "options/OptionsXrc.h"
#include "platform/text/Cp1251.h"

namespace {

constexpr int kStopPollMs = 50;

} // namespace

CKdUpdateProcessPage::CKdUpdateProcessPage(UpdateWizardContext& context, const UpdateWizardServices& services)
    : CKdWizardPage(kId, &LoadOptionsXrc,
                    {"Начинается обновление модулей.", "Обновлённые компоненты будут загружены на Ваш компьютер...",
                     37},
                    WizardButtons::kBack),
      context_(context), services_(services), stopTimer_(this), job_(services.bridge, services.modelLock, *this)
{
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnStopTimer(); });
}

CKdUpdateProcessPage::~CKdUpdateProcessPage()
{
    stopTimer_.Stop();
    // Takes back the busy sign if the page goes while an update still runs.
    ShowBusy(false);
}

void CKdUpdateProcessPage::ShowBusy(bool on)
{
    // Repeated calls are dropped, so setBusy hears only real changes.
    if (on == busy_)
        return;
    busy_ = on;
    if (services_.setBusy)
        services_.setBusy(on);
}

bool CKdUpdateProcessPage::OnSetActive()
{
    CKdWizardPage::OnSetActive();
    cancelAgreed_ = false;
    // Before StartJob, which may report a failure to the flow at once; an end that finds the flow
    // not running is ignored.
    flow_.Started();
    StartJob();
    Refresh();
    return true;
}

void CKdUpdateProcessPage::StartJob()
{
    std::shared_ptr<WorkerJob> job;
    if (services_.makeJob)
        job = services_.makeJob(job_.GetEnvironment(), job_.GetTarget());
    if (job_.Start(std::move(job))) {
        ShowBusy(true);
        return;
    }
    // No job to run: as a failed update, once this event is done.
    flow_.OnEnded(false);
    CallAfter([this] { AfterEnd(); });
}

void CKdUpdateProcessPage::HandleJobMessage(kd::JobMessage& message)
{
    if (message.message == kd::WM_THREAD_FINISHED) {
        if (!job_.Owns(message.job) || !flow_.IsRunning())
            return;
        // Done alone is not enough: without a kernel in the program the update counts as failed.
        flow_.OnEnded(message.Result() == kd::ThreadResult::Done && services_.hasKernel && services_.hasKernel());
        // The job waits for this handler; it is let go of afterwards.
        CallAfter([this] { AfterEnd(); });
        return;
    }
    switch (message.DataCode()) {
    case kd::ThreadDataCode::UpdaterLine:
        flow_.OnLine(message.payload.Get<std::string>());
        Refresh();
        break;
    case kd::ThreadDataCode::UpdatedKernel:
        // Take moves the kernel out of the message; if nobody accepts it, it is destroyed here.
        if (std::unique_ptr<CKdKernel> kernel = message.payload.Take<CKdKernel>(); kernel && services_.takeKernel)
            services_.takeKernel(std::move(kernel));
        break;
    default:
        break;
    }
}

void CKdUpdateProcessPage::AfterEnd()
{
    // There is no job to join when StartJob had none to run.
    if (job_.HasJob())
        job_.Join();
    ShowBusy(false);
    if (flow_.GetState() == UpdateWizardFlow::State::Succeeded) {
        RegistrySettings::KernelLastUpdate.Write(services_.settings, static_cast<std::int32_t>(CurrentTime()));
        if (flow_.HasVersion())
            context_.version = flow_.GetVersion();
        Refresh();
        return;
    }
    if (flow_.GetState() != UpdateWizardFlow::State::Failed)
        return;
    Refresh();
    const bool again = Ask(options_texts::kUpdateRetryQuestion);
    flow_.Retry(again);
    if (again)
        StartJob();
    else
        PressButton(PageSheet::Button::Cancel);
    Refresh();
}

int CKdUpdateProcessPage::OnWizardBack()
{
    if (flow_.IsRunning()) {
        // -1 holds the page whatever the answer; after a Yes, OnStopTimer presses Back again once
        // the job is gone.
        StopFor(WizardLeave::Back);
        return -1;
    }
    return 0;
}

int CKdUpdateProcessPage::OnWizardNext()
{
    if (flow_.IsRunning()) {
        StopFor(WizardLeave::Next);
        return -1;
    }
    return flow_.HasVersion() ? CKdUpdateVersionPage::kId : 0;
}

bool CKdUpdateProcessPage::OnWizardFinish() { return flow_.CanFinish(); }

bool CKdUpdateProcessPage::OnQueryCancel()
{
    if (cancelAgreed_ || !flow_.AsksBeforeCancel())
        return true;
    if (flow_.GetState() == UpdateWizardFlow::State::Stopping)
        return false;
    if (!AskIdle(options_texts::kSetupCancelQuestion))
        return false;
    // The update may have ended while the question was open, so the state is read again; then
    // there is nothing to stop and the cancel goes through.
    if (!flow_.IsRunning())
        return true;
    BeginStop(WizardLeave::Cancel);
    // Refused for now although the user agreed: OnStopTimer presses Cancel again after the thread
    // has ended.
    return false;
}

bool CKdUpdateProcessPage::StopFor(WizardLeave leave)
{
    if (!AskIdle(options_texts::kUpdateStopQuestion))
        return false;
    BeginStop(leave);
    return true;
}

bool CKdUpdateProcessPage::AskIdle(const char* question)
{
    ShowBusy(false);
    if (Ask(question))
        return true;
    // Asks the flow instead of assuming true, as the job may have ended during the question.
    ShowBusy(flow_.IsRunning());
    return false;
}

void CKdUpdateProcessPage::BeginStop(WizardLeave leave)
{
    // The flow keeps the wanted move until OnStopped hands it back.
    flow_.Stop(leave);
    job_.Cancel();
    stopTimer_.Start(kStopPollMs);
    Refresh();
}

void CKdUpdateProcessPage::OnStopTimer()
{
    // A stopped update sends nothing: its thread's end is what is waited for.
    if (job_.IsRunning())
        return;
    stopTimer_.Stop();
    job_.Join();
    const std::optional<WizardLeave> move = flow_.OnStopped();
    Refresh();
    if (!move)
        return;
    switch (*move) {
    case WizardLeave::Back: PressButton(PageSheet::Button::Back); break;
    case WizardLeave::Next: PressButton(PageSheet::Button::Next); break;
    case WizardLeave::Cancel:
        // Set before the press, so that OnQueryCancel lets it pass without a second question.
        cancelAgreed_ = true;
        PressButton(PageSheet::Button::Cancel);
        break;
    }
}

void CKdUpdateProcessPage::Refresh()
{
    const UpdateProgress& progress = flow_.GetProgress();
    wxGauge& gauge = Control(kProgress);
    // The bar counts from one below the lower bound: with bounds 0 to 99 the range is 100,
    // position -1 shows as 0 and 99 as 100. max keeps lower positions from going negative.
    gauge.SetRange(progress.GetUpper() - progress.GetLower() + 1);
    gauge.SetValue(std::max(0, progress.GetPosition() - progress.GetLower() + 1));
    Control(kStatus).SetLabel(wxString::FromUTF8(kd::Cp1251ToUtf8(flow_.GetStatus())));
    SetWizardButtons(flow_.GetButtons());
    Layout();
}
