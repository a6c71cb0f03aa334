/*
 * Turns a list of bookmarks into a small two-level tree and later rebuilds the list from what is
 * left of it. The constructor makes the nodes, each holding its bookmark's position in the
 * original list; Delete removes nodes without renumbering, and Apply moves the bookmarks out by
 * those positions. The list must therefore stay unchanged between construction and Apply.
 */
#include "dialogs/logic/BookmarkTree.h"

#include <algorithm>
#include <set>

#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CKdCatIndexes.h"
#include "encyclopedia/CKdCatMovie.h"
#include "encyclopedia/CKdCatMovieIndex.h"
#include "platform/text/Cp1251.h"
#include "platform/text/RussianOrder.h"
#include "platform/text/StringOps.h"

namespace {

constexpr std::uint8_t kPersonsView = 1;
constexpr std::uint8_t kFestivalsView = 4;

} // namespace

BookmarkTree::BookmarkTree(const HistoryItemList& bookmarks, const FilmLabel& filmLabel)
    : shown_(bookmarks.size(), false), deleted_(bookmarks.size(), false)
{
    // Persons are told apart by their first tree value and festivals by their finished text, so
    // two persons with the same name but different values both get a node.
    std::set<std::int32_t> persons;
    std::set<std::string> festivals;
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
        const CKdHistoryItem& bookmark = *bookmarks[i];
        const auto& items = bookmark.GetTreeItems();
        const auto& values = bookmark.GetTreeValues();
        // The two lists are read apart, so either may be the shorter.
        if (bookmark.GetViewMode() == kPersonsView && !items.empty() && !values.empty()
            && persons.insert(values.front()).second) {
            RootOf("Энциклопедия персоналий").nodes.push_back({items.front(), i, kPersonImage});
            shown_[i] = true;
        }
        if (bookmark.GetViewMode() == kFestivalsView) {
            const std::optional<std::string> text = FestivalText(bookmark);
            if (text && festivals.insert(*text).second) {
                RootOf("Энциклопедия фестивалей").nodes.push_back({*text, i, kFestivalImage});
                shown_[i] = true;
            }
        }
        // Films are tested whatever the view mode and are not checked for duplicates, so one
        // bookmark can have both a person or festival node and a film node.
        if (bookmark.GetMovie() >= 0 && filmLabel) {
            if (const std::optional<std::string> label = filmLabel(bookmark.GetMovie())) {
                RootOf("Энциклопедия фильмов").nodes.push_back({*label, i, kFilmImage});
                shown_[i] = true;
            }
        }
    }
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Root& a, const Root& b) { return kd::CompareRussian(a.text, b.text) < 0; });
}

BookmarkTree::Root& BookmarkTree::RootOf(const char* utf8)
{
    const std::string text = kd::Utf8ToCp1251(utf8);
    for (Root& root : roots_) {
        if (root.text == text)
            return root;
    }
    // The reference lasts only until the next root is added, so callers use it at once.
    return roots_.emplace_back(Root {text, {}});
}

std::optional<std::string> BookmarkTree::FestivalText(const CKdHistoryItem& bookmark)
{
    const auto& items = bookmark.GetTreeItems();
    // The tree mode decides how many path items are needed: mode 0 joins two in reverse, so the
    // path "A", "B" reads "B - A", while modes 1 and 2 use the first alone.
    switch (bookmark.GetTreeMode()) {
    case 0:
        if (items.size() < 2)
            return std::nullopt;
        return items[1] + " - " + items[0];
    case 1:
        if (items.empty())
            return std::nullopt;
        return items[0];
    case 2:
        if (items.empty())
            return std::nullopt;
        return kd::Utf8ToCp1251("Фестивали по годам - ") + items[0];
    default: return std::string();
    }
}

void BookmarkTree::Delete(std::size_t bookmark)
{
    if (bookmark >= deleted_.size())
        return;
    // The mark is needed besides the removal of nodes: it keeps a deleted bookmark that never had
    // a node out of the second pass of Apply.
    deleted_[bookmark] = true;
    for (Root& root : roots_)
        std::erase_if(root.nodes, [bookmark](const Node& node) { return node.bookmark == bookmark; });
    std::erase_if(roots_, [](const Root& root) { return root.nodes.empty(); });
}

void BookmarkTree::Apply(HistoryItemList& bookmarks) const
{
    // Positions are meaningful only for a list of the original size; any other list is left as it
    // is.
    if (bookmarks.size() != shown_.size())
        return;
    std::vector<bool> taken(bookmarks.size(), false);
    HistoryItemList kept;
    for (const Root& root : roots_) {
        for (const Node& node : root.nodes) {
            // A bookmark with two nodes is moved at its first one; without this check the second
            // would push an entry already moved from.
            if (!taken[node.bookmark]) {
                taken[node.bookmark] = true;
                kept.push_back(std::move(bookmarks[node.bookmark]));
            }
        }
    }
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
        if (!shown_[i] && !deleted_[i])
            kept.push_back(std::move(bookmarks[i]));
    }
    bookmarks = std::move(kept);
}

BookmarkTree::FilmLabel BookmarkTree::CatalogueLabels(CKdCatalogue& catalogue)
{
    return [&catalogue](std::int32_t position) -> std::optional<std::string> {
        if (position < 0)
            return std::nullopt;
        const CKdCatMovieIndex* entry = catalogue.Indexes().Titles().Get(static_cast<std::uint32_t>(position));
        if (entry == nullptr)
            return std::nullopt;
        std::string label = kd::ToUpper(entry->Title());
        // Years are stored less 1800, so 150 is shown as "(1950)"; a film that is not found or has
        // year 0 keeps the bare title.
        if (const auto film = catalogue.GetMovie(entry->RecordId()); film != nullptr && film->Year() != 0)
            label += kd::Format(" (%ld)", static_cast<long>(film->Year()) + 1800);
        return label;
    };
}
