#pragma once
// What the database records ask of the film encyclopedia: the title search,
// the person search, one film's data and its Movie element. The encyclopedia
// implements it; core does not depend on the encyclopedia. The searches load
// encyclopedia blocks on demand, so the calls are not const.

#include <cstdint>
#include <string>
#include <vector>

class CatalogueLookup {
public:
    struct Title {
        std::string text;
        bool russian = false; // a Russian title of the film
    };

    struct Director {
        // Surname first, as the encyclopedia stores them; either may be empty.
        std::string russianName;
        std::string nativeName;
        // The Russian or the native name in natural order is not empty.
        bool named = false;
    };

    // One encyclopedia film as a programme's film takes it over.
    struct Film {
        std::vector<Title> titles;
        std::vector<Director> directors;
        std::vector<std::uint8_t> genres;    // GenreTable ids
        std::uint8_t year = 0;               // year - 1800, 0 unknown
        std::vector<std::uint8_t> countries; // CountryTable codes
    };

    virtual ~CatalogueLookup() = default;

    // The films of the title-index entries that the encyclopedia's title
    // search accepts for these titles and director names (no directors: any
    // entry of the titles), one id per entry in entry order; an id appears
    // once per entry, so a film with two matching titles may appear twice.
    // False when no entry was found.
    virtual bool FindMovies(const std::vector<std::string>& titles, const std::vector<std::string>& directors,
                            std::vector<std::uint32_t>& filmIds) = 0;

    // True when the encyclopedia has a director of this name.
    virtual bool HasDirector(const std::string& name) = 0;

    // Auto-selection: whether a title entry that the encyclopedia's own
    // auto-selection marked matches the titles and director names (no
    // directors: any entry), and whether a director it marked has one of the
    // names.
    virtual bool HasSelectedMovie(const std::vector<std::string>& titles,
                                  const std::vector<std::string>& directors) = 0;
    virtual bool HasSelectedDirector(const std::vector<std::string>& names) = 0;

    // The film with this id; false when it cannot be read.
    virtual bool GetFilm(std::uint32_t filmId, Film& film) = 0;

    // The film's Movie element in its full form (several lines, no trailing
    // line feed); false when it cannot be read.
    virtual bool GetFilmXml(std::uint32_t filmId, std::string& xml) = 0;

    // The stamp of the encyclopedia's edition.
    virtual double Stamp() const = 0;
};
