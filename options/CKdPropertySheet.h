#pragma once
// The wizard sheet every wizard runs in: its pages in a book, one shown at a
// time, with "< Назад", "Далее >", the Finish button with the wizard's own
// caption in place of "Далее >" when the page asks for it, "Отменить" and
// "Помощь". The pages set the buttons (any combination of Back, Next and
// Finish), press them from code, and answer Back and Next with the page to go
// to. Only Finish completes the wizard: ShowModal then gives kFinished; any
// other end is a cancellation.
//
// Next and Back: the page's OnWizardNext or OnWizardBack gives the target;
// the page then may refuse to be left (OnKillActive); a target page that
// refuses to be shown (OnSetActive) is passed over in the same direction.
// Finish asks OnWizardFinish, Cancel OnQueryCancel.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <wx/button.h>
#include <wx/simplebook.h>

#include "options/CKdSheetDialog.h"
#include "options/OptionsTexts.h"
#include "options/logic/WizardButtons.h"
#include "options/logic/WizardNavigation.h"
#include "ui/XrcLayout.h"

class CKdPropertySheet : public CKdSheetDialog {
public:
    // ID_WIZFINISH.
    static constexpr int kFinished = 12325;

    static inline const XrcControl<wxSimplebook> kBook {"ID_SHEET_BOOK"};
    static inline const XrcControl<wxButton> kBack {"ID_12323"};
    static inline const XrcControl<wxButton> kNext {"ID_12324"};
    static inline const XrcControl<wxButton> kFinish {"ID_12325"};
    static inline const XrcControl<wxButton> kCancel {"wxID_CANCEL"};
    static inline const XrcControl<wxButton> kHelp {"wxID_HELP"};

    // The title (empty for most wizards) and the Finish caption are UTF-8;
    // the start page is an index.
    CKdPropertySheet(std::string_view title, std::string_view finishCaption, std::string helpTopic,
                     wxWindow* parent, std::size_t startPage = 0);
    // A wizard with its title, Finish caption and help topic.
    CKdPropertySheet(const options_texts::WizardSheetTexts& texts, wxWindow* parent)
        : CKdPropertySheet(texts.title, texts.finish, texts.helpTopic, parent)
    {
    }

    // Adds a page at the end, before the sheet runs.
    void AddPage(std::unique_ptr<CKdPropertyPage> page);
    // The wizard's question before it is cancelled (UTF-8); the pages ask it.
    void SetCancelQuestion(std::string question) { cancelQuestion_ = std::move(question); }

    int ShowModal() override;

    WizardButtons GetWizardButtons() const { return buttons_; }
    void SetWizardButtons(unsigned set) override;
    void OnPageModified() override {}
    void ShowPage(CKdPropertyPage& page) override;

    static XrcLayout LayoutLookups();

private:
    void Press(Button button) override;
    void Move(WizardNavigation::Direction direction);
    void Finish();
    // Shows the page at the index, or the first beyond it in the direction
    // that agrees; false when none does.
    bool ShowFrom(std::size_t index, WizardNavigation::Direction direction);
    WizardNavigation Navigation() const;

    WizardButtons buttons_ {0};
};
