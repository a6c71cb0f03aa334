/*
 * Keeps an editable list of director entries together with a selection, and hands the list over to
 * the film at the end. Add and Edit first ask DirectorLinePlacement how the name relates to the
 * current lines, then insert, replace or only select. The selection is either empty or the index
 * of an existing line, and each change to the list sets it anew.
 */
#include "dialogs/logic/AusMovieEditorModel.h"

#include <iterator>
#include <utility>

#include "core/CKdAusMovie.h"
#include "platform/text/StringOps.h"

using Kind = DirectorLinePlacement::Kind;

AusMovieEditorModel::AusMovieEditorModel(const CKdAusMovie& movie) : title_(movie.GetTitle())
{
    for (const auto& director : movie.Directors())
        entries_.push_back(std::make_unique<CKdAusDirector>(director->GetName(false)));
    if (!entries_.empty())
        selection_ = 0;
}

std::vector<std::string> AusMovieEditorModel::Lines() const
{
    std::vector<std::string> lines;
    lines.reserve(entries_.size());
    for (const auto& entry : entries_)
        lines.push_back(entry->GetName(false));
    return lines;
}

void AusMovieEditorModel::Select(std::optional<std::size_t> index)
{
    // An index past the end clears the selection, so Add can insert at the selection plus one
    // without checking it again.
    selection_ = index && *index < entries_.size() ? index : std::nullopt;
}

Kind AusMovieEditorModel::Add(std::unique_ptr<CKdAusDirector> entry)
{
    const DirectorLinePlacement::Match match = DirectorLinePlacement::Find(Lines(), entry->GetName(false));
    switch (match.kind) {
    case Kind::AlreadyListed:
        break;
    case Kind::ReplacesShort:
        entries_[match.index] = std::move(entry);
        break;
    case Kind::New: {
        const std::size_t at = selection_ ? *selection_ + 1 : 0;
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        selection_ = at;
        return match.kind;
    }
    }
    selection_ = match.index;
    return match.kind;
}

Kind AusMovieEditorModel::Edit(std::size_t index, const std::string& name)
{
    const DirectorLinePlacement::Match match = DirectorLinePlacement::Find(Lines(), name);
    if (match.kind == Kind::AlreadyListed) {
        selection_ = match.index;
        return match.kind;
    }
    // Taken out of the list before the erase, which then removes only an empty pointer and not the
    // entry. An index out of range throws here, before anything has changed.
    std::unique_ptr<CKdAusDirector> edited = std::move(entries_.at(index));
    edited->SetName(name);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    std::size_t at = entries_.size();
    if (match.kind == Kind::ReplacesShort && match.index != index) {
        // The replaced line moved up by one when the edited line stood above it.
        at = match.index > index ? match.index - 1 : match.index;
        entries_[at] = std::move(edited);
    } else if (match.kind == Kind::ReplacesShort) {
        at = index;
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(edited));
    } else {
        entries_.push_back(std::move(edited));
    }
    selection_ = at;
    return match.kind;
}

void AusMovieEditorModel::Remove(std::size_t index)
{
    if (index >= entries_.size())
        return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    selection_ = entries_.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

void AusMovieEditorModel::Store(const std::string& title, CKdAusMovie& movie)
{
    title_ = kd::Trimmed(title);
    movie.SetTitle(title_);
    // The film's former director entries are replaced by the edited ones, whose ownership passes
    // to the film. The clear that follows gives the moved-from list a definite empty state.
    movie.Directors() = std::move(entries_);
    entries_.clear();
    selection_.reset();
}
