#pragma once
// The program's message dialog, caption "Kadrum": an icon, the text wrapped
// in its control and the buttons of a MessageBoxLayout. A button ends the
// modal dialog with its control id, the close box and Escape end it with
// MessageBoxLayout::kEndClosed.

#include <string>

#include <wx/dialog.h>

#include "shell/MessageBoxLayout.h"

class MessageDialogBase : public wxDialog {
public:
    // The message text's control.
    static constexpr int kTextControl = 1599;

    const MessageBoxLayout& GetLayout() const { return layout_; }

    // Ends the dialog as that button or kEndClosed would.
    void Finish(int endCode);

protected:
    MessageDialogBase(wxWindow* parent, const std::string& text, unsigned style);

private:
    MessageBoxLayout layout_;
};
