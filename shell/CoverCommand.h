#pragma once
// The disc-cover command around its wizard: with an empty cover list the
// film shown (the newest place of the history) is put into it for this run;
// the wizard gets the list's films with the disc title of the settings;
// afterwards the list takes the order and removals made in the wizard and
// is emptied when a cover was written or when a list filled for this run
// was not finished with; the title goes back to the settings.

#include <functional>

class CKdApp;
class CoverFilmList;
struct CoverParams;

class CoverCommand {
public:
    // Runs the wizard on the record and the film list; true when finished.
    using Wizard = std::function<bool(CoverParams& params, CoverFilmList& films)>;

    // False when there was no film to make a cover of.
    static bool Run(CKdApp& app, const Wizard& wizard);
};
