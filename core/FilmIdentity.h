#pragma once
// What two film descriptions (a film, a review, a programme) are compared by
// when deciding whether they are one film. The callers fill it.

#include <cstdint>
#include <string>
#include <vector>

struct FilmIdentity {
    std::vector<std::string> russianTitles;
    std::vector<std::string> originalTitles;
    std::vector<std::string> russianDirectors;
    std::vector<std::string> nativeDirectors;
    std::uint8_t year = 0;    // production year minus 1800; 0 unknown
    std::uint16_t series = 0; // series number; 0 none
    std::vector<std::uint8_t> countries; // CountryTable codes
};

// True when the two identities describe the same film. A mode other than 0
// also requires equal series numbers when both years are known.
bool MatchProgrammeToFilm(const FilmIdentity& first, const FilmIdentity& second, int mode);

// The identity of a film, review or other record that has the film
// accessors (titles, directors, year, series, countries).
template <class Owner>
FilmIdentity MakeFilmIdentity(const Owner& owner)
{
    FilmIdentity identity;
    identity.russianTitles = owner.RussianTitles();
    identity.originalTitles = owner.OriginalTitles();
    identity.russianDirectors = owner.RussianDirectors();
    identity.nativeDirectors = owner.NativeDirectors();
    identity.year = owner.GetYear();
    identity.series = owner.GetSeries();
    identity.countries = owner.Countries();
    return identity;
}
