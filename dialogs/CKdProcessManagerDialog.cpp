/*
 * Shows the jobs recorded in log_ as a tree, with the log of the selected job beside it. The host
 * reports jobs and lines through the public methods; each goes to the log first, and the record
 * number it gives back tells which tree item or list to touch. The buttons send commands to the
 * host. Closing only hides the window, so reports keep arriving while it is out of sight.
 */
#include "dialogs/CKdProcessManagerDialog.h"

#include <wx/sizer.h>

#include "core/ShowMessageBox.h"
#include "dialogs/DialogArt.h"
#include "dialogs/DialogsXrc.h"
#include "platform/text/Cp1251.h"
#include "ui/DialogFit.h"
#include "ui/WxText.h"

namespace {

constexpr const char* kResource = "dlg_270";
// Jobs use pictures 2 and 3 of the list, plain and selected; the root uses 0 and 1.
constexpr int kJobPicture = 2;

} // namespace

// Ties a tree item to its log record by number, because sorting changes positions. The root
// carries no such data, which is how SelectedRecord knows that no job is selected. The tree owns
// and deletes these objects.
class CKdProcessManagerDialog::ItemData : public wxTreeItemData {
public:
    explicit ItemData(ProcessLog::RecordNumber number) : number(number) {}
    ProcessLog::RecordNumber number;
};

CKdProcessManagerDialog::CKdProcessManagerDialog(wxWindow* parent, ProcessManagerHost& host)
    : CKdDialog(parent, &LoadDialogsXrc, kResource, "usage_process_manager.htm"), host_(host)
{
    images_ = DialogArt::MakeList({11202, 11203, 11204, 11205});
    wxTreeCtrl& tree = Control(kTree);
    // SetImageList does not take ownership, so images_ keeps the list.
    tree.SetImageList(images_.get());
    root_ = tree.AddRoot(wxString::FromUTF8("Список активных процессов"), 0, 1);
    // Done before the selection handler is bound; the first display comes from the explicit
    // ShowSelectedLog call at the end.
    tree.SelectItem(root_);

    // Switches off the toolkit's own Escape handling, so that a plain Escape goes through OnOK and
    // its tidying up.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
            OnOK();
        else
            event.Skip();
    });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // The window lives as long as the frame; only the frame destroys it.
        if (!event.CanVeto()) {
            event.Skip();
            return;
        }
        event.Veto();
        OnOK();
    });
    tree.Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent&) { ShowSelectedLog(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { host_.UpdatePrograms(); UpdateSwitches(); }, kUpdatePrograms.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { host_.UpdateModules(); UpdateSwitches(); }, kUpdateModules.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { host_.StartProcessesInWindow(); UpdateSwitches(); },
         kStartAll.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStopAll(); }, kStopAll.GetId());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAbort(); }, kAbort.GetId());
    ShowSelectedLog();
    // The layout's size: loading fits the window to its children, and a list
    // box squeezed below its scroll bar is more than the toolkit can draw.
    FitDialog(*this);
}

CKdProcessManagerDialog::~CKdProcessManagerDialog() = default;

// Returns an invalid item when the record has none in the tree; callers must test IsOk.
wxTreeItemId CKdProcessManagerDialog::FindItem(ProcessLog::RecordNumber number) const
{
    const wxTreeCtrl& tree = Control(kTree);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree.GetFirstChild(root_, cookie); child.IsOk(); child = tree.GetNextChild(root_, cookie)) {
        const auto* data = dynamic_cast<const ItemData*>(tree.GetItemData(child));
        if (data != nullptr && data->number == number)
            return child;
    }
    return {};
}

std::optional<ProcessLog::RecordNumber> CKdProcessManagerDialog::SelectedRecord() const
{
    const wxTreeCtrl& tree = Control(kTree);
    const wxTreeItemId selected = tree.GetSelection();
    if (!selected.IsOk())
        return std::nullopt;
    const auto* data = dynamic_cast<const ItemData*>(tree.GetItemData(selected));
    if (data == nullptr)
        return std::nullopt;
    return data->number;
}

void CKdProcessManagerDialog::SelectRecord(ProcessLog::RecordNumber number)
{
    const wxTreeItemId item = FindItem(number);
    if (item.IsOk())
        Control(kTree).SelectItem(item);
}

void CKdProcessManagerDialog::AddProcess(JobId job, JobKind kind, const std::string& caption, CKdMovie* film)
{
    // Without a number no item is added, and only the switches are refreshed.
    const std::optional<ProcessLog::RecordNumber> number = log_.AddProcess(job, kind, caption, film);
    if (number) {
        wxTreeCtrl& tree = Control(kTree);
        tree.AppendItem(root_, ToWx(caption), kJobPicture, kJobPicture + 1, new ItemData(*number));
        tree.SortChildren(root_);
        tree.Expand(root_);
    }
    UpdateSwitches();
}

void CKdProcessManagerDialog::RemoveItem(ProcessLog::RecordNumber number)
{
    const wxTreeItemId item = FindItem(number);
    if (!item.IsOk())
        return;
    wxTreeCtrl& tree = Control(kTree);
    // The selection moves to the root before its item is deleted, so it never rests on a deleted
    // item.
    if (tree.GetSelection() == item)
        tree.SelectItem(root_);
    tree.Delete(item);
    ShowSelectedLog();
}

void CKdProcessManagerDialog::RemoveProcess(JobId job, bool keepListed)
{
    ProcessLog::RecordNumber number = 0;
    // The log is asked to keep the finished job when the caller wants that or the window is
    // visible. A deleted record loses its item; a finished one keeps it, and its log is redrawn if
    // selected, which also updates the abort button.
    switch (log_.RemoveProcess(job, keepListed || IsShown(), &number)) {
    case ProcessLog::Removal::Deleted:
        RemoveItem(number);
        break;
    case ProcessLog::Removal::Finished:
        if (SelectedRecord() == number)
            ShowSelectedLog();
        break;
    case ProcessLog::Removal::None:
        break;
    }
    UpdateSwitches();
}

void CKdProcessManagerDialog::AddProcessLine(JobId job, const std::string& text)
{
    const std::optional<ProcessLog::RecordNumber> number = log_.AddProcessLine(job, text);
    // The number is tested first because two empty optionals compare equal: with no record and no
    // selection the line would otherwise be appended.
    if (number && SelectedRecord() == number)
        Control(kLines).Append(ToWx(text));
    UpdateSwitches();
}

void CKdProcessManagerDialog::AddProcessLineByKind(JobKind kind, const std::string& text)
{
    const std::optional<ProcessLog::RecordNumber> number = log_.AddProcessLineByKind(kind, text);
    if (number && SelectedRecord() == number)
        Control(kLines).Append(ToWx(text));
    UpdateSwitches();
}

void CKdProcessManagerDialog::RefreshProcesses(const CKdMovie* film)
{
    const std::optional<ProcessLog::RecordNumber> number = SelectedRecord();
    const ProcessLog::Record* record = number ? log_.Find(*number) : nullptr;
    // A null film is ruled out first, so that a job without a film does not match a null argument.
    if (record != nullptr && record->film != nullptr && record->film == film)
        ShowSelectedLog();
    UpdateSwitches();
}

void CKdProcessManagerDialog::ShowSelectedLog()
{
    wxListBox& lines = Control(kLines);
    lines.Clear();
    const std::optional<ProcessLog::RecordNumber> number = SelectedRecord();
    const ProcessLog::Record* record = number ? log_.Find(*number) : nullptr;
    if (record == nullptr) {
        lines.Append(wxString::FromUTF8("Выберите процесс из списка"));
        Control(kAbort).Disable();
        UpdateSwitches();
        return;
    }
    host_.SetBusy(true);
    wxArrayString texts;
    for (const std::string& line : log_.LinesOf(*record))
        texts.Add(ToWx(line));
    // The lines are gathered and appended in one call, sparing the list box an update for each.
    lines.Append(texts);
    host_.SetBusy(false);
    Control(kAbort).Enable(log_.CanAbort(record->number));
    UpdateSwitches();
}

void CKdProcessManagerDialog::UpdateSwitches()
{
    const bool stopped = host_.AreProcessesStopped();
    Control(kStartAll).Enable(stopped);
    Control(kStopAll).Enable(!stopped);
}

void CKdProcessManagerDialog::ShowWindow()
{
    Show();
    Raise();
    UpdateSwitches();
}

void CKdProcessManagerDialog::OnAbort()
{
    const std::optional<ProcessLog::RecordNumber> number = SelectedRecord();
    // Checked again here, since the job may have ended after the button was last enabled.
    if (!number || !log_.CanAbort(*number))
        return;
    if (ShowMessageBox(kd::Utf8ToCp1251("Процесс будет прерван. Продолжать?"), kMbYesNo | kMbIconQuestion) != kIdYes)
        return;
    host_.SetBusy(true);
    // The record goes first: the job's end may be told while it stops.
    const std::optional<JobId> job = log_.Abort(*number);
    RemoveItem(*number);
    // The host is called only if the log still gives a job for the record.
    if (job)
        host_.AbortProcess(*job);
    host_.SetBusy(false);
    UpdateSwitches();
}

void CKdProcessManagerDialog::OnStopAll()
{
    if (!host_.ConfirmStopProcesses()) {
        UpdateSwitches();
        return;
    }
    // The log is emptied of running work before the tree is cleared, and the root is selected
    // first so that no deleted item stays selected.
    log_.StopAll();
    wxTreeCtrl& tree = Control(kTree);
    tree.SelectItem(root_);
    tree.DeleteChildren(root_);
    ShowSelectedLog();
}

void CKdProcessManagerDialog::OnOK()
{
    // Finished jobs leave the tree on closing, running ones stay: of three records with one
    // running, two items go. The loop walks a copy, independent of log_ while RemoveItem redraws.
    for (const ProcessLog::Record& record : std::vector<ProcessLog::Record>(log_.GetRecords()))
        if (!record.running)
            RemoveItem(record.number);
    log_.Close();
    Hide();
}

XrcLayout CKdProcessManagerDialog::LayoutLookups()
{
    return {&LoadDialogsXrc,
            kResource,
            "wxDialog",
            {kTree, kLines, kUpdatePrograms, kUpdateModules, kStartAll, kStopAll, kAbort}};
}
