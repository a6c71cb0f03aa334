#pragma once
// The scopes of the encyclopedia search: films, persons and companies, each
// with the view mode it switches to, and the one chosen first for the view
// mode the search starts from. Texts are UTF-8.

#include <array>
#include <optional>

class CatalogueSearchScope {
public:
    struct Entry {
        const char* title;
        int viewMode;
    };
    static const std::array<Entry, 3>& Entries();
    // Persons (1) and companies (3) choose their own, programmes (0), films
    // (2) and festivals (4) the films; any other mode none.
    static std::optional<std::size_t> EntryFor(int viewMode);
};
