/*
 * Keeps two combos and a preview in step with one choice object. OnInitDialog creates the preview
 * and binds the combos, OnSetActive builds the choice and fills them, and the handlers then change
 * the choice and redraw from it. Going back stores the choice first, through the derived page's
 * TakeChoice.
 */
#include "printing/windows/CKdTemplateChoicePage.h"

#include <wx/utils.h>

#include "printing/windows/PrintDialogSupport.h"
#include "ui/WxText.h"

template <class Choice>
CKdTemplateChoicePage<Choice>::CKdTemplateChoicePage(int pageId, Header header, const ExportWizardServices& services,
                                                     std::string templateFolder)
    : CKdExportWizardPage(pageId, header, WizardButtons::kBack | WizardButtons::kNext), services_(services),
      templateFolder_(std::move(templateFolder))
{
}

template <class Choice>
void CKdTemplateChoicePage<Choice>::OnInitDialog()
{
    preview_.emplace(*this, services_.htmlFolders, templateFolder_);
    Control(kTemplates).Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        wxBusyCursor busy;
        choice_->Select(Control(kTemplates).GetSelection(), -1);
        ShowModes();
        MakePreview();
    });
    Control(kModes).Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        wxBusyCursor busy;
        choice_->SelectMode(Control(kModes).GetSelection());
        MakePreview();
    });
}

template <class Choice>
bool CKdTemplateChoicePage<Choice>::OnSetActive()
{
    CKdExportWizardPage::OnSetActive();
    wxBusyCursor busy;
    // Built again on each activation, so the list reflects the record as it is now; the combo
    // handlers dereference choice_ and rely on this having run.
    choice_.emplace(MakeChoice());
    wxChoice& templates = Control(kTemplates);
    templates.Clear();
    for (std::size_t i = 0; i < choice_->Size(); ++i)
        templates.Append(ToWx(choice_->LineText(i)));
    // Setting the selection from code sends no wxEVT_CHOICE, so the modes and the preview are
    // refreshed by hand below.
    templates.SetSelection(choice_->GetSelection());
    ShowModes();
    MakePreview();
    return true;
}

template <class Choice>
void CKdTemplateChoicePage<Choice>::ShowModes()
{
    print_dialogs::ShowModes(Control(kModes), choice_->GetModes(), choice_->GetModeSelection());
}

template <class Choice>
void CKdTemplateChoicePage<Choice>::MakePreview()
{
    bool plainText = false;
    const std::optional<std::string> output = Preview(plainText);
    preview_->Show(output, plainText);
}

template <class Choice>
bool CKdTemplateChoicePage<Choice>::Store()
{
    if (const auto refusal = TakeChoice()) {
        Refuse(*refusal);
        return false;
    }
    return true;
}

template <class Choice>
int CKdTemplateChoicePage<Choice>::OnWizardBack()
{
    return Store() ? 0 : -1;
}

// The member definitions live in this source file, so a page over another Choice type needs its
// own instantiation here to link.
template class CKdTemplateChoicePage<CoverTemplateChoice>;
template class CKdTemplateChoicePage<ExportTemplateChoice>;
