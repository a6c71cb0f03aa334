#include "printing/windows/CKdPrintTimeDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/CKdBannerCtrl.h"
#include "printing/ExportParams.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"

namespace {

using C = DayPartsChoice;
constexpr int kParts = 4;
constexpr int kFirstSwitch = 1385;

template <class T>
T& Find(const wxWindow& dialog, const wxString& name)
{
    return XrcControl<T>(name.c_str().AsChar()).In(dialog);
}

wxString ControlName(int control) { return wxString::Format("ID_%d", control); }

} // namespace

CKdPrintTimeDialog::CKdPrintTimeDialog(ExportParams& params, kd::SettingsStore& settings, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_285", print_dialogs::kHelpTopic), params_(params), settings_(settings)
{
    Control(kBannerControl).ShowBanner(BannerText("На какое время следует построить телепрограмму?",
                                                  "Выберите промежуток времени из одного из следующих вариантов.", 4, 52));
    (C::ModeOf(params_) == C::kChosenParts ? Control(kChosenParts) : Control(kWholeDay)).SetValue(true);
    const C::Switches on = C::SwitchesOf(params_);
    const C::AllBounds bounds = C::ReadBounds(settings_);
    for (int part = 0; part < kParts; ++part) {
        const C::Bounds& b = bounds[static_cast<std::size_t>(part)];
        Switch(part).SetValue(on[static_cast<std::size_t>(part)]);
        Spin(C::StartHourControl(part)).SetValue(b.startHour);
        Spin(C::StartMinuteControl(part)).SetValue(b.startMinute);
        Spin(C::FinishHourControl(part)).SetValue(b.finishHour);
        Spin(C::FinishMinuteControl(part)).SetValue(b.finishMinute);
        Switch(part).Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableFields(); });
    }
    for (const auto* radio : {&kWholeDay, &kChosenParts})
        Control(*radio).Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableFields(); });
    EnableFields();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

wxCheckBox& CKdPrintTimeDialog::Switch(int part) const
{
    return Find<wxCheckBox>(*this, ControlName(kFirstSwitch + part));
}

wxSpinCtrl& CKdPrintTimeDialog::Spin(int control) const { return Find<wxSpinCtrl>(*this, ControlName(control)); }

wxWindow& CKdPrintTimeDialog::Label(const char* kind, int part) const
{
    return Find<wxStaticText>(*this, wxString::Format("ID_lbl_%s%d", kind, part));
}

void CKdPrintTimeDialog::EnableFields()
{
    const bool chosen = Control(kChosenParts).GetValue();
    for (int part = 0; part < kParts; ++part) {
        Switch(part).Enable(chosen);
        const bool on = chosen && Switch(part).GetValue();
        for (const int control : {C::StartHourControl(part), C::StartMinuteControl(part), C::FinishHourControl(part),
                                  C::FinishMinuteControl(part)})
            Spin(control).Enable(on);
        for (const char* kind : {"a", "b", "c"})
            Label(kind, part).Enable(on);
    }
}

void CKdPrintTimeDialog::OnOK()
{
    C::Switches on {};
    C::AllBounds bounds {};
    for (int part = 0; part < kParts; ++part) {
        on[static_cast<std::size_t>(part)] = Switch(part).GetValue();
        bounds[static_cast<std::size_t>(part)] = {Spin(C::StartHourControl(part)).GetValue(),
                                                  Spin(C::StartMinuteControl(part)).GetValue(),
                                                  Spin(C::FinishHourControl(part)).GetValue(),
                                                  Spin(C::FinishMinuteControl(part)).GetValue()};
    }
    const int mode = Control(kChosenParts).GetValue() ? C::kChosenParts : C::kWholeDay;
    if (const auto refusal = C::Apply(params_, settings_, mode, on, bounds)) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintTimeDialog::LayoutLookups()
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
    XrcLayout layout {&LoadPrintingXrc, "dlg_285", "wxDialog", {kBannerControl, kWholeDay, kChosenParts}};
    for (const auto& [name, type] : named)
        layout.controls.push_back({name.c_str(), type});
    return layout;
}
