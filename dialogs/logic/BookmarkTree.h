#pragma once
// The bookmarks dialog's tree without its window: which node each bookmark
// gets under the roots of the persons, festivals and films encyclopedias,
// the deletion of a bookmark's nodes, and the order of the list kept.
//
// A bookmark that gets no node (its path is shorter than its view uses, it
// shares its person or festival node with an earlier bookmark and shows no
// film, or its film is not in the encyclopedia) is never deleted here: only
// the user's deletion removes a bookmark, and the bookmarks never shown keep
// their order after the others.
//
// Texts are Windows-1251.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "views/logic/CKdHistoryItem.h"

class CKdCatalogue;

// What the bookmarks dialog ended with: whether the list was kept (it is
// then saved), and the bookmark to show.
struct BookmarksResult {
    bool kept = false;
    std::optional<CKdHistoryItem> show;
};

class BookmarkTree {
public:
    // Pictures of the dialog's image list, normal and selected.
    static constexpr int kRootImage = 0;
    static constexpr int kFilmImage = 2;
    static constexpr int kPersonImage = 4;
    static constexpr int kFestivalImage = 6;

    struct Node {
        std::string text;
        std::size_t bookmark; // position in the list the tree was made on
        int image;
    };
    struct Root {
        std::string text;
        std::vector<Node> nodes;
    };
    // The label of a film node: the title entry's title in capitals with the
    // film's year; none for a position outside the encyclopedia.
    using FilmLabel = std::function<std::optional<std::string>(std::int32_t titleEntry)>;

    BookmarkTree(const HistoryItemList& bookmarks, const FilmLabel& filmLabel);

    // The labels from the encyclopedia's title index and films.
    static FilmLabel CatalogueLabels(CKdCatalogue& catalogue);

    // The roots that have nodes, ordered by their texts.
    const std::vector<Root>& Roots() const { return roots_; }
    // Removes every node of the bookmark and every root left without nodes.
    void Delete(std::size_t bookmark);
    // Whether no bookmark has a node left.
    bool IsEmpty() const { return roots_.empty(); }

    // The list as kept: the bookmarks by their first node, roots and nodes
    // in order, then those never shown in their former order; the ones the
    // user deleted are gone.
    void Apply(HistoryItemList& bookmarks) const;

private:
    Root& RootOf(const char* utf8);
    static std::optional<std::string> FestivalText(const CKdHistoryItem& bookmark);

    std::vector<Root> roots_;
    // Per bookmark: whether it had a node when the tree was made.
    std::vector<bool> shown_;
    std::vector<bool> deleted_;
};
