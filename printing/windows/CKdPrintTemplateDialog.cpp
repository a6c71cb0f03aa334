#include "printing/windows/CKdPrintTemplateDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "dialogs/CKdBannerCtrl.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"
#include "shell/windows/WxText.h"

CKdPrintTemplateDialog::CKdPrintTemplateDialog(ExportParams& params, const std::string& folder, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_259", print_dialogs::kHelpTopic), params_(params),
      choice_(folder, params)
{
    Control(kBannerControl).ShowBanner(BannerText("Как должна выглядеть сформированная программа?",
                                                  "Выберите шаблон, который будет использоваться при печати.", 4, 51));
    wxListBox& list = Control(kList);
    for (std::size_t i = 0; i < choice_.Size(); ++i)
        list.Append(ToWx(choice_.At(i).GetTitle()));
    if (choice_.GetSelection() >= 0)
        list.SetSelection(choice_.GetSelection());
    wxChoice& grouping = Control(kGrouping);
    for (const bool byTime : PrintTemplateChoice::kGroupings)
        grouping.Append(wxString::FromUTF8(byTime ? print_texts::kByTime : print_texts::kByChannels));
    grouping.SetSelection(PrintTemplateChoice::GroupingLine(params_.GroupByTime));
    ShowTemplate();
    list.Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        wxBusyCursor busy;
        choice_.Select(Control(kList).GetSelection());
        ShowTemplate();
    });
    Control(kModes).Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { choice_.SelectMode(Control(kModes).GetSelection()); });
    Control(kLayouts).Bind(wxEVT_CHOICE,
                           [this](wxCommandEvent&) { choice_.SelectLayout(Control(kLayouts).GetSelection()); });
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdPrintTemplateDialog::ShowTemplate()
{
    wxChoice& modes = Control(kModes);
    modes.Clear();
    for (const PrintTemplateChoice::Mode& mode : choice_.GetModes())
        modes.Append(ToWx(mode.title));
    modes.SetSelection(choice_.GetModeSelection());
    modes.Enable(!choice_.GetModes().empty());
    wxChoice& layouts = Control(kLayouts);
    layouts.Clear();
    for (const std::string& name : choice_.GetLayoutNames())
        layouts.Append(ToWx(name));
    layouts.SetSelection(choice_.GetLayoutSelection());
    layouts.Enable(!choice_.GetLayoutNames().empty());
}

void CKdPrintTemplateDialog::OnOK()
{
    const int grouping = Control(kGrouping).GetSelection();
    const bool byTime = grouping >= 0 && PrintTemplateChoice::kGroupings[grouping];
    if (const auto refusal = choice_.Apply(params_, byTime)) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdPrintTemplateDialog::LayoutLookups()
{
    return {&LoadPrintingXrc,
            "dlg_259",
            "wxDialog",
            {kBannerControl, kList, kModes, kGrouping, kLayouts, XrcControl<wxStaticText>("ID_1521")}};
}
