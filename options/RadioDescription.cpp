/*
 * Answers the mouse release on the text by setting the radio and then sending its event by hand,
 * because SetValue sends none.
 */
#include "options/RadioDescription.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>

void RadioDescription::Bind(wxRadioButton& radio, wxStaticText& text)
{
    text.Bind(wxEVT_LEFT_UP, [&radio](wxMouseEvent& event) {
        // Skipped before the early return, so the text's default handling goes on even when the
        // click chooses nothing.
        event.Skip();
        if (!radio.IsEnabled() || radio.GetValue())
            return;
        radio.SetValue(true);
        radio.SetFocus();
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio.GetId());
        chosen.SetEventObject(&radio);
        chosen.SetInt(1);
        radio.ProcessWindowEvent(chosen);
    });
}
