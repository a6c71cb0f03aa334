#pragma once
// The base of the print, export and cover wizards' pages: a wizard page of
// the print layouts with the refusals of its choices shown as the print
// dialogs show them, and the output pages' common parts: the path field
// with its ">>" button, swapped for the progress bar while the file is
// written, and the bar moved in steps (ProgressThrottle).

#include <string>

#include <wx/gauge.h>
#include <wx/textctrl.h>

#include "core/ProgressSink.h"
#include "options/CKdWizardPage.h"
#include "printing/PrintChoiceRefusal.h"
#include "printing/ProgressThrottle.h"

class CKdExportWizardPage : public CKdWizardPage {
protected:
    CKdExportWizardPage(int pageId, Header header, unsigned buttons);

    // The message and the focus on the control named; the page stays.
    void Refuse(const PrintChoiceRefusal& refusal);
};

class CKdExportOutputPage : public CKdExportWizardPage, public ProgressSink {
public:
    // The header of the export's file page and folder page.
    static constexpr Header kExportHeader {"В каком файле будут сохраняться экспортированные данные?",
                                           "Укажите полный путь к создаваемому файлу.", 61};
    static inline const XrcControl<wxGauge> kProgress {"ID_1152"};

    void SetProgress(int value) override;

protected:
    // The page's path edit, its label and its ">>" button by name.
    CKdExportOutputPage(int pageId, Header header, const char* edit, const char* label, const char* browse);

    bool OnSetActive() override;
    int OnWizardBack() override;

    // The path typed (Windows-1251); refuses with the text when it is empty
    // and the page is left forward.
    bool TakePath(const char* emptyText, std::string& path);
    // The input hidden and the bar shown at its start.
    void ShowProgress();
    // The path (Windows-1251) into the edit, unless the user typed one of
    // their own there.
    void Suggest(const std::string& path);
    wxTextCtrl& PathEdit() const;

    bool leaveCheck_ = true;

private:
    void ShowInput(bool input);

    const char* edit_;
    const char* label_;
    const char* browse_;
    ProgressThrottle throttle_;
    std::string suggested_;
};
