#pragma once
// What the main frame asks of the running program: the commands it does not
// handle itself, the work of its timers, the job messages it does not show
// itself, and the document's part in closing the window. Every call comes on
// the user-interface thread.

#include <string>

#include "platform/jobs/JobMessage.h"

class AlertWindowHost;
class ProcessManagerHost;

struct CommandState;

class FrameHost {
public:
    virtual ~FrameHost() = default;

    // The views, the document and the application, in that order.
    virtual bool HandlesCommand(int id) const = 0;
    virtual void ExecuteCommand(int id) = 0;
    virtual CommandState GetCommandState(int id) const = 0;

    // Timer 6661, 6662 and 6664.
    virtual void OnSchedulerTick() = 0;
    virtual void OnPeriodicCheck() = 0;
    virtual void OnRefreshNowRows() = 0;

    // Every job message but the status texts.
    virtual void OnJobMessage(kd::JobMessage& message) = 0;

    virtual bool AreProcessesStopped() const = 0;
    // A file dropped on the window (Windows-1251).
    virtual void OpenDroppedFile(const std::string& path) = 0;

    // Closing: whether the database should be saved without asking, the save
    // itself, and the question for a database still modified (false keeps
    // the window open).
    virtual bool IsDocumentModified() const = 0;
    virtual bool IsAutoSaveOnCloseDue() const = 0;
    virtual bool SaveDocument() = 0;
    virtual bool CanCloseDocument() = 0;
    // The new-channels window closed: the tree and the grid take the changed
    // subscription and the document is modified.
    virtual void OnSubscriptionChanged() = 0;
    // The frame is going away: the program drops what points at it.
    virtual void OnFrameDestroyed() = 0;

    // What the process manager and the alert windows ask of the program;
    // both outlive the frame.
    virtual ProcessManagerHost& GetProcessManagerHost() = 0;
    virtual AlertWindowHost& GetAlertWindowHost() = 0;
};
