#pragma once
// The module update's page of a new program version: the version notes the
// update left in the cache folder (VersionNotes), shown without scripts;
// showing the page records the version as announced, so that it is not
// announced again.

#include <memory>

#include "options/CKdWizardPage.h"
#include "options/UpdateWizardContext.h"
#include "options/UpdateWizardServices.h"

class WebViewPane;

class CKdUpdateVersionPage : public CKdWizardPage {
public:
    static constexpr int kId = 221;
    // The place of the notes' browser pane.
    static constexpr const char* kNotes = "ID_1133";

    CKdUpdateVersionPage(UpdateWizardContext& context, const UpdateWizardServices& services);
    ~CKdUpdateVersionPage() override;

    void OnInitDialog() override;
    bool OnSetActive() override;

    const WebViewPane& GetNotes() const { return *notes_; }

private:
    UpdateWizardContext& context_;
    const UpdateWizardServices& services_;
    std::unique_ptr<WebViewPane> notes_;
};
