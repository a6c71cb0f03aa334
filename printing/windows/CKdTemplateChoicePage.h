#pragma once
// The template page of the export and cover wizards: the templates of a
// folder in a combo with the chosen one's output modes, and a preview of
// what the chosen template makes, made again with the busy cursor on every
// change. Choice holds the rules of the choice (ExportTemplateChoice,
// CoverTemplateChoice); each page says how its record takes it, on Next and
// on Back.

#include <optional>
#include <string>

#include <wx/choice.h>

#include "printing/CoverTemplateChoice.h"
#include "printing/ExportTemplateChoice.h"
#include "printing/PrintChoiceRefusal.h"
#include "printing/windows/CKdExportWizardPage.h"
#include "printing/windows/ExportWizardServices.h"
#include "printing/windows/TemplatePreview.h"

template <class Choice>
class CKdTemplateChoicePage : public CKdExportWizardPage {
public:
    static inline const XrcControl<wxChoice> kTemplates {"ID_1205"};
    static inline const XrcControl<wxChoice> kModes {"ID_1295"};

    void OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;

    const TemplatePreview& GetPreview() const { return *preview_; }

protected:
    // The templates come from the folder (Windows-1251, ending in a
    // separator).
    CKdTemplateChoicePage(int pageId, Header header, const ExportWizardServices& services,
                          std::string templateFolder);

    // The folder's templates with the record's line and mode selected.
    virtual Choice MakeChoice() const = 0;
    // What the selected line makes for the preview, and whether it is plain
    // text; nothing when it makes none.
    virtual std::optional<std::string> Preview(bool& plainText) = 0;
    // The record takes the choice, or the refusal.
    virtual std::optional<PrintChoiceRefusal> TakeChoice() = 0;

    // Whether the record took the choice; a refusal is shown.
    bool Store();
    void MakePreview();

    const ExportWizardServices& services_;
    const std::string templateFolder_;
    std::optional<Choice> choice_;

private:
    void ShowModes();

    std::optional<TemplatePreview> preview_;
};

extern template class CKdTemplateChoicePage<CoverTemplateChoice>;
extern template class CKdTemplateChoicePage<ExportTemplateChoice>;
