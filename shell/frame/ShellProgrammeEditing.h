#pragma once
// The programme dialogs of the grid and the dossier pane as the running
// program opens them: on the main frame, with the application's kernel and
// the open database, the worker jobs paused while the dossier changes the
// model.

#include "views/logic/ProgrammeEditing.h"

class KadrumShell;

class ShellProgrammeEditing : public ProgrammeEditing {
public:
    explicit ShellProgrammeEditing(KadrumShell& shell) : shell_(shell) {}

    std::optional<int> RunTimeShift(CKdTopic& topic) override;
    std::optional<GridCommandHost::DubiousScope> RunDubiousRemoval(CKdTopic& topic) override;
    bool EditDossier(CKdTopic& topic, CKdReview*& chosen) override;

private:

    KadrumShell& shell_;
};
