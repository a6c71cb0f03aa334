#pragma once
// The programme dialogs of the grid and the dossier pane as the running
// program opens them: on the main frame, with the application's kernel and
// the open database, the worker jobs paused while they may change the model.

#include "views/logic/ProgrammeEditing.h"

class KadrumShell;

class ShellProgrammeEditing : public ProgrammeEditing {
public:
    explicit ShellProgrammeEditing(KadrumShell& shell) : shell_(shell) {}

    void ShiftBroadcastTimes(CKdTopic& topic) override;
    void DeleteDubious(CKdTopic& topic) override;
    bool EditDossier(CKdTopic& topic, CKdReview*& chosen) override;

private:
    // False, after the message, while the start-time check is not done.
    bool IsCheckDone(const char* refusalUtf8) const;

    KadrumShell& shell_;
};
