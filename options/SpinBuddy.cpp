/*
 * Couples the two controls through their events: a text change moves the spin button's value, and
 * a step writes the new number into the edit, whose text event then runs the first handler again.
 */
#include "options/SpinBuddy.h"

#include <algorithm>
#include <optional>

#include "options/logic/TypedNumber.h"

namespace {

void Follow(const wxTextCtrl& edit, wxSpinButton& spin)
{
    const std::optional<std::int64_t> typed = TypedNumber::Read(edit.GetValue().utf8_string());
    // In a range of 1 to 10, 25 becomes 10, and both 0 and text without a number become 1.
    // Clamping in 64 bits comes before the cast, so the int always holds the value.
    const std::int64_t value = std::clamp<std::int64_t>(typed.value_or(spin.GetMin()), spin.GetMin(), spin.GetMax());
    spin.SetValue(static_cast<int>(value));
}

} // namespace

void SpinBuddy::Attach(wxTextCtrl& edit, wxSpinButton& spin, SpinRange range)
{
    // Set before the first Follow, which takes its bounds from the spin button.
    spin.SetRange(range.lower, range.upper);
    Follow(edit, spin);
    edit.Bind(wxEVT_TEXT, [&edit, &spin](wxCommandEvent& event) {
        Follow(edit, spin);
        event.Skip();
    });
    spin.Bind(wxEVT_SPIN, [&edit, &spin](wxSpinEvent&) {
        const wxString value = wxString::Format("%d", spin.GetValue());
        if (edit.GetValue() != value)
            edit.SetValue(value);
    });
}
