/*
 * Small helpers between the print dialogs' logic and their controls: they show a refusal, read a
 * number and fill a mode chooser. Controls are reached through the numbers in their resource
 * names.
 */
#include "printing/windows/PrintDialogSupport.h"

#include <wx/choice.h>

#include <string>

#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "ui/WxText.h"

namespace {

// A control number such as 1042 becomes the name "ID_1042"; the result is null when the window has
// no such child.
wxWindow* FindControl(wxWindow& dialog, int control)
{
    return dialog.FindWindow(wxXmlResource::GetXRCID(wxString::Format("ID_%d", control)));
}

} // namespace

namespace print_dialogs {

void ShowRefusal(wxWindow& dialog, const PrintChoiceRefusal& refusal)
{
    // The message is modal, so the focus is set after it closes.
    ShowMessageBox(kd::Utf8ToCp1251(refusal.text), kMbIconExclamation);
    if (wxWindow* control = FindControl(dialog, refusal.control))
        control->SetFocus();
}

int ReadNumber(const wxTextCtrl& field)
{
    std::string text = FromWx(field.GetValue());
    kd::Trim(text);
    return kd::ReadDecimal(text);
}

void ShowModes(wxChoice& chooser, const std::vector<TemplateMode>& modes, int selection)
{
    chooser.Clear();
    for (const TemplateMode& mode : modes)
        chooser.Append(ToWx(mode.title));
    chooser.SetSelection(selection);
    chooser.Enable(!modes.empty());
}

} // namespace print_dialogs
