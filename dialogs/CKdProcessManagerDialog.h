#pragma once
// Window 270, "Менеджер процессов": the worker jobs that run or ran while
// the window was shown, and the log of the one chosen; buttons to update the
// programmes or the modules, to start or stop all processes and to abort the
// chosen job. The frame makes it hidden with itself and hands it every job
// event; "Закрыть", Esc and the close box only hide it, and drop the jobs
// that ended meanwhile.
//
// The window's records name their jobs by id (ProcessLog), so an ended job
// is never reached: aborting asks the program to stop the job of that id.

#include <memory>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/treectrl.h>

#include "dialogs/ProcessManagerHost.h"
#include "dialogs/logic/ProcessLog.h"
#include "ui/CKdDialog.h"
#include "ui/XrcLayout.h"

class wxImageList;

class CKdProcessManagerDialog : public CKdDialog {
public:
    static inline const XrcControl<wxTreeCtrl> kTree {"ID_1342"};
    static inline const XrcControl<wxListBox> kLines {"ID_1340"};
    static inline const XrcControl<wxButton> kUpdatePrograms {"ID_1347"};
    static inline const XrcControl<wxButton> kUpdateModules {"ID_1348"};
    static inline const XrcControl<wxButton> kStartAll {"ID_1341"};
    static inline const XrcControl<wxButton> kStopAll {"ID_1349"};
    static inline const XrcControl<wxButton> kAbort {"ID_1350"};

    // Hidden until Show.
    CKdProcessManagerDialog(wxWindow* parent, ProcessManagerHost& host);
    ~CKdProcessManagerDialog() override;

    // The frame's job events; texts are Windows-1251.
    void AddProcess(JobId job, JobKind kind, const std::string& caption, CKdMovie* film);
    // With keepListed the ended job stays listed even while the window is
    // hidden, until "Закрыть".
    void RemoveProcess(JobId job, bool keepListed = false);
    void AddProcessLine(JobId job, const std::string& text);
    void AddProcessLineByKind(JobKind kind, const std::string& text);
    // The film's search log changed.
    void RefreshProcesses(const CKdMovie* film);
    // Shows the window where it was last.
    void ShowWindow();

    const ProcessLog& GetLog() const { return log_; }
    // Selects the item of a record (for a user's click).
    void SelectRecord(ProcessLog::RecordNumber number);

    static XrcLayout LayoutLookups();

private:
    class ItemData;
    wxTreeItemId FindItem(ProcessLog::RecordNumber number) const;
    std::optional<ProcessLog::RecordNumber> SelectedRecord() const;
    void RemoveItem(ProcessLog::RecordNumber number);
    void ShowSelectedLog();
    void UpdateSwitches();
    void OnAbort();
    void OnStopAll();
    void OnOK() override;

    ProcessManagerHost& host_;
    ProcessLog log_;
    std::unique_ptr<wxImageList> images_;
    wxTreeItemId root_;
};
