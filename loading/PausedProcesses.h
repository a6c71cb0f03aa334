#pragma once
// The worker processes paused for one scope, resumed on every way out.

#include "loading/ProcessCommands.h"

class PausedProcesses {
public:
    explicit PausedProcesses(ProcessCommands& processes) : processes_(processes) { processes_.PauseProcesses(false); }
    ~PausedProcesses() { processes_.ResumeProcesses(false); }
    PausedProcesses(const PausedProcesses&) = delete;
    PausedProcesses& operator=(const PausedProcesses&) = delete;

private:
    ProcessCommands& processes_;
};
