#pragma once
// The one modeless window of the running jobs until the full process
// manager is built: the list of jobs and the log of the chosen one.

#include <map>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "loading/WorkerJob.h"

class CKdMovie;
class wxListBox;
class wxTextCtrl;

class ProcessManagerWindow : public wxDialog {
public:
    explicit ProcessManagerWindow(wxWindow* parent);

    // Texts are Windows-1251.
    void AddProcess(const void* job, const std::string& caption, CKdMovie* film);
    void RemoveProcess(const void* job);
    void AddProcessLine(const void* job, const std::string& text);
    void AddProcessLineByKind(JobKind kind, const std::string& text);
    void RefreshProcesses(CKdMovie* film);

    std::size_t GetProcessCount() const { return processes_.size(); }
    const std::vector<std::string>* FindLog(const void* job) const;

private:
    struct Process {
        std::string caption;
        CKdMovie* film = nullptr;
        std::vector<std::string> log;
        bool running = true;
    };
    void Rebuild();
    void ShowLog();

    std::vector<const void*> order_;
    std::map<const void*, Process> processes_;
    wxListBox* list_ = nullptr;
    wxTextCtrl* log_ = nullptr;
};
