#pragma once
// The encyclopedia's film of a programme row: the title search with the
// row's Russian and original titles and its directors must find entries of
// one film only. The row's empty director list, unknown year and empty
// country list are then completed from that film, and its missing genres
// added.

#include <cstdint>
#include <optional>

#include "views/logic/RowFilmIdentity.h"

class CatalogueLookup;

class CatalogueFilmFinder {
public:
    static std::optional<std::uint32_t> Find(CatalogueLookup& catalogue, RowFilmIdentity& identity);
};
