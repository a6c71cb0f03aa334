#pragma once
// The message dialog of the style Yes, No and Cancel: buttons 6, 7 and 2 and
// always the question icon.

#include "shell/windows/MessageDialogBase.h"

class CKdMessageYesNoCancelDialog : public MessageDialogBase {
public:
    CKdMessageYesNoCancelDialog(wxWindow* parent, const std::string& text, unsigned style)
        : MessageDialogBase(parent, text, style)
    {
    }
};
