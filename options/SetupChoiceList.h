#pragma once
// The check list of the setup wizard's categories and genres pages: the
// items offered (SetupWizardFlow), filled once, and the ids of the checked
// ones in list order.

#include <cstdint>
#include <vector>

#include <wx/checklst.h>

#include "options/logic/SetupWizardFlow.h"

class SetupChoiceList {
public:
    void Fill(wxCheckListBox& list, std::vector<SetupWizardFlow::Item> items);
    bool IsFilled() const { return filled_; }
    std::vector<std::uint8_t> CheckedIds(const wxCheckListBox& list) const;

private:
    std::vector<SetupWizardFlow::Item> items_;
    bool filled_ = false;
};
