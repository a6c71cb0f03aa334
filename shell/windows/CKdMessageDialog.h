#pragma once
// The message dialog of every style but Yes, No and Cancel: buttons 1 and 2
// and at most one of four icons.

#include "shell/windows/MessageDialogBase.h"

class CKdMessageDialog : public MessageDialogBase {
public:
    CKdMessageDialog(wxWindow* parent, const std::string& text, unsigned style)
        : MessageDialogBase(parent, text, style)
    {
    }
};
