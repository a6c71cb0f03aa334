#pragma once
// Dialog 138: asks for one line of text. The caller sets the caption, the
// prompt, the text of the confirming button and the initial value; an empty
// line is refused ("Необходимо ввести строку!"), a line of blanks is not. No
// help button.

#include <string>
#include <string_view>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class CKdInputDialog : public CKdDialog {
public:
    static inline const XrcControl<wxStaticText> kPrompt {"ID_1125"};
    static inline const XrcControl<wxTextCtrl> kValue {"ID_1026"};
    static inline const XrcControl<wxButton> kConfirm {"wxID_OK"};

    // The caption, prompt and button text are fixed texts (UTF-8); the value
    // is Windows-1251.
    CKdInputDialog(std::string_view caption, std::string_view prompt, std::string_view button, std::string value,
                   wxWindow* parent);

    // After wxID_OK the line entered, otherwise the initial value.
    const std::string& GetValue() const { return value_; }

    static XrcLayout LayoutLookups();

private:
    void OnOK() override;

    std::string value_;
};
