#pragma once
// The worker-process control as the commands use it (CKdProcessControl,
// through ProcessControlCommands).

class ProcessCommands {
public:
    virtual ~ProcessCommands() = default;

    // Around every change of the database, the kernel or the settings; each
    // pause is matched by one resume.
    virtual void PauseProcesses(bool keepUpdate) = 0;
    virtual void ResumeProcesses(bool keepUpdate) = 0;
    virtual void StartAllProcesses() = 0;
    virtual void StopAllProcesses() = 0;
    // Starts them all only inside the download window.
    virtual void StartProcessesInWindow() = 0;
    virtual void UpdateModules() = 0;
    virtual void UpdatePrograms() = 0;
};
