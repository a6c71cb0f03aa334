#pragma once
// The module update's page that runs the update job: each entry starts one
// update; its lines fill the status line and move the bar; the kernel it
// delivers goes to the program. Only Back is offered while it runs; after a
// successful update Finish (or Next to the new version's page), after a
// failure the retry question, whose No cancels the wizard. Leaving while it
// runs asks, stops the job and moves once the job's thread has ended (a
// stopped update reports nothing), with no button offered meanwhile. While
// an update runs the program shows that it is busy (not while a question
// waits for the user).

#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "options/CKdWizardPage.h"
#include "options/PageJob.h"
#include "options/UpdateWizardContext.h"
#include "options/UpdateWizardServices.h"
#include "options/logic/UpdateWizardFlow.h"

class CKdUpdateProcessPage : public CKdWizardPage {
public:
    static constexpr int kId = 215;
    static inline const XrcControl<wxStaticText> kStatus {"ID_32950"};
    static inline const XrcControl<wxGauge> kProgress {"ID_1152"};

    CKdUpdateProcessPage(UpdateWizardContext& context, const UpdateWizardServices& services);
    ~CKdUpdateProcessPage() override;

    bool OnSetActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;
    bool OnWizardFinish() override;
    bool OnQueryCancel() override;
    void HandleJobMessage(kd::JobMessage& message) override;

    UpdateWizardFlow::State GetState() const { return flow_.GetState(); }

private:
    void StartJob();
    // After the end message has been handled and the job let go of it.
    void AfterEnd();
    // Leaving while the job runs: asks, then stops it; false when the user
    // keeps the job.
    bool StopFor(WizardLeave leave);
    // The question, with the busy signs off while it waits; they come back
    // when the user keeps the job.
    bool AskIdle(const char* question);
    void BeginStop(WizardLeave leave);
    void OnStopTimer();
    void Refresh();
    void ShowBusy(bool on);

    UpdateWizardContext& context_;
    const UpdateWizardServices& services_;
    UpdateWizardFlow flow_;
    wxTimer stopTimer_;
    // The stop was for a Cancel already agreed to.
    bool cancelAgreed_ = false;
    bool busy_ = false;
    // Last: the job goes, joined, before anything it might touch.
    PageJob job_;
};
