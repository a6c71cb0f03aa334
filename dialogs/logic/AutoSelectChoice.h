#pragma once
// The candidates of one auto-selection choice dialog (films, directors or
// programme titles of the grid's rows) and how the checked ones join the
// database's list. Every candidate starts checked; the candidates are shown
// in alphabetical order. A film joins as its text "title [director;
// director]", a director as the name written, a title in capitals. A
// candidate equal to a listed entry ignoring case is not added again,
// wherever in the list that entry stands; a new one goes before the first
// entry greater than it ignoring case, or at the end. Texts are
// Windows-1251.

#include <cstddef>
#include <string>
#include <vector>

class CKdAusDirectorIdx;
class CKdAusMovieIdx;
class CKdBase;

class AutoSelectChoice {
public:
    enum class Kind { Films, Directors, Titles };

    struct Candidate {
        std::string text;
        bool checked = true;
        bool operator==(const Candidate&) const = default;
    };

    AutoSelectChoice(Kind kind, const std::vector<std::string>& texts);

    Kind GetKind() const { return kind_; }
    const std::vector<Candidate>& Candidates() const { return candidates_; }
    void SetChecked(std::size_t index, bool checked);
    // After an edit; the candidate keeps its place.
    void SetText(std::size_t index, std::string text);
    bool HasChecked() const;

    // Whether the dialog offers "Редактировать": films and directors only in
    // the programme views, titles always.
    bool CanEdit(bool encyclopediaMode) const { return kind_ == Kind::Titles || !encyclopediaMode; }

    // Adds the checked candidates to the list of the kind and rebuilds its
    // index; false, with nothing changed, when none is checked.
    bool Store(CKdBase& database) const;

    // Each adds one text unless the list holds it already; true when added.
    static bool AddMovie(CKdAusMovieIdx& movies, const std::string& text);
    static bool AddDirector(CKdAusDirectorIdx& directors, const std::string& name);
    static bool AddTitle(std::vector<std::string>& patterns, const std::string& title);

private:
    Kind kind_;
    std::vector<Candidate> candidates_;
};
