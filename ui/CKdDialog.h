#pragma once
// The common shape of the program's dialogs, alert and progress windows and
// property sheets: built on its layout (a resizable dialog of the compiled
// layouts), with help on button 9 ("Помощь") and F1 through the help pages,
// and OK (button 1) reading the controls back before the dialog ends.
// Messages to the user go through ShowMessageBox with the standard styles
// (16 stop, 36 question with Yes and No, 48 exclamation, 64 information).

#include <string>

#include <wx/dialog.h>

#include "ui/XrcControl.h"
#include "ui/XrcResources.h"

class CKdDialog : public wxDialog {
public:
    const std::string& GetHelpTopic() const { return helpTopic_; }
    // Opens the help page of the dialog's topic, the contents without one.
    void ShowHelp() const;

protected:
    // The layout `resource` of the set; the help topic may be empty.
    CKdDialog(wxWindow* parent, XrcResources::LoadFunction set, const char* resource, std::string helpTopic = {});

    template <class T>
    T& Control(const XrcControl<T>& control) const
    {
        return control.In(*this);
    }

    // Button 1: checks and stores the values, then ends the dialog as
    // confirmed; a refusal shows its message and leaves the dialog open.
    // By default the controls' values are taken and the dialog ends.
    virtual void OnOK();

private:
    std::string helpTopic_;
};
