/*
 * Keeps a record for each job it was told of, running or ended, and shows the records as list rows
 * beside the log of the chosen row. order_ gives the row order and processes_ the data, both keyed
 * by the job's address, so row i of the list is order_[i]. Adding or ending a job goes through
 * Rebuild, while a new log line needs just ShowLog.
 */
#include "shell/frame/ProcessManagerWindow.h"

#include <algorithm>

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/text/Cp1251.h"
#include "shell/windows/WxText.h"

ProcessManagerWindow::ProcessManagerWindow(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("Менеджер процессов"), wxDefaultPosition, wxSize(600, 400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    list_ = new wxListBox(this, wxID_ANY);
    log_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(list_, 1, wxEXPAND | wxALL, 6);
    sizer->Add(log_, 2, wxEXPAND | wxALL, 6);
    SetSizer(sizer);
    list_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowLog(); });
    // The event is not skipped, so closing hides the window and the records and logs stay for the
    // next showing.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
}

void ProcessManagerWindow::AddProcess(const void* job, const std::string& caption, CKdMovie* film)
{
    // A job that ended may leave its address to a new one.
    const auto found = processes_.find(job);
    if (found != processes_.end()) {
        // A second report of a running job changes nothing and keeps its log.
        if (found->second.running)
            return;
        // Without this the address would stand in order_ twice, and two rows would show the same
        // record. The new job gets the last row and an empty log.
        std::erase(order_, job);
    }
    order_.push_back(job);
    processes_[job] = Process {caption, film, {}, true};
    Rebuild();
}

void ProcessManagerWindow::RemoveProcess(const void* job)
{
    const auto found = processes_.find(job);
    if (found == processes_.end())
        return;
    // The closing line goes to jobs without a film; a film's job ends with its log unchanged.
    if (found->second.film == nullptr)
        found->second.log.push_back(kd::Utf8ToCp1251("Процесс завершён."));
    found->second.running = false;
    Rebuild();
}

void ProcessManagerWindow::AddProcessLine(const void* job, const std::string& text)
{
    const auto found = processes_.find(job);
    if (found == processes_.end())
        return;
    found->second.log.push_back(text);
    ShowLog();
}

void ProcessManagerWindow::AddProcessLineByKind(JobKind kind, const std::string& text)
{
    for (const void* job : order_) {
        Process& process = processes_[job];
        // running is tested first because the address of an ended job may no longer point to a
        // live object. The first running job of the kind, in row order, takes the line.
        if (process.running && static_cast<const WorkerJob*>(job)->Kind() == kind) {
            process.log.push_back(text);
            ShowLog();
            return;
        }
    }
}

void ProcessManagerWindow::RefreshProcesses(CKdMovie*) { ShowLog(); }

const std::vector<std::string>* ProcessManagerWindow::FindLog(const void* job) const
{
    const auto found = processes_.find(job);
    // Records are never erased and map entries do not move, so the pointer stays good while other
    // jobs come and go.
    return found == processes_.end() ? nullptr : &found->second.log;
}

void ProcessManagerWindow::Rebuild()
{
    const int selection = list_->GetSelection();
    list_->Clear();
    for (const void* job : order_) {
        const Process& process = processes_[job];
        list_->Append(ToWx(process.caption) + (process.running ? wxString() : wxString::FromUTF8(" (завершён)")));
    }
    // The choice is kept as a row number. SetSelection sends no event, so the log is refreshed by
    // hand below.
    if (selection >= 0 && static_cast<unsigned>(selection) < list_->GetCount())
        list_->SetSelection(selection);
    ShowLog();
}

void ProcessManagerWindow::ShowLog()
{
    const int selection = list_->GetSelection();
    if (selection < 0 || static_cast<std::size_t>(selection) >= order_.size()) {
        log_->Clear();
        return;
    }
    wxString text;
    for (const std::string& line : processes_[order_[selection]].log)
        text << ToWx(line) << "\n";
    log_->SetValue(text);
}
