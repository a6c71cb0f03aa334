/*
 * Moves a choice of days between the run and the window's controls. Show has DaysChoice work out
 * the starting values and spreads them over three dates, a week list and the radios; Apply reads
 * them back and hands them to DaysChoice::Apply. The two share mondays_: Show fills it in step
 * with the week list, and Apply uses the list position as its index. Which fields are enabled
 * follows the radios through EnableFields.
 */
#include "printing/windows/DaysFields.h"

#include <algorithm>
#include <cstdint>

#include <wx/stattext.h>

#include "printing/ExportParams.h"
#include "printing/windows/PrintDialogSupport.h"

namespace {

// Works on plain windows, so one list can mix text fields, combos and labels; a name the window
// does not have is skipped.
void EnableNamed(wxWindow& host, std::initializer_list<const char*> names, bool on)
{
    for (const char* name : names)
        if (wxWindow* control = host.FindWindow(wxXmlResource::GetXRCID(name)))
            control->Enable(on);
}

} // namespace

DaysFields::DaysFields(wxWindow& host) : host_(host)
{
    // Each month item carries its calendar number as client data, item 0 carrying 1, and ReadDate
    // returns that number; the items must therefore be in the combos before this runs.
    for (const auto* month : {&kMonth, &kFromMonth, &kToMonth})
        for (unsigned i = 0; i < month->In(host_).GetCount(); ++i)
            month->In(host_).SetClientData(i, reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1)));
    for (const auto* radio : {&kOneDay, &kOneWeek, &kRange})
        radio->In(host_).Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableFields(); });
}

void DaysFields::Show(const ExportParams& params, std::time_t today, std::time_t now, std::time_t sundaySlack)
{
    const DaysChoice choice(params, today, now, sundaySlack);
    ShowDate(kDay, kMonth, kYear, choice.GetOneDay());
    ShowDate(kFromDay, kFromMonth, kFromYear, choice.GetFrom());
    ShowDate(kToDay, kToMonth, kToYear, choice.GetTo());
    wxChoice& weeks = kWeek.In(host_);
    weeks.Clear();
    mondays_.clear();
    for (const DaysChoice::Week& week : choice.GetWeeks()) {
        weeks.Append(wxString::FromUTF8(week.text));
        mondays_.push_back(week.monday);
    }
    weeks.SetSelection(choice.GetSelectedWeek());
    const XrcControl<wxRadioButton>* radios[] = {&kOneDay, &kOneWeek, &kRange};
    // The array order must match the numbers GetChoice returns; a value outside 0 to 2 is clamped,
    // so 5 would select the range.
    radios[std::clamp(choice.GetChoice(), 0, 2)]->In(host_).SetValue(true);
    EnableFields();
}

void DaysFields::ShowDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                          const XrcControl<wxTextCtrl>& year, const DaysChoice::Date& date)
{
    day.In(host_).ChangeValue(date.day > 0 ? wxString::Format("%d", date.day) : wxString());
    // Month 0 gives position -1, which is wxNOT_FOUND and clears the selection, and ReadDate turns
    // that back into 0; month 3 is position 2.
    month.In(host_).SetSelection(date.month - 1);
    year.In(host_).ChangeValue(date.year > 0 ? wxString::Format("%d", date.year) : wxString());
}

DaysChoice::Date DaysFields::ReadDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                                      const XrcControl<wxTextCtrl>& year) const
{
    const wxChoice& months = month.In(host_);
    const int selected = months.GetSelection();
    const int number =
        selected == wxNOT_FOUND ? 0 : static_cast<int>(reinterpret_cast<std::intptr_t>(months.GetClientData(selected)));
    return {print_dialogs::ReadNumber(day.In(host_)), number, print_dialogs::ReadNumber(year.In(host_))};
}

int DaysFields::ShownChoice() const
{
    if (kOneWeek.In(host_).GetValue())
        return DaysChoice::kOneWeek;
    return kRange.In(host_).GetValue() ? DaysChoice::kRange : DaysChoice::kOneDay;
}

void DaysFields::EnableFields()
{
    const int choice = ShownChoice();
    EnableNamed(host_, {"ID_1003", "ID_1005", "ID_1176", "ID_1596"}, choice == DaysChoice::kOneDay);
    kWeek.In(host_).Enable(choice == DaysChoice::kOneWeek);
    EnableNamed(host_, {"ID_1004", "ID_1006", "ID_1028", "ID_1548", "ID_1547", "ID_1007", "ID_1008", "ID_1029", "ID_1549"},
                choice == DaysChoice::kRange);
}

std::optional<PrintChoiceRefusal> DaysFields::Apply(ExportParams& params) const
{
    const int week = kWeek.In(host_).GetSelection();
    // No selected week becomes an empty optional rather than an index of -1 into mondays_.
    const std::optional<std::time_t> monday =
        week == wxNOT_FOUND ? std::nullopt : std::optional<std::time_t>(mondays_[static_cast<std::size_t>(week)]);
    // The fields of all three choices are passed whichever radio is on; ShownChoice tells
    // DaysChoice which was meant.
    return DaysChoice::Apply(params, ShownChoice(), ReadDate(kDay, kMonth, kYear), monday,
                             ReadDate(kFromDay, kFromMonth, kFromYear), ReadDate(kToDay, kToMonth, kToYear));
}

std::vector<XrcLookup> DaysFields::Lookups()
{
    return {kOneDay, kOneWeek, kRange, kDay, kMonth, kYear, kWeek, kFromDay, kFromMonth, kFromYear, kToDay, kToMonth,
            kToYear, XrcControl<wxStaticText>("ID_1596"), XrcControl<wxStaticText>("ID_1547"),
            XrcControl<wxStaticText>("ID_1548"), XrcControl<wxStaticText>("ID_1549")};
}
