#pragma once
// The program's own links in the dossier pages: a prefix naming what the
// number is ("movie:", "director:", ...), a colon and a decimal index into
// the encyclopedia. Following one switches the main window to the matching
// encyclopedia list; the browser never navigates to it.

#include <cstdint>
#include <optional>
#include <string_view>

struct DossierLink {
    // What a link address is to the pane.
    enum class Kind {
        Foreign, // no prefix of ours: the browser navigates
        Broken,  // our prefix without a usable index: nothing opens
        Open,    // an encyclopedia item to open
    };

    Kind kind = Kind::Foreign;
    std::uint8_t mode = 0; // the view mode: 1 persons, 2 films, 3 companies, 4 festivals
    std::int32_t index = 0;
    // Persons: the role bits; films: 0 film, 1 year, 2 country, 3 language,
    // 4 keyword; companies and festivals 0.
    int role = 0;

    // The prefixes are compared case-sensitively in a fixed order. The index
    // is the run of digits after the prefix; no digits, or a number that
    // does not fit, make the link broken.
    static DossierLink Parse(std::string_view url);
};
