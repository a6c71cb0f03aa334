#pragma once
// The modal dialogs open now, each one's event loop running inside that of
// the one opened before it: what a later start brings forward, and what the
// end of the session cancels.

class wxDialog;

class ModalDialogs {
public:
    // The one opened last, whose loop runs now; null without any.
    static wxDialog* Innermost();
    // Ends them all as cancelled, from the innermost outwards, each once the
    // one inside it has returned: only the loop that runs can be left, and an
    // outer dialog ended before would vanish with its loop still running.
    static void CancelAll();
};
