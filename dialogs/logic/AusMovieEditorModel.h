#pragma once
// What the film editor works on: the film's title and its director lines,
// each line carrying its own director entry. The editor starts from copies
// of the film's directors, so nothing of the film changes before Store and
// an editor closed without storing leaves the film as it was. Lines are
// placed by DirectorLinePlacement. Texts are Windows-1251.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CKdAusDirector.h"
#include "dialogs/logic/DirectorLinePlacement.h"

class CKdAusMovie;

class AusMovieEditorModel {
public:
    explicit AusMovieEditorModel(const CKdAusMovie& movie);

    const std::string& Title() const { return title_; }
    // The lines as listed: each entry's stored name.
    std::vector<std::string> Lines() const;
    const CKdAusDirector& EntryAt(std::size_t index) const { return *entries_.at(index); }
    std::optional<std::size_t> Selection() const { return selection_; }
    void Select(std::optional<std::size_t> index);
    // Whether there is a line to change or remove.
    bool HasLines() const { return !entries_.empty(); }

    // Places the new director's stored name: a line of its own right after
    // the selected one (at the top without a selection), or in place of its
    // listed short form. When the director is already listed, that line is
    // selected, the entry is dropped and the result says so.
    DirectorLinePlacement::Kind Add(std::unique_ptr<CKdAusDirector> entry);
    // Gives the line at `index` the new stored name: moved to the end, or in
    // place of its listed short form. When the name is already listed (the
    // line itself counts, so an unchanged name is), that line is selected
    // and the entry keeps its old name.
    DirectorLinePlacement::Kind Edit(std::size_t index, const std::string& name);
    // Removes the line and its entry; the first line left is selected.
    void Remove(std::size_t index);

    // Gives the film the trimmed title and exactly the listed directors, in
    // list order. The editor has no lines afterwards.
    void Store(const std::string& title, CKdAusMovie& movie);

private:
    std::string title_;
    std::vector<std::unique_ptr<CKdAusDirector>> entries_;
    std::optional<std::size_t> selection_;
};
