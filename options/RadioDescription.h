#pragma once
// The description text beside a radio button of a wizard page: a click on
// the text chooses the radio as a click on the button does, with the event
// the button sends, unless the button is disabled or chosen already.

class wxRadioButton;
class wxStaticText;

class RadioDescription {
public:
    // Both outlive the binding (they are children of one page).
    static void Bind(wxRadioButton& radio, wxStaticText& text);
};
