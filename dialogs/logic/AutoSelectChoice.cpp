/*
 * Holds a sorted list of checkable texts and merges the checked ones into one of three database
 * lists, chosen by the kind. Store passes each checked text to the Add function of its kind, and
 * these share PlaceIn to detect duplicates and find the insertion point. The Add functions do not
 * call Rebuild; Store does so once for films or directors after the last addition.
 */
#include "dialogs/logic/AutoSelectChoice.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "core/CKdAusDirectorIdx.h"
#include "core/CKdAusMovieIdx.h"
#include "core/CKdBase.h"
#include "platform/text/Cp1251.h"

namespace {

// Where a text joins a list whose entries give their texts through textOf:
// before the first greater one, or at the end; none when one equals it
// ignoring case.
template <class Entries, class TextOf>
std::optional<std::size_t> PlaceIn(const Entries& entries, const std::string& text, TextOf textOf)
{
    // The size serves both as the result for the end of the list and as the mark that no greater
    // entry has been met yet.
    std::size_t at = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int order = kd::CompareNoCase(textOf(entries[i]), text);
        if (order == 0)
            return std::nullopt;
        // Only the first greater entry sets the place, but the loop goes on, as an equal one may
        // follow in an unsorted list. In "a", "d", "b" the text "c" gets place 1, while "B" also
        // passes "d" and is then refused at "b".
        if (order > 0 && at == entries.size())
            at = i;
    }
    return at;
}

} // namespace

AutoSelectChoice::AutoSelectChoice(Kind kind, const std::vector<std::string>& texts) : kind_(kind)
{
    for (const std::string& text : texts)
        candidates_.push_back({text, true});
    // Stable, so texts that compare equal keep the order they were given in. Later calls address
    // candidates by their index in this sorted order.
    std::stable_sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return kd::CompareAlphabetical(a.text, b.text) < 0;
    });
}

void AutoSelectChoice::SetChecked(std::size_t index, bool checked)
{
    if (index < candidates_.size())
        candidates_[index].checked = checked;
}

void AutoSelectChoice::SetText(std::size_t index, std::string text)
{
    if (index < candidates_.size())
        candidates_[index].text = std::move(text);
}

bool AutoSelectChoice::HasChecked() const
{
    return std::any_of(candidates_.begin(), candidates_.end(), [](const Candidate& c) { return c.checked; });
}

// The text is parsed into an entry first, and that entry is dropped when the list already has an
// equal one.
bool AutoSelectChoice::AddMovie(CKdAusMovieIdx& movies, const std::string& text)
{
    auto movie = std::make_unique<CKdAusMovie>();
    movie->SetText(text);
    // Compared as the entry gives its text back, so that "[a;b]" finds the
    // entry "[a; b]".
    const auto at = PlaceIn(movies.Entries(), movie->GetText(true),
                            [](const auto& listed) { return listed->GetText(true); });
    if (!at)
        return false;
    movies.Insert(*at, std::move(movie));
    return true;
}

bool AutoSelectChoice::AddDirector(CKdAusDirectorIdx& directors, const std::string& name)
{
    const auto at = PlaceIn(directors.Entries(), name, [](const auto& director) { return director->GetName(false); });
    if (!at)
        return false;
    directors.Insert(*at, std::make_unique<CKdAusDirector>(name));
    return true;
}

bool AutoSelectChoice::AddTitle(std::vector<std::string>& patterns, const std::string& title)
{
    // The capitals are what gets stored; the comparison ignores case anyway, so a listed "News"
    // still keeps "NEWS" out.
    const std::string upper = kd::ToUpper(title);
    const auto at = PlaceIn(patterns, upper, [](const std::string& pattern) { return pattern; });
    if (!at)
        return false;
    patterns.insert(patterns.begin() + static_cast<std::ptrdiff_t>(*at), upper);
    return true;
}

bool AutoSelectChoice::Store(CKdBase& database) const
{
    if (!HasChecked())
        return false;
    // The results of the Add calls are ignored: a duplicate is simply skipped, and Store returns
    // true even if each checked text was listed already. Two equal candidates give one entry,
    // since the second finds the first.
    for (const Candidate& candidate : candidates_) {
        if (!candidate.checked)
            continue;
        switch (kind_) {
        case Kind::Films:
            AddMovie(database.MovieIdx(), candidate.text);
            break;
        case Kind::Directors:
            AddDirector(database.DirectorIdx(), candidate.text);
            break;
        case Kind::Titles:
            AddTitle(database.Patterns(), candidate.text);
            break;
        }
    }
    // Titles go into a plain vector of strings, which has no index to rebuild.
    if (kind_ == Kind::Films)
        database.MovieIdx().Rebuild();
    else if (kind_ == Kind::Directors)
        database.DirectorIdx().Rebuild();
    return true;
}
