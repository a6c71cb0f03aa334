#pragma once
// The pattern field of the search dialogs: a combo box that offers the
// patterns of earlier searches, kept in a settings section; a pattern
// confirmed joins them unless it is one of them.

#include <optional>
#include <string>
#include <vector>

#include <wx/combobox.h>

#include "dialogs/logic/PatternHistory.h"

class SearchPatternField {
public:
    // The initial pattern is Windows-1251.
    SearchPatternField(wxComboBox& box, kd::SettingsStore& settings, std::string section, const std::string& initial);

    // The pattern entered, now stored; an empty field is refused with its
    // message and the focus goes to it.
    std::optional<std::string> Confirm();

private:
    wxComboBox& box_;
    PatternHistory history_;
    std::vector<std::string> listed_;
};
