#pragma once
// The base of the options pages. Once the page has been initialised, a click
// on a check box or radio button, a text change in an edit and a new choice
// in a combo box that reach the page mark it changed, which enables the
// sheet's Apply. A check of OnApply that fails refuses with Refuse.

#include <string>
#include <string_view>

#include "options/CKdPropertyPage.h"

class CKdOptionsPage : public CKdPropertyPage {
protected:
    CKdOptionsPage(int pageId, XrcResources::LoadFunction set, std::string caption);

    // Shows the message (UTF-8, exclamation icon), brings the page forward
    // with the focus on the control and returns false for OnApply to return:
    // nothing of the page is written.
    bool Refuse(std::string_view message, wxWindow& control);

private:
    bool TryBefore(wxEvent& event) override;
};
