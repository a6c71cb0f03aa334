/*
 * Keeps the filter list in memory, the host's list box and buttons, and the description pane in
 * step. A user action changes list_ first and the controls are then refreshed from it, so list_
 * decides what is selected. Show fills everything and has to come first. Adding, changing and
 * removing are not handed the settings; Apply and SaveAndDropFilter are.
 */
#include "printing/windows/FilterListFields.h"

#include <wx/utils.h>

#include "core/CKdBase.h"
#include "core/DesignFiles.h"
#include "core/RecordText.h"
#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "platform/text/Cp1251.h"
#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"
#include "ui/WxText.h"

// The controls must already exist in the host. The handlers capture this, so the object has to
// stay in place for as long as the host can send events.
FilterListFields::FilterListFields(wxWindow& host, ExportParams& params, kd::SettingsStore& settings,
                                   HtmlFolders folders, FilterEditor editor)
    : host_(host), params_(params), settings_(settings), folders_(std::move(folders)), editor_(std::move(editor)),
      pane_(host, kDescription)
{
    kList.In(host_).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        list_.Select(kList.In(host_).GetSelection());
        ShowSelection();
    });
    kAdd.In(host_).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    kChange.In(host_).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChange(); });
    kRemove.In(host_).Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
}

void FilterListFields::Show()
{
    // Has to precede Load, or an empty section would be shown as an empty list.
    ExportFilterList::AddDefaultsWhenEmpty(settings_);
    list_.Load(settings_, params_.FilterIndex);
    FillList();
}

void FilterListFields::FillList()
{
    wxListBox& lines = kList.In(host_);
    lines.Clear();
    for (std::size_t i = 0; i < list_.Size(); ++i)
        lines.Append(ToWx(list_.At(i).GetTitle()));
    if (list_.GetSelection() >= 0)
        lines.SetSelection(list_.GetSelection());
    // In wx, SetSelection sends no event, so the listbox handler does not run and the description
    // and buttons are refreshed here.
    ShowSelection();
}

void FilterListFields::ShowSelection()
{
    const int line = list_.GetSelection();
    kChange.In(host_).Enable(list_.CanEditSelection());
    kRemove.In(host_).Enable(list_.CanEditSelection());
    // Without a selection the pane gets the empty page, or a blank document if that file is not
    // found, so no old description stays behind.
    if (line < 0) {
        if (const auto empty = FindDesignFile("dlg_filters_empty.htm", folders_))
            WriteHtmlDocument(pane_, *empty, folders_);
        else
            pane_.WriteDocument({});
        return;
    }
    const std::string description =
        list_.At(static_cast<std::size_t>(line)).Describe(params_.Kernel, params_.Base, true);
    // The wrapper gives the XML one root element, however many elements the description has.
    const std::string body = "<Data>\n" + IndentXml(description, 2) + "\n</Data>";
    if (const auto sheet = FindDesignFile("dlg_pairs.xsl", folders_))
        TransformXml(pane_, body, *sheet, folders_);
}

void FilterListFields::OnAdd()
{
    // The editor fills a local filter; cancelling drops it and leaves the list untouched.
    CKdFilter filter;
    if (!editor_ || !editor_(filter, &host_))
        return;
    list_.Insert(std::move(filter));
    FillList();
}

void FilterListFields::OnChange()
{
    // A line of -1 would become a huge index in the cast below, so this check has to stop it.
    if (!list_.CanEditSelection() || !editor_)
        return;
    CKdFilter filter = list_.At(static_cast<std::size_t>(list_.GetSelection()));
    if (!editor_(filter, &host_))
        return;
    list_.ReplaceSelection(std::move(filter));
    FillList();
}

void FilterListFields::OnRemove()
{
    if (!list_.CanEditSelection())
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kDeleteFilter), kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    list_.RemoveSelection();
    FillList();
}

std::optional<PrintChoiceRefusal> FilterListFields::Apply(bool checkProgrammes)
{
    // Lasts until the function returns, so it covers the whole of list_.Apply.
    wxBusyCursor busy;
    return list_.Apply(params_, settings_, checkProgrammes);
}

void FilterListFields::SaveAndDropFilter()
{
    list_.Save(settings_);
    params_.Filter.reset();
}

std::vector<XrcLookup> FilterListFields::Lookups() { return {kList, kAdd, kChange, kRemove}; }
