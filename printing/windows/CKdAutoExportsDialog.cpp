/*
 * Shows the scheduled exports and runs adding, changing and removing them. The planner owns the
 * selection and the order of lines; the list box only mirrors it, passing clicks on and being
 * refilled after each accepted change. Every path ends in ShowSelection, which sets the buttons
 * and renders the description of the selected entry. Entries are edited in a nested
 * CKdAutoExportDialog, whose result counts only when it closes with OK.
 */
#include "printing/windows/CKdAutoExportsDialog.h"

#include <wx/sizer.h>

#include "core/DesignFiles.h"
#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "printing/windows/CKdAutoExportDialog.h"
#include "printing/windows/PrintingXrc.h"
#include "ui/WxText.h"

CKdAutoExportsDialog::CKdAutoExportsDialog(AutoExportPlanner::List& list, const CKdKernel* kernel,
                                           const CKdBase* base, const std::string& templateFolder,
                                           kd::SettingsStore& settings, HtmlFolders folders, wxWindow* parent)
    : CKdDialog(parent, &LoadPrintingXrc, "dlg_287", "usage_settings_autoexports.htm"), kernel_(kernel), base_(base),
      settings_(settings), folders_(std::move(folders)), planner_(list, templateFolder, settings),
      pane_(*this, kDescription)
{
    // Needs the planner and the pane, both already built as members, since filling also writes the
    // description.
    FillList();
    Control(kList).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        // The list box index is used directly as the planner's line, which holds because FillList
        // adds the lines in planner order.
        planner_.Select(Control(kList).GetSelection());
        ShowSelection();
    });
    // A double click may come with nothing selected; OnChange checks for that itself.
    Control(kList).Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnChange(); });
    Control(kAdd).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    Control(kChange).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); });
    Control(kRemove).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

void CKdAutoExportsDialog::FillList()
{
    wxListBox& lines = Control(kList);
    lines.Clear();
    for (std::size_t i = 0; i < planner_.Size(); ++i)
        lines.Append(ToWx(planner_.LineText(i)));
    if (planner_.GetSelection() >= 0)
        lines.SetSelection(planner_.GetSelection());
    // Selecting a line from code sends no list box event, so the buttons and the description are
    // refreshed by hand.
    ShowSelection();
}

void CKdAutoExportsDialog::ShowSelection()
{
    const bool selected = planner_.GetSelected() != nullptr;
    Control(kChange).Enable(selected);
    Control(kRemove).Enable(selected);
    if (!selected) {
        // With nothing selected the pane shows the hint page from the design files, or goes blank
        // if there is none, so that a removed entry's description does not linger.
        if (const auto empty = FindDesignFile("dlg_autoexports_empty.htm", folders_))
            WriteHtmlDocument(pane_, *empty, folders_);
        else
            pane_.WriteDocument({});
        return;
    }
    if (const auto sheet = FindDesignFile("dlg_pairs.xsl", folders_))
        TransformXml(pane_, planner_.DescribeSelection(kernel_, base_), *sheet, folders_);
}

void CKdAutoExportsDialog::OnAdd()
{
    // The new entry is edited before it joins the list, so a cancelled dialog simply drops it and
    // the list never holds a half-filled one.
    auto entry = std::make_shared<CKdAutoExport>();
    CKdAutoExportDialog editor(*entry, planner_.GetTemplates(), planner_.GetFilters(), settings_, this);
    if (editor.ShowModal() != wxID_OK)
        return;
    planner_.Add(std::move(entry));
    FillList();
}

void CKdAutoExportsDialog::OnChange()
{
    CKdAutoExport* entry = planner_.GetSelected();
    if (entry == nullptr)
        return;
    // The editor works on the listed entry itself. No copy is needed, because it leaves the entry
    // alone until its fields are accepted.
    CKdAutoExportDialog editor(*entry, planner_.GetTemplates(), planner_.GetFilters(), settings_, this);
    if (editor.ShowModal() != wxID_OK)
        return;
    // The planner is told first, then the lines are rebuilt from it, since the line text may have
    // changed.
    planner_.SelectedChanged();
    FillList();
}

void CKdAutoExportsDialog::OnRemove()
{
    if (planner_.GetSelected() == nullptr)
        return;
    // Any answer but Yes, closing the box included, keeps the entry.
    if (ShowMessageBox(kd::Utf8ToCp1251(AutoExportPlanner::kDeleteQuestion), kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    planner_.RemoveSelection();
    FillList();
}

XrcLayout CKdAutoExportsDialog::LayoutLookups()
{
    return {&LoadPrintingXrc, "dlg_287", "wxDialog", {kList, kAdd, kChange, kRemove}};
}
