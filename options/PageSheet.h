#pragma once
// What a page asks of the sheet it is on: the wizard's buttons, presses of
// them from code, the marking of changes, bringing a page forward and the
// wizard's cancel question. The options sheet has no wizard buttons and no
// question; it ignores what concerns them.

#include <string>

class CKdPropertyPage;

class PageSheet {
public:
    enum class Button { Back, Next, Finish, Cancel, Ok, Apply };

    virtual ~PageSheet() = default;

    // Any combination of Back 1, Next 2 and Finish 4 (WizardButtons).
    virtual void SetWizardButtons(unsigned set) = 0;
    // Presses the button as the user would, once the current event has been
    // handled; a press from code acts whatever the button shows.
    virtual void PressButton(Button button) = 0;
    // A page's values changed (the options sheet enables Apply).
    virtual void OnPageModified() = 0;
    // Makes the page the one shown.
    virtual void ShowPage(CKdPropertyPage& page) = 0;
    // The wizard's question before it is cancelled (UTF-8), empty for none.
    virtual const std::string& GetCancelQuestion() const = 0;

protected:
    PageSheet() = default;
    PageSheet(const PageSheet&) = default;
    PageSheet& operator=(const PageSheet&) = default;
};
