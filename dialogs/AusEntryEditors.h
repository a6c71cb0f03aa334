#pragma once
// The editors the auto-selection dialogs open on one entry of their lists: the
// director editor and the film editor. Each returns true on OK, with the entry
// changed, and false with the entry as it was. Tests give their own.

#include <functional>
#include <optional>
#include <string>

class CKdAusDirector;
class CKdAusMovie;
class wxWindow;

struct AusEntryEditors {
    std::function<bool(CKdAusDirector& director, wxWindow* parent)> director;
    std::function<bool(CKdAusMovie& movie, wxWindow* parent)> movie;

    // A director line ("Surname, Name") or a film line ("Title [Surname,
    // Name; ...]") edited on a temporary entry set from it, or on a new entry
    // without one: the line of the edited entry, none on cancel.
    std::optional<std::string> EditDirectorLine(const std::optional<std::string>& line, wxWindow* parent) const;
    std::optional<std::string> EditMovieLine(const std::optional<std::string>& line, wxWindow* parent) const;

    // The program's own editors.
    static AusEntryEditors Program();
};
