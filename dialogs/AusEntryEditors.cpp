/*
 * Opens the modal editors for director and film entries and lets a list line go in and come back
 * as text. Program fills the two callbacks with the real dialogs; the line functions load a local
 * entry, pass it to a callback and read the line back, so a cancel leaves the caller's line
 * unchanged.
 */
#include "dialogs/AusEntryEditors.h"

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "dialogs/CKdAusDirectorDialog.h"
#include "dialogs/CKdAusMovieDialog.h"

AusEntryEditors AusEntryEditors::Program()
{
    return {[](CKdAusDirector& director, wxWindow* parent) {
                CKdAusDirectorDialog dialog(director, parent);
                return dialog.ShowModal() == wxID_OK;
            },
            [](CKdAusMovie& movie, wxWindow* parent) {
                CKdAusMovieDialog dialog(movie, parent);
                return dialog.ShowModal() == wxID_OK;
            }};
}

std::optional<std::string> AusEntryEditors::EditDirectorLine(const std::optional<std::string>& line,
                                                             wxWindow* parent) const
{
    CKdAusDirector entry;
    if (line)
        entry.SetName(*line);
    // Calling an empty std::function throws, so a missing editor is tested first and counts as a
    // cancel.
    if (!director || !director(entry, parent))
        return std::nullopt;
    return entry.GetName(false);
}

std::optional<std::string> AusEntryEditors::EditMovieLine(const std::optional<std::string>& line,
                                                          wxWindow* parent) const
{
    CKdAusMovie entry;
    if (line)
        entry.SetText(*line);
    if (!movie || !movie(entry, parent))
        return std::nullopt;
    return entry.GetText(true);
}
