/*
 * Adapts CKdProcessControl to the ProcessCommands interface, so that commands can start, pause and
 * stop jobs without depending on the control's class. Each call is forwarded unchanged and no
 * state is kept here.
 */
#pragma once
// The commands' view of the program's process control.

#include "loading/ProcessCommands.h"
#include "shell/CKdProcessControl.h"

class ProcessControlCommands : public ProcessCommands {
public:
    explicit ProcessControlCommands(CKdProcessControl& control) : control_(control) {}

    void PauseProcesses(bool keepUpdate) override { control_.PauseProcesses(keepUpdate); }
    void ResumeProcesses(bool keepUpdate) override { control_.ResumeProcesses(keepUpdate); }
    void StartAllProcesses() override { control_.StartAllProcesses(); }
    void StopAllProcesses() override { control_.StopAllProcesses(); }
    void StartProcessesInWindow() override { control_.StartProcessesInWindow(); }
    void UpdateModules() override { control_.UpdateModules(); }
    void UpdatePrograms() override { control_.UpdatePrograms(); }

private:
    // Borrowed, not owned: the control must outlive this object.
    CKdProcessControl& control_;
};
