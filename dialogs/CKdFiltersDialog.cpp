/*
 * The filter list in model_ is the one source of what the dialog shows. Adding, changing, removing
 * and moving alter the model and then call FillList, which refills the list box, restores the
 * selection and ends in ShowSelection for the buttons and the description. A click on a line is
 * shorter: its index goes to the model and ShowSelection runs alone. The line number is the only
 * link between list box and model, so both must keep the same order.
 */
#include "dialogs/CKdFiltersDialog.h"

#include <algorithm>
#include <utility>

#include <wx/settings.h>
#include <wx/sizer.h>

#include "core/CKdBase.h"
#include "core/DesignFiles.h"
#include "core/RecordText.h"
#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/WxText.h"

CKdFiltersDialog::CKdFiltersDialog(kd::SettingsStore& settings, const CKdKernel* kernel, const CKdBase* database,
                                   HtmlFolders folders, FilterEditor editor, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_165", dialog_texts::kFiltersHelp), kernel_(kernel),
      database_(database), folders_(std::move(folders)), editor_(std::move(editor)),
      model_(CKdFilter::LoadListFromRegistry(settings, CKdFilter::kViewSection), settings),
      description_(std::make_unique<WebViewPane>(*this, kDescription))
{
    // Comes after the initialiser list has made description_, because FillList ends by writing
    // into that pane.
    FillList();
    Control(kList).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        model_.Select(Control(kList).GetSelection());
        ShowSelection();
    });
    Control(kList).Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnChange(); });
    Control(kAdd).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    Control(kChange).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); });
    Control(kRemove).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    Control(kUp).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(false); });
    Control(kDown).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(true); });
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

CKdFiltersDialog::~CKdFiltersDialog() = default;

void CKdFiltersDialog::FillList()
{
    wxListBox& lines = Control(kList);
    lines.Clear();
    for (const CKdFilter& filter : model_.Filters())
        lines.Append(ToWx(filter.GetTitle()));
    // A negative index means that nothing is selected. Setting the selection from code sends no
    // wxEVT_LISTBOX, so ShowSelection has to be called explicitly below.
    if (model_.GetSelection() >= 0)
        lines.SetSelection(model_.GetSelection());
    WidenListToTitles();
    ShowSelection();
}

void CKdFiltersDialog::WidenListToTitles()
{
    wxListBox& lines = Control(kList);
    int widest = 0;
    for (unsigned line = 0; line < lines.GetCount(); ++line)
        widest = std::max(widest, lines.GetTextExtent(lines.GetString(line)).GetWidth());
    // Room for the frame, the margins of a line and a scroll bar; at most
    // half the screen.
    const int margins = 2 * lines.GetCharWidth() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &lines);
    // With a widest title of 300, margins of 30 and a screen of 1920 the limit is 960, so 330 is
    // wanted.
    const int wanted = std::min(widest + margins, wxSystemSettings::GetMetric(wxSYS_SCREEN_X) / 2);
    // The minimum width only grows: removing the longest title does not make the dialog narrower
    // again.
    if (wanted <= lines.GetMinSize().GetWidth())
        return;
    lines.SetMinSize(wxSize(wanted, lines.GetMinSize().GetHeight()));
    if (GetSizer() != nullptr) {
        GetSizer()->SetSizeHints(this);
        Layout();
    }
}

void CKdFiltersDialog::ShowSelection()
{
    const FilterListEditor::Buttons buttons = model_.GetButtons();
    Control(kChange).Enable(buttons.change);
    Control(kRemove).Enable(buttons.remove);
    Control(kUp).Enable(buttons.up);
    Control(kDown).Enable(buttons.down);
    const CKdFilter* filter = model_.GetSelected();
    if (filter == nullptr) {
        if (const auto empty = FindDesignFile("dlg_filters_empty.htm", folders_))
            WriteHtmlDocument(*description_, *empty, folders_);
        else
            description_->Clear();
        return;
    }
    // The description is wrapped in one Data element, so the stylesheet is given a document with a
    // single root.
    const std::string body = "<Data>\n" + IndentXml(filter->Describe(kernel_, database_, false), 2) + "\n</Data>";
    if (const auto sheet = FindDesignFile("dlg_pairs.xsl", folders_))
        TransformXml(*description_, body, *sheet, folders_);
}

void CKdFiltersDialog::OnAdd()
{
    // The editor works on a local filter, so cancelling leaves the model as it was.
    CKdFilter filter;
    if (!editor_ || !editor_(filter, this))
        return;
    model_.Insert(std::move(filter));
    FillList();
}

void CKdFiltersDialog::OnChange()
{
    const CKdFilter* selected = model_.GetSelected();
    if (selected == nullptr || !editor_)
        return;
    // A copy is edited for the same reason: the selected filter is replaced only after the editor
    // returns true.
    CKdFilter filter = *selected;
    if (!editor_(filter, this))
        return;
    model_.ReplaceSelection(std::move(filter));
    FillList();
}

void CKdFiltersDialog::OnRemove()
{
    if (model_.GetSelected() == nullptr)
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kDeleteFilter), kMbYesNo | kMbIconQuestion) !=
        kIdYes)
        return;
    model_.RemoveSelection();
    FillList();
}

void CKdFiltersDialog::OnMove(bool down)
{
    if (down)
        model_.MoveDown();
    else
        model_.MoveUp();
    FillList();
}

void CKdFiltersDialog::OnOK()
{
    // When the model refuses, the dialog stays open with its list unchanged, and the user can add
    // a filter and confirm again.
    if (!model_.Confirm()) {
        ShowMessageBox(kd::Utf8ToCp1251("Необходимо, чтобы был определён по крайней мере один фильтр!"),
                       kMbIconExclamation);
        return;
    }
    EndDialog(wxID_OK);
}

XrcLayout CKdFiltersDialog::LayoutLookups()
{
    return {&LoadDialogsXrc, "dlg_165", "wxDialog", {kList, kUp, kDown, kAdd, kChange, kRemove}};
}
