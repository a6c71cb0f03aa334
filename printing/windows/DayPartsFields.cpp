/*
 * Maps four parts of the day onto checkboxes, spin controls and labels that are found by computed
 * resource names. Show loads the mode and switches from the run and the bounds from the settings;
 * Apply collects the same controls and leaves checking and storing to DayPartsChoice. Between the
 * two, each click on a radio or switch runs EnableFields, so the enabled state is derived from the
 * controls and kept nowhere else. The window must already hold its controls when the object is
 * built, and must outlive its use.
 */
#include "printing/windows/DayPartsFields.h"

#include <string>
#include <utility>

#include <wx/stattext.h>

#include "printing/ExportParams.h"

namespace {

using C = DayPartsChoice;
constexpr int kParts = 4;
constexpr int kFirstSwitch = 1385;

template <class T>
T& Find(const wxWindow& host, const wxString& name)
{
    return XrcControl<T>(name.c_str().AsChar()).In(host);
}

wxString ControlName(int control) { return wxString::Format("ID_%d", control); }

} // namespace

DayPartsFields::DayPartsFields(wxWindow& host) : host_(host)
{
    for (int part = 0; part < kParts; ++part)
        Switch(part).Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableFields(); });
    for (const auto* radio : {&kWholeDay, &kChosenParts})
        radio->In(host_).Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableFields(); });
}

void DayPartsFields::Show(const ExportParams& params, const kd::SettingsStore& settings)
{
    (C::ModeOf(params) == C::kChosenParts ? kChosenParts : kWholeDay).In(host_).SetValue(true);
    const C::Switches on = C::SwitchesOf(params);
    const C::AllBounds bounds = C::ReadBounds(settings);
    for (int part = 0; part < kParts; ++part) {
        const C::Bounds& b = bounds[static_cast<std::size_t>(part)];
        Switch(part).SetValue(on[static_cast<std::size_t>(part)]);
        Spin(C::StartHourControl(part)).SetValue(b.startHour);
        Spin(C::StartMinuteControl(part)).SetValue(b.startMinute);
        Spin(C::FinishHourControl(part)).SetValue(b.finishHour);
        Spin(C::FinishMinuteControl(part)).SetValue(b.finishMinute);
    }
    // SetValue on a checkbox or radio button sends no event, so the enabled state has to be
    // brought in line here.
    EnableFields();
}

wxCheckBox& DayPartsFields::Switch(int part) const
{
    // Parts 0 to 3 map to ID_1385 to ID_1388.
    return Find<wxCheckBox>(host_, ControlName(kFirstSwitch + part));
}

wxSpinCtrl& DayPartsFields::Spin(int control) const { return Find<wxSpinCtrl>(host_, ControlName(control)); }

wxWindow& DayPartsFields::Label(const char* kind, int part) const
{
    return Find<wxStaticText>(host_, wxString::Format("ID_lbl_%s%d", kind, part));
}

void DayPartsFields::EnableFields()
{
    const bool chosen = kChosenParts.In(host_).GetValue();
    for (int part = 0; part < kParts; ++part) {
        Switch(part).Enable(chosen);
        // A part's spins and labels need both the chosen-parts radio and its own switch. With the
        // radio on and part 2 unticked, its checkbox stays enabled while its four spins and three
        // labels are disabled.
        const bool on = chosen && Switch(part).GetValue();
        for (const int control : {C::StartHourControl(part), C::StartMinuteControl(part), C::FinishHourControl(part),
                                  C::FinishMinuteControl(part)})
            Spin(control).Enable(on);
        for (const char* kind : {"a", "b", "c"})
            Label(kind, part).Enable(on);
    }
}

std::optional<PrintChoiceRefusal> DayPartsFields::Apply(ExportParams& params, kd::SettingsStore& settings) const
{
    C::Switches on {};
    C::AllBounds bounds {};
    // Disabled controls are read too: a switched-off part still passes its bounds, and whole-day
    // mode still passes the four switches, with the mode telling DayPartsChoice which case was
    // meant.
    for (int part = 0; part < kParts; ++part) {
        on[static_cast<std::size_t>(part)] = Switch(part).GetValue();
        bounds[static_cast<std::size_t>(part)] = {Spin(C::StartHourControl(part)).GetValue(),
                                                  Spin(C::StartMinuteControl(part)).GetValue(),
                                                  Spin(C::FinishHourControl(part)).GetValue(),
                                                  Spin(C::FinishMinuteControl(part)).GetValue()};
    }
    const int mode = kChosenParts.In(host_).GetValue() ? C::kChosenParts : C::kWholeDay;
    return C::Apply(params, settings, mode, on, bounds);
}

std::vector<XrcLookup> DayPartsFields::Lookups()
{
    // The names of every part's switch, spins and labels, kept for the
    // lookups that point into them.
    static const std::vector<std::pair<std::string, const wxClassInfo*>> named = [] {
        std::vector<std::pair<std::string, const wxClassInfo*>> all;
        for (int part = 0; part < kParts; ++part) {
            all.emplace_back(ControlName(kFirstSwitch + part).utf8_string(), wxCLASSINFO(wxCheckBox));
            for (const int control : {C::StartHourControl(part), C::StartMinuteControl(part),
                                      C::FinishHourControl(part), C::FinishMinuteControl(part)})
                all.emplace_back(ControlName(control).utf8_string(), wxCLASSINFO(wxSpinCtrl));
            for (const char* kind : {"a", "b", "c"})
                all.emplace_back(wxString::Format("ID_lbl_%s%d", kind, part).utf8_string(), wxCLASSINFO(wxStaticText));
        }
        return all;
    }();
    std::vector<XrcLookup> lookups {kWholeDay, kChosenParts};
    // The pair is bound by reference: a copy would die at the end of each turn and leave its
    // lookup with a dangling name.
    for (const auto& [name, type] : named)
        lookups.push_back({name.c_str(), type});
    return lookups;
}
