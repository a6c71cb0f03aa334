#pragma once
// What the dossier pane asks of the open encyclopedia: the films a
// programme's titles and directors name, the directors a film's names name,
// their XML, and whether an index of a link names an item. Films and persons
// are indexes of the encyclopedia's records. The encyclopedia implements it
// (CatalogueDossier); tests use a fake.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class DossierCatalogue {
public:
    virtual ~DossierCatalogue() = default;

    // In the order of the title entries found; a film may come more than once.
    virtual std::vector<std::uint32_t> FindFilms(const std::vector<std::string>& titles,
                                                 const std::vector<std::string>& directors) = 0;
    // The film's directors as person indexes.
    virtual std::vector<std::uint32_t> FilmDirectors(std::uint32_t film) = 0;
    // The Movie element in its full form; none when it cannot be read.
    virtual std::optional<std::string> FilmXml(std::uint32_t film) = 0;
    // Directors of these names (surname first).
    virtual std::vector<std::uint32_t> FindDirectors(const std::vector<std::string>& names) = 0;
    // The person with all the works; none when it cannot be read.
    virtual std::optional<std::string> PersonXml(std::uint32_t person) = 0;

    // Whether a link's index names an item of the list a view mode shows
    // (DossierLink's mode and role).
    virtual bool HasItem(std::uint8_t mode, int role, std::int32_t index) = 0;
};
