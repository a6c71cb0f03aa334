#pragma once
// Why a print parameter choice cannot be taken: the message shown (UTF-8,
// with the exclamation icon) and the number of the control that gets the
// focus.

#include <ostream>
#include <string_view>

struct PrintChoiceRefusal {
    const char* text;
    int control;

    // By the message's text: the same text may stand at two addresses.
    bool operator==(const PrintChoiceRefusal& other) const
    {
        return std::string_view(text) == std::string_view(other.text) && control == other.control;
    }

    friend std::ostream& operator<<(std::ostream& out, const PrintChoiceRefusal& refusal)
    {
        return out << '"' << refusal.text << "\" on " << refusal.control;
    }
};
