#pragma once
// What the four print parameter dialogs share: their layouts' set, their
// banners and help topic, and how a refusal of their choice is shown (the
// message with the exclamation icon, the focus on the control it names).

#include <string>

#include "dialogs/logic/BannerText.h"
#include "printing/PrintChoiceRefusal.h"
#include "printing/PrintTexts.h"

#include <vector>

#include "printing/TemplateModes.h"

class wxChoice;
class wxTextCtrl;
class wxWindow;

namespace print_dialogs {

// The help page of the print preview and its dialogs.
inline constexpr const char* kHelpTopic = "usage_file_print.htm";

void ShowRefusal(wxWindow& dialog, const PrintChoiceRefusal& refusal);

// The leading decimal number of a field; 0 without one.
int ReadNumber(const wxTextCtrl& field);

// A template's modes in their chooser with the line selected (-1 none); the
// chooser is disabled without modes.
void ShowModes(wxChoice& chooser, const std::vector<TemplateMode>& modes, int selection);

} // namespace print_dialogs
