/*
 * Searches by title and director, accepts the result only when it is unambiguous, and then fills
 * gaps in the row's identity from the film's data. Whenever no film is returned, the identity is
 * unchanged.
 */
#include "views/logic/CatalogueFilmFinder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/CatalogueLookup.h"
#include "core/RecordText.h"

namespace {

// Years are stored as an offset from this one: 95 stands for 1895, and 0 for unknown.
constexpr long kFirstYear = 1800;

} // namespace

std::optional<std::uint32_t> CatalogueFilmFinder::Find(CatalogueLookup& catalogue, RowFilmIdentity& identity)
{
    if (identity.titles.empty() && identity.originalTitles.empty())
        return std::nullopt;
    std::vector<std::string> titles = identity.titles;
    titles.insert(titles.end(), identity.originalTitles.begin(), identity.originalTitles.end());
    std::vector<std::uint32_t> films;
    if (!catalogue.FindMovies(titles, identity.directors, films) || films.empty())
        return std::nullopt;
    const std::uint32_t film = films.front();
    // Repeats of one film are fine: 12, 12 gives film 12, but 12, 15 gives none.
    if (std::any_of(films.begin(), films.end(), [film](std::uint32_t other) { return other != film; }))
        return std::nullopt;

    CatalogueLookup::Film data;
    // The film is still identified when its data cannot be had; only the completion is dropped.
    if (!catalogue.GetFilm(film, data))
        return film;
    if (identity.directors.empty()) {
        for (const CatalogueLookup::Director& director : data.directors) {
            const std::string& name = director.russianName.empty() ? director.nativeName : director.russianName;
            if (!name.empty())
                identity.directors.push_back(NaturalOrderName(name));
        }
    }
    // Genres are merged rather than replaced, and the search keeps each added one from appearing
    // twice.
    for (const std::uint8_t genre : data.genres) {
        if (std::find(identity.genres.begin(), identity.genres.end(), genre) == identity.genres.end())
            identity.genres.push_back(genre);
    }
    if (identity.year == 0 && data.year != 0)
        identity.year = data.year + kFirstYear;
    if (identity.countries.empty())
        identity.countries = data.countries;
    return film;
}
