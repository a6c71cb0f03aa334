#pragma once
// The dialogs the grid's and the dossier pane's commands open around one
// programme: the time shift of its delivered listing, the removal of the
// programmes of its source, and its dossier. Each runs modally; the shell
// implements them. The checks before and the changes after a time shift or
// a removal are the grid commands' own.

#include <optional>

#include "views/logic/GridCommandHost.h"

class CKdReview;
class CKdTopic;

class ProgrammeEditing {
public:
    virtual ~ProgrammeEditing() = default;

    // The shift in minutes on OK.
    virtual std::optional<int> RunTimeShift(CKdTopic& topic) = 0;
    virtual std::optional<GridCommandHost::DubiousScope> RunDubiousRemoval(CKdTopic& topic) = 0;

    // True on OK: the film (made when the programme had none), the
    // programme and the reviews are stored, the rows of the film's
    // programmes refreshed and the document modified. `chosen` is the
    // review "Перейти" picked for the dossier pane, else null.
    virtual bool EditDossier(CKdTopic& topic, CKdReview*& chosen) = 0;
};
