#pragma once
// The dialogs the grid's and the dossier pane's commands open around one
// programme: the time shift of its delivered listing, the removal of the
// programmes of its source, and its dossier. Each runs modally and carries
// out what was confirmed, the worker jobs paused; the shell implements it.

class CKdReview;
class CKdTopic;

class ProgrammeEditing {
public:
    virtual ~ProgrammeEditing() = default;

    // Both refuse with a message while the start-time check has not yet
    // covered every programme. On OK the database has changed and the
    // views have been refilled.
    virtual void ShiftBroadcastTimes(CKdTopic& topic) = 0;
    virtual void DeleteDubious(CKdTopic& topic) = 0;

    // True on OK: the film (made when the programme had none), the
    // programme and the reviews are stored, the rows of the film's
    // programmes refreshed and the document modified. `chosen` is the
    // review "Перейти" picked for the dossier pane, else null.
    virtual bool EditDossier(CKdTopic& topic, CKdReview*& chosen) = 0;
};
