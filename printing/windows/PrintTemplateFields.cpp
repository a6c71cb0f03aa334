/*
 * Ties the template list, modes, grouping and layouts of a host window to a PrintTemplateChoice.
 * Show creates that choice from the folder and the run, the handlers pass the selections to it,
 * and Apply writes the result back. Show must come before any event or Apply, since they
 * dereference choice_.
 */
#include "printing/windows/PrintTemplateFields.h"

#include <wx/stattext.h>
#include <wx/utils.h>

#include "printing/ExportParams.h"
#include "printing/PrintTexts.h"
#include "printing/windows/PrintDialogSupport.h"
#include "ui/WxText.h"

PrintTemplateFields::PrintTemplateFields(wxWindow& host, ExportParams& params, std::string folder)
    : host_(host), params_(params), folder_(std::move(folder))
{
    wxChoice& grouping = kGrouping.In(host_);
    // Filled once, in the order of kGroupings, so a line number serves as an index into that array
    // in Apply.
    for (const bool byTime : PrintTemplateChoice::kGroupings)
        grouping.Append(wxString::FromUTF8(byTime ? print_texts::kByTime : print_texts::kByChannels));
    kList.In(host_).Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) {
        wxBusyCursor busy;
        choice_->Select(kList.In(host_).GetSelection());
        ShowTemplate();
    });
    // Modes and layouts change nothing else on the page, so unlike a new template they need no
    // refresh.
    kModes.In(host_).Bind(wxEVT_CHOICE,
                          [this](wxCommandEvent&) { choice_->SelectMode(kModes.In(host_).GetSelection()); });
    kLayouts.In(host_).Bind(wxEVT_CHOICE,
                            [this](wxCommandEvent&) { choice_->SelectLayout(kLayouts.In(host_).GetSelection()); });
}

void PrintTemplateFields::Show()
{
    // Builds the choice anew on each call, so selections not yet applied to params_ are lost.
    choice_.emplace(folder_, params_);
    wxListBox& list = kList.In(host_);
    list.Clear();
    for (std::size_t i = 0; i < choice_->Size(); ++i)
        list.Append(ToWx(choice_->At(i).GetTitle()));
    if (choice_->GetSelection() >= 0)
        list.SetSelection(choice_->GetSelection());
    kGrouping.In(host_).SetSelection(PrintTemplateChoice::GroupingLine(params_.GroupByTime));
    ShowTemplate();
}

// Both choosers depend on the selected template, so they are refilled together; the layouts are
// disabled when there are none.
void PrintTemplateFields::ShowTemplate()
{
    print_dialogs::ShowModes(kModes.In(host_), choice_->GetModes(), choice_->GetModeSelection());
    wxChoice& layouts = kLayouts.In(host_);
    layouts.Clear();
    for (const std::string& name : choice_->GetLayoutNames())
        layouts.Append(ToWx(name));
    layouts.SetSelection(choice_->GetLayoutSelection());
    layouts.Enable(!choice_->GetLayoutNames().empty());
}

std::optional<PrintChoiceRefusal> PrintTemplateFields::Apply()
{
    const int grouping = kGrouping.In(host_).GetSelection();
    // With no line selected, -1 is caught before the array is read and the grouping is by
    // channels.
    const bool byTime = grouping >= 0 && PrintTemplateChoice::kGroupings[grouping];
    return choice_->Apply(params_, byTime);
}

std::vector<XrcLookup> PrintTemplateFields::Lookups() { return {kList, kModes, kGrouping, kLayouts}; }
