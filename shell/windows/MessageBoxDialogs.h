#pragma once
// The program's message box as windows: the dialog for a style, shown
// modally, and its installation as the handler of ShowMessageBox.

#include <memory>
#include <string>

#include "shell/windows/MessageDialogBase.h"

class wxWindow;

// The dialog class the style asks for, not yet shown.
std::unique_ptr<MessageDialogBase> CreateMessageDialog(wxWindow* parent, const std::string& text, unsigned style);

// Shows the dialog modally; the button identifier of the answer.
int ShowMessageDialog(wxWindow* parent, const std::string& text, unsigned style);

// Makes ShowMessageBox show the dialog over the application's top window.
// Called from another thread than the user interface's, the dialog is handed
// to the user-interface thread and the call answers at once as a closed box.
void InstallMessageBoxDialogs();
