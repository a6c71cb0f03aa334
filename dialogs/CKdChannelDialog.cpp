/*
 * Edits one channel's settings in a modal dialog: the texts and offsets shown come from model_,
 * and every accepted edit goes back into it. Selecting a source first commits the offset typed for
 * the previous one, then selects the new source in the model and renders its description through
 * the style sheet. Offsets are committed just after their edit loses the focus, and once more by
 * OnOK, which is the step that fills conditions_ for the caller. An offset that cannot be read
 * blocks both the change of source and the closing with OK.
 */
#include "dialogs/CKdChannelDialog.h"

#include <charconv>
#include <initializer_list>
#include <utility>

#include <wx/sizer.h>

#include "core/CKdExpert.h"
#include "core/CKdKernel.h"
#include "core/DesignFiles.h"
#include "core/ShowMessageBox.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kStyleSheet = "dlg_channels_experts.xsl";

// A whole number with blanks around it and an optional sign.
std::optional<std::int32_t> WholeNumber(std::string text)
{
    kd::Trim(text);
    // std::from_chars takes a leading minus but no plus, so the plus is dropped first: " +90 " is
    // trimmed to "+90" and read as 90.
    if (!text.empty() && text.front() == '+')
        text.erase(0, 1);
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "15a" stops at the "a" and is refused, as is "1.5". A number
    // too large for 32 bits comes back as an error, and an empty text is refused too.
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

} // namespace

// Members are initialized in the order of their declaration, so folders_ already holds the moved
// folders when styleSheet_ is looked up with it. The parameter itself is empty of use by then. A
// style sheet that is not found leaves styleSheet_ empty.
CKdChannelDialog::CKdChannelDialog(const CKdKernel& kernel, std::uint16_t channel, std::vector<CKdCondition> conditions,
                                   std::string kernelTitle, std::string alias, std::int32_t defaultMinutes,
                                   HtmlFolders folders, wxWindow* parent)
    : CKdDialog(parent, &LoadDialogsXrc, "dlg_137", dialog_texts::kChannelsHelp), kernel_(kernel),
      folders_(std::move(folders)),
      model_(kernel, channel, std::move(conditions), std::move(kernelTitle), std::move(alias), defaultMinutes),
      description_(std::make_unique<WebViewPane>(*this, kDescription)),
      styleSheet_(FindDesignFile(kStyleSheet, folders_).value_or(std::string()))
{
    Control(kKernelTitle).ChangeValue(ToWx(model_.GetKernelTitle()));
    Control(kAlias).ChangeValue(ToWx(model_.GetAlias()));
    Control(kDefaultMinutes).ChangeValue(wxString::Format("%ld", static_cast<long>(model_.GetDefaultMinutes())));

    wxListBox& sources = Control(kSources);
    // The rows are added in the order of the model's sources, so a row number is also a source
    // index. ShowSelected and RefreshLines depend on this.
    for (std::size_t i = 0; i < model_.GetSources().size(); ++i)
        sources.Append(ToWx(model_.LineText(i)));
    sources.Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelected(); });
    Control(kBlocked).Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        model_.SetBlocked(event.IsChecked());
        ShowSourceValues();
        RefreshLines();
    });
    // The values are taken once the focus has gone, so that a refusal's
    // message does not open in the middle of the focus change.
    Control(kSourceMinutes).Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        CallAfter([this] { CommitSourceMinutes(); });
        event.Skip();
    });
    Control(kDefaultMinutes).Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        CallAfter([this] { CommitDefaultMinutes(); });
        event.Skip();
    });

    // Without a source the list, its edits and the description give way to the kNoSource text.
    // CommitSourceMinutes checks the visibility set here.
    const bool anySource = !model_.GetSources().empty();
    Control(kNoSource).Show(!anySource);
    const std::initializer_list<wxWindow*> sourceControls {&sources, &Control(kBlocked), &Control(kSourceLabel),
                                                           &Control(kSourceMinutes), &description_->GetPlace()};
    for (wxWindow* window : sourceControls)
        window->Show(anySource);
    if (anySource) {
        // Selecting a row from code sends no wxEVT_LISTBOX, so the first source has to be shown by
        // a direct call.
        sources.SetSelection(0);
        ShowSelected();
    }
    GetSizer()->SetSizeHints(this);
    Control(kAlias).SetFocus();
    CentreOnParent();
}

std::optional<std::int32_t> CKdChannelDialog::ReadMinutes(wxTextCtrl& edit)
{
    const wxString text = edit.GetValue();
    if (const std::optional<std::int32_t> value = WholeNumber(FromWx(text))) {
        // A valid number forgets the last refusal, so the same bad text typed again later is
        // reported again.
        refused_.clear();
        return value;
    }
    if (text == refused_)
        return std::nullopt;
    // Remembered before the message opens, since the message and the focus changes after it can
    // lead to another commit of the same text.
    refused_ = text;
    ShowMessageBox(kd::Utf8ToCp1251(dialog_texts::kNotAWholeNumber), kMbIconExclamation);
    edit.SetFocus();
    edit.SelectAll();
    return std::nullopt;
}

bool CKdChannelDialog::CommitSourceMinutes()
{
    // With no current source or a hidden edit there is nothing to take. That counts as success, so
    // OnOK can still close the dialog.
    if (model_.GetCurrent() == nullptr || !Control(kSourceMinutes).IsShown())
        return true;
    const std::optional<std::int32_t> minutes = ReadMinutes(Control(kSourceMinutes));
    if (!minutes)
        return false;
    model_.SetSourceMinutes(*minutes);
    RefreshLines();
    return true;
}

bool CKdChannelDialog::CommitDefaultMinutes()
{
    const std::optional<std::int32_t> minutes = ReadMinutes(Control(kDefaultMinutes));
    if (!minutes)
        return false;
    // An unchanged default is not written again. After a change the source's edit is refreshed as
    // well, because it displays the default while there is no current condition.
    if (*minutes != model_.GetDefaultMinutes()) {
        model_.SetDefaultMinutes(*minutes);
        RefreshLines();
        ShowSourceValues();
    }
    return true;
}

void CKdChannelDialog::ShowSelected()
{
    const int selection = Control(kSources).GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // The offset typed for the source selected so far is its own.
    const std::optional<std::size_t> previous = model_.GetSelected();
    // This must come before Select, since the commit writes to the source the model has selected
    // at that moment. If the text is refused, the list goes back to the previous row and the model
    // stays on it.
    if (previous && !CommitSourceMinutes()) {
        Control(kSources).SetSelection(static_cast<int>(*previous));
        return;
    }
    wxBusyCursor busy;
    model_.Select(static_cast<std::size_t>(selection));
    RefreshLines();
    const CKdExpert& expert = *model_.GetSources()[static_cast<std::size_t>(selection)];
    TransformXml(*description_, expert.GetDescriptionXml(kernel_, true), styleSheet_, folders_);
    ShowSourceValues();
}

void CKdChannelDialog::RefreshLines()
{
    wxListBox& sources = Control(kSources);
    for (std::size_t i = 0; i < model_.GetSources().size(); ++i) {
        const wxString line = ToWx(model_.LineText(i));
        if (sources.GetString(static_cast<unsigned>(i)) != line)
            sources.SetString(static_cast<unsigned>(i), line);
    }
}

void CKdChannelDialog::ShowSourceValues()
{
    // No current condition is shown as not blocked, with the channel's default offset. A blocked
    // source keeps its offset on display, but the edit and its label are disabled.
    const CKdCondition* current = model_.GetCurrent();
    const bool blocked = current != nullptr && current->GetBlocked() != 0;
    Control(kBlocked).SetValue(blocked);
    Control(kSourceMinutes)
        .ChangeValue(wxString::Format("%ld", static_cast<long>(current != nullptr ? current->GetMinutes()
                                                                                  : model_.GetDefaultMinutes())));
    Control(kSourceMinutes).Enable(!blocked);
    Control(kSourceLabel).Enable(!blocked);
}

void CKdChannelDialog::OnOK()
{
    // A text refused when its edit lost the focus is refused again.
    refused_.clear();
    // Either refusal keeps the dialog open. The alias and the conditions are taken only after both
    // offsets have passed.
    if (!CommitDefaultMinutes() || !CommitSourceMinutes())
        return;
    model_.SetAlias(FromWx(Control(kAlias).GetValue()));
    conditions_ = model_.TakeConditions();
    EndDialog(wxID_OK);
}

XrcLayout CKdChannelDialog::LayoutLookups()
{
    return {&LoadDialogsXrc,
            "dlg_137",
            "wxDialog",
            {kKernelTitle, kAlias, kDefaultMinutes, kSources, kBlocked, kSourceLabel, kSourceMinutes, kNoSource}};
}
