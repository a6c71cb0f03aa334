#pragma once
// What a programme row's film columns show of its film: the film's own data
// when the programme has a film, else what its title gives, completed from
// the encyclopedia's film when one is found. Texts are Windows-1251.

#include <cstdint>
#include <string>
#include <vector>

struct RowFilmIdentity {
    std::vector<std::string> titles;         // Russian
    std::vector<std::string> originalTitles;
    std::vector<std::string> directors;      // given name first
    std::vector<std::uint8_t> countries;     // CountryTable codes
    std::vector<std::uint8_t> genres;        // GenreTable ids
    long year = 0;                           // 0 unknown
};
