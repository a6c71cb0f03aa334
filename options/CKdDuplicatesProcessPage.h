#pragma once
// The repeat search's second page: runs the search job for the sample from
// the page, shows its progress and count, offers only Back while it runs,
// and Back and Next when it has ended; with nothing found it finishes the
// wizard itself. Back or Cancel during the search stop it first and move
// once its end has been reported; meanwhile no button is offered.

#include <wx/gauge.h>
#include <wx/stattext.h>

#include "options/CKdWizardPage.h"
#include "options/DuplicatesWizardContext.h"
#include "options/PageJob.h"
#include "options/logic/DuplicatesWizardFlow.h"

class CKdDuplicatesProcessPage : public CKdWizardPage {
public:
    static constexpr int kId = 275;
    static inline const XrcControl<wxStaticText> kStatus {"ID_32950"};
    static inline const XrcControl<wxStaticText> kCount {"ID_1209"};
    static inline const XrcControl<wxGauge> kProgress {"ID_1152"};

    CKdDuplicatesProcessPage(DuplicatesWizardContext& context, kd::JobBridge& bridge, kd::ModelLock& modelLock);

    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnQueryCancel() override;
    void HandleJobMessage(kd::JobMessage& message) override;

    bool IsSearching() const { return flow_.IsSearching(); }

private:
    void Refresh();
    void OnEnded(kd::JobMessage& message);

    DuplicatesWizardContext& context_;
    DuplicatesWizardFlow flow_;
    // The search was stopped for a Cancel already agreed to.
    bool cancelAgreed_ = false;
    // Last: the job goes, joined, before anything it might touch.
    PageJob job_;
};
