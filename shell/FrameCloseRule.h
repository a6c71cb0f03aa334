#pragma once
// What closing the main window does: with HideOnExit on, anything but the
// Exit command only hides it in the tray; without a tray there is nowhere to
// hide it, so closing it ends the program as Exit does. Otherwise a modified
// database due for saving on exit is saved without asking first (a failed
// save keeps the window open), and the ordinary close follows, which asks
// about a database still modified.

enum class CloseAction { Hide, Close, SaveThenClose };

// autoSaveDue: the application's auto-save on exit answers yes; it matters
// only for a modified database.
CloseAction DecideClose(bool exitChosen, bool hideOnExit, bool trayAvailable, bool modified, bool autoSaveDue);
