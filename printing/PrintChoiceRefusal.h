#pragma once
// Why a print parameter choice cannot be taken: the message shown (UTF-8,
// with the exclamation icon) and the number of the control that gets the
// focus.

struct PrintChoiceRefusal {
    const char* text;
    int control;

    bool operator==(const PrintChoiceRefusal&) const = default;
};
