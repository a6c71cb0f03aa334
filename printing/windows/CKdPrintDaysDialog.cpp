#include "printing/windows/CKdPrintDaysDialog.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/TvDate.h"
#include "dialogs/CKdBannerCtrl.h"
#include "printing/ExportParams.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"

namespace {

int ControlId(const char* name) { return wxXmlResource::GetXRCID(name); }

} // namespace

CKdPrintDaysDialog::CKdPrintDaysDialog(ExportParams& params, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_258", print_dialogs::kHelpTopic), params_(params)
{
    Control(kBannerControl).ShowBanner(BannerText("На какой промежуток времени следует построить телепрограмму?",
                                                 "Выберите промежуток времени из одного из следующих вариантов.", 4, 65));
    for (const auto* month : {&kMonth, &kFromMonth, &kToMonth})
        for (unsigned i = 0; i < Control(*month).GetCount(); ++i)
            Control(*month).SetClientData(i, reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1)));

    const std::time_t now = CurrentTime();
    const DaysChoice choice(params_, now, now, 0);
    ShowDate(kDay, kMonth, kYear, choice.GetOneDay());
    ShowDate(kFromDay, kFromMonth, kFromYear, choice.GetFrom());
    ShowDate(kToDay, kToMonth, kToYear, choice.GetTo());
    wxChoice& weeks = Control(kWeek);
    for (const DaysChoice::Week& week : choice.GetWeeks()) {
        weeks.Append(wxString::FromUTF8(week.text));
        mondays_.push_back(week.monday);
    }
    weeks.SetSelection(choice.GetSelectedWeek());
    const XrcControl<wxRadioButton>* radios[] = {&kOneDay, &kOneWeek, &kRange};
    Control(*radios[std::clamp(choice.GetChoice(), 0, 2)]).SetValue(true);
    for (const auto* radio : radios)
        Control(*radio).Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableFields(); });
    EnableFields();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdPrintDaysDialog::ShowDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                                  const XrcControl<wxTextCtrl>& year, const DaysChoice::Date& date)
{
    Control(day).ChangeValue(date.day > 0 ? wxString::Format("%d", date.day) : wxString());
    Control(month).SetSelection(date.month - 1);
    Control(year).ChangeValue(date.year > 0 ? wxString::Format("%d", date.year) : wxString());
}

DaysChoice::Date CKdPrintDaysDialog::ReadDate(const XrcControl<wxTextCtrl>& day, const XrcControl<wxChoice>& month,
                                              const XrcControl<wxTextCtrl>& year)
{
    const wxChoice& months = Control(month);
    const int selected = months.GetSelection();
    const int number =
        selected == wxNOT_FOUND ? 0 : static_cast<int>(reinterpret_cast<std::intptr_t>(months.GetClientData(selected)));
    return {print_dialogs::ReadNumber(Control(day)), number, print_dialogs::ReadNumber(Control(year))};
}

int CKdPrintDaysDialog::ShownChoice() const
{
    if (Control(kOneWeek).GetValue())
        return DaysChoice::kOneWeek;
    return Control(kRange).GetValue() ? DaysChoice::kRange : DaysChoice::kOneDay;
}

void CKdPrintDaysDialog::EnableFields()
{
    const int choice = ShownChoice();
    for (const char* name : {"ID_1003", "ID_1005", "ID_1176", "ID_1596"})
        FindWindow(ControlId(name))->Enable(choice == DaysChoice::kOneDay);
    Control(kWeek).Enable(choice == DaysChoice::kOneWeek);
    for (const char* name : {"ID_1004", "ID_1006", "ID_1028", "ID_1548", "ID_1547", "ID_1007", "ID_1008", "ID_1029",
                             "ID_1549"})
        FindWindow(ControlId(name))->Enable(choice == DaysChoice::kRange);
}

void CKdPrintDaysDialog::OnOK()
{
    const int week = Control(kWeek).GetSelection();
    const std::optional<std::time_t> monday =
        week == wxNOT_FOUND ? std::nullopt : std::optional<std::time_t>(mondays_[static_cast<std::size_t>(week)]);
    const auto refusal = DaysChoice::Apply(params_, ShownChoice(), ReadDate(kDay, kMonth, kYear), monday,
                                           ReadDate(kFromDay, kFromMonth, kFromYear), ReadDate(kToDay, kToMonth, kToYear));
    if (refusal) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintDaysDialog::LayoutLookups()
{
    return {&LoadPrintingXrc,
            "dlg_258",
            "wxDialog",
            {kBannerControl, kOneDay, kOneWeek, kRange, kDay, kMonth, kYear, kWeek, kFromDay, kFromMonth, kFromYear,
             kToDay, kToMonth, kToYear, XrcControl<wxStaticText>("ID_1596"), XrcControl<wxStaticText>("ID_1547"),
             XrcControl<wxStaticText>("ID_1548"), XrcControl<wxStaticText>("ID_1549")}};
}
