/*
 * Edits one scheduled export through an AutoExportEditor. The constructor copies the editor's
 * start fields into the controls, and later choices of template and mode go straight to the
 * editor's template choice, which decides the mode list, the file label and the kind of chooser.
 * The other controls are read only in OnOK, which gathers them into one Fields record and lets the
 * editor check it and write it to the entry. A refusal keeps the dialog open.
 */
#include "printing/windows/CKdAutoExportDialog.h"

#include <wx/sizer.h>
#include <wx/utils.h>

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdAutoExport.h"
#include "printing/windows/OutputChoosers.h"
#include "printing/windows/PrintDialogSupport.h"
#include "printing/windows/PrintingXrc.h"
#include "ui/WxText.h"
#include "views/logic/CKdFilter.h"

namespace {

constexpr const char* kHelpTopic = "usage_settings_autoexports.htm";
// The position in this array is the range number kept in the fields, so the order must not change.
constexpr const char* kRanges[] = {"ID_1176", "ID_1476", "ID_1477", "ID_1205", "ID_1206", "ID_1207"};

// The range is not checked here: callers keep it within the array, 0 to 5.
wxRadioButton& Range(const wxWindow& dialog, int range) { return XrcControl<wxRadioButton>(kRanges[range]).In(dialog); }

// A name without a control in the dialog is skipped silently, so a mistyped one shows up only as a
// control that never greys.
void EnableNamed(wxWindow& dialog, std::initializer_list<const char*> names, bool on)
{
    for (const char* name : names)
        if (wxWindow* control = dialog.FindWindow(wxXmlResource::GetXRCID(name)))
            control->Enable(on);
}

} // namespace

CKdAutoExportDialog::CKdAutoExportDialog(CKdAutoExport& entry,
                                         const std::vector<std::unique_ptr<CKdExportTemplate>>& templates,
                                         const std::vector<CKdFilter>& filters, kd::SettingsStore& settings,
                                         wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_288", kHelpTopic), entry_(entry), settings_(settings),
      editor_(entry, templates, filters)
{
    wxBusyCursor busy;
    const AutoExportEditor::Fields& start = editor_.GetStart();
    const ExportTemplateChoice& choice = editor_.Templates();
    // Lines are appended in the choice's own order, because the selected index is later handed
    // back to it as it is.
    for (std::size_t i = 0; i < choice.Size(); ++i)
        Control(kTemplates).Append(ToWx(choice.LineText(i)));
    Control(kTemplates).SetSelection(start.templateLine);
    for (const CKdFilter& filter : filters)
        Control(kFilters).Append(ToWx(filter.GetTitle()));
    Control(kFilters).SetSelection(start.filterLine);
    Control(kWeekday).SetSelection(start.weekdayLine);
    (start.topicality == CKdAutoExport::kDaily ? kDaily : start.topicality == CKdAutoExport::kWeekly ? kWeekly : kEveryLoad)
        .In(*this)
        .SetValue(true);
    // A stored range outside 0 to 5 checks no button here, and the group stays as the layout
    // resource set it.
    if (start.range >= 0 && start.range < static_cast<int>(std::size(kRanges)))
        Range(*this, start.range).SetValue(true);
    // ChangeValue, unlike SetValue, sends no text event.
    Control(kFile).ChangeValue(ToWx(start.fileName));
    Control(kInTimeOnly).SetValue(start.inTimeOnly);
    Control(kDailyHour).SetValue(start.dailyHour);
    Control(kDailyMinute).SetValue(start.dailyMinute);
    Control(kWeeklyHour).SetValue(start.weeklyHour);
    Control(kWeeklyMinute).SetValue(start.weeklyMinute);
    // Both calls read state prepared above: the modes come from the editor's template choice, the
    // enabling from the radio buttons. Setting a radio button from code sends no event, so the
    // first enabling has to be asked for.
    ShowModes();
    EnableForTopicality();

    Control(kTemplates).Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        // The editor must know the new template before ShowModes, which reads the modes and the
        // JTV flag from it.
        editor_.Templates().Select(Control(kTemplates).GetSelection(), -1);
        ShowModes();
    });
    Control(kModes).Bind(wxEVT_CHOICE,
                         [this](wxCommandEvent&) { editor_.Templates().SelectMode(Control(kModes).GetSelection()); });
    for (const auto* radio : {&kEveryLoad, &kDaily, &kWeekly})
        Control(*radio).Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableForTopicality(); });
    Control(kBrowse).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
    // Comes after the lists and labels are filled, so that the smallest size allows for their
    // contents.
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

// Refills the mode list and renames the file label, which depends on whether JTV is selected. The
// new label may have another width, hence the Layout at the end.
void CKdAutoExportDialog::ShowModes()
{
    const ExportTemplateChoice& choice = editor_.Templates();
    print_dialogs::ShowModes(Control(kModes), choice.GetModes(), choice.GetModeSelection());
    Control(kFileLabel).SetLabel(wxString::FromUTF8(AutoExportEditor::FileLabel(choice.IsJtvSelected())));
    Layout();
}

// Every-load is the fallback: it is also the answer when none of the three buttons is checked.
int CKdAutoExportDialog::ShownTopicality() const
{
    if (Control(kDaily).GetValue())
        return CKdAutoExport::kDaily;
    return Control(kWeekly).GetValue() ? CKdAutoExport::kWeekly : CKdAutoExport::kEveryLoad;
}

// Greys the time controls of the periodicities not chosen. With every-load both groups are off;
// their values stay and are still read by OnOK.
void CKdAutoExportDialog::EnableForTopicality()
{
    const int topicality = ShownTopicality();
    EnableNamed(*this, {"ID_1469", "ID_1472", "ID_1471"}, topicality == CKdAutoExport::kDaily);
    EnableNamed(*this, {"ID_1474", "ID_1010", "ID_1032", "ID_1475", "ID_1394"}, topicality == CKdAutoExport::kWeekly);
}

void CKdAutoExportDialog::OnBrowse()
{
    const ExportTemplateChoice& choice = editor_.Templates();
    // Without a template line it is unknown whether a file or a folder is wanted, so the user is
    // sent to the template list first.
    if (choice.GetSelection() < 0) {
        ShowMessageBox(kd::Utf8ToCp1251("Сперва необходимо выбрать шаблон!"), kMbIconExclamation);
        Control(kTemplates).SetFocus();
        return;
    }
    std::optional<std::string> chosen;
    // A selected line without a template is the JTV line, whose export goes to a folder instead of
    // a single file.
    if (const CKdExportTemplate* shown = choice.GetSelectedTemplate())
        chosen = output_choosers::ChooseFile(this, {shown->GetFileType(), shown->GetFileExt()},
                                             FromWx(Control(kFile).GetValue()), settings_, "PathExportAll", false);
    else
        chosen = output_choosers::ChooseFolder(this, settings_, "PathExportJtv");
    // When nothing was chosen, the typed path stays.
    if (chosen)
        Control(kFile).ChangeValue(ToWx(*chosen));
}

void CKdAutoExportDialog::OnOK()
{
    AutoExportEditor::Fields fields;
    fields.templateLine = Control(kTemplates).GetSelection();
    fields.modeLine = Control(kModes).GetSelection();
    fields.filterLine = Control(kFilters).GetSelection();
    fields.topicality = ShownTopicality();
    fields.dailyHour = Control(kDailyHour).GetValue();
    fields.dailyMinute = Control(kDailyMinute).GetValue();
    fields.weekdayLine = Control(kWeekday).GetSelection();
    fields.weeklyHour = Control(kWeeklyHour).GetValue();
    fields.weeklyMinute = Control(kWeeklyMinute).GetValue();
    // The buttons exclude each other, so at most one sets the range; with none checked the field
    // keeps its initial value.
    for (int range = 0; range < static_cast<int>(std::size(kRanges)); ++range)
        if (Range(*this, range).GetValue())
            fields.range = range;
    fields.fileName = FromWx(Control(kFile).GetValue());
    fields.inTimeOnly = Control(kInTimeOnly).GetValue();
    // Returning before EndDialog leaves the dialog open with all input, so the user can correct
    // the refused field.
    if (const auto refusal = editor_.Apply(entry_, fields)) {
        print_dialogs::ShowRefusal(*this, *refusal);
        return;
    }
    EndDialog(wxID_OK);
}

// Lists the controls the code looks up, so that they can be compared with the resource. The three
// labels named by text here have no constant, as only EnableNamed uses them; a control newly
// looked up by name belongs here too.
XrcLayout CKdAutoExportDialog::LayoutLookups()
{
    XrcLayout layout {&LoadPrintingXrc,
                      "dlg_288",
                      "wxDialog",
                      {kTemplates, kModes, kFilters, kEveryLoad, kDaily, kWeekly, kDailyHour, kDailyMinute, kWeekday,
                       kWeeklyHour, kWeeklyMinute, kFile, kBrowse, kFileLabel, kInTimeOnly, XrcControl<wxStaticText>("ID_1471"),
                       XrcControl<wxStaticText>("ID_1475"), XrcControl<wxStaticText>("ID_1394")}};
    for (const char* range : kRanges)
        layout.controls.push_back(XrcControl<wxRadioButton>(range));
    return layout;
}
