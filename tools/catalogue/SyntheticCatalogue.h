#pragma once
// A generated catalogue source of any size, for tests and benchmarks of the
// large arrays: persons, films and awards named after their numbers, each
// film with one Russian title, a director and two actors. The titles start
// with the letters of the alphabet in turn.

#include <cstdint>
#include <string>

#include "tools/catalogue/CatalogueSource.h"

class SyntheticCatalogue {
public:
    static CatalogueSource Make(std::uint32_t persons, std::uint32_t films, std::uint32_t awards);

    // The title of film n and the name of person n as Make writes them.
    static std::string FilmTitle(std::uint32_t n);
    static std::string PersonName(std::uint32_t n);
};
