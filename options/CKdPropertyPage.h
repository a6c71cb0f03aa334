#pragma once
// The base of every wizard and options page: the page's layout (object
// "dlg_N" for the page's resource number N) loaded into the sheet's book
// when the page is added, OnInitDialog the first time it is shown, the
// handlers a page may override in their order, and, for pages that run a
// job, the job's messages delivered to the page through the job bridge.

#include <string>

#include <wx/panel.h>

#include "options/PageSheet.h"
#include "options/logic/ApplicablePage.h"
#include "platform/jobs/MessageTarget.h"
#include "platform/jobs/TargetRegistration.h"
#include "ui/XrcControl.h"
#include "ui/XrcResources.h"

namespace kd {
class JobBridge;
} // namespace kd

class CKdPropertyPage : public wxPanel, public kd::MessageTarget, public ApplicablePage {
public:
    ~CKdPropertyPage() override;
    CKdPropertyPage(const CKdPropertyPage&) = delete;
    CKdPropertyPage& operator=(const CKdPropertyPage&) = delete;

    // The resource number, the target of a wizard's jump.
    int GetPageId() const { return pageId_; }
    // The caption of an options page ("Общие::Базы", UTF-8).
    const std::string& GetCaption() const { return caption_; }

    bool WasShown() const override { return shown_; }
    bool Apply() override { return OnApply(); }
    bool IsModified() const { return modified_; }

    // ---- called by the sheet ----
    // Creates the page's window in the sheet's book.
    void Attach(wxWindow& book, PageSheet& sheet);
    // Initialises the page the first time, then asks it to become the one
    // shown; true when it agreed (it then counts as shown).
    bool Activate();
    void ClearModified() { modified_ = false; }

    // ---- the handlers a page may override ----
    // Fills the controls once, when the page is first shown.
    virtual void OnInitDialog() {}
    // OK or Apply: checks and writes the values; false refuses.
    virtual bool OnApply() { return true; }
    // The page is about to be shown; false lets the sheet go past it.
    virtual bool OnSetActive() { return true; }
    // The page is about to be left; false keeps it.
    virtual bool OnKillActive() { return true; }
    // The user cancels the sheet; false keeps it open.
    virtual bool OnQueryCancel() { return true; }
    // A wizard's Back and Next: 0 the neighbouring page, -1 stay, or the
    // resource number of the page to go to.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    // A wizard's Finish; false keeps it open.
    virtual bool OnWizardFinish() { return true; }

    // A message of the page's job; the payload is the page's to take.
    void HandleJobMessage(kd::JobMessage& message) override;

protected:
    CKdPropertyPage(int pageId, XrcResources::LoadFunction set, std::string caption = {});

    PageSheet& GetSheet() const;

    template <class T>
    T& Control(const XrcControl<T>& control) const
    {
        return control.In(*this);
    }

    // Marks the page changed or unchanged.
    void SetModified(bool modified = true);
    bool IsInitialised() const { return initialised_; }

    // Makes the page the target of job messages while it lives; a job is
    // given GetJobTarget() to address it.
    void ReceiveJobMessages(kd::JobBridge& bridge);
    kd::TargetId GetJobTarget() const { return jobTarget_.Id(); }

private:
    const int pageId_;
    const XrcResources::LoadFunction set_;
    const std::string caption_;
    PageSheet* sheet_ = nullptr;
    bool initialised_ = false;
    bool shown_ = false;
    bool modified_ = false;
    kd::TargetRegistration jobTarget_;
};
