/*
 * Translates the dossier pane's questions into catalogue reads and hands back plain numbers or XML
 * text. A film is named by its record number throughout, so title search results are converted
 * before they leave. A record the catalogue does not return becomes an empty list or no value.
 */
#include "views/logic/CatalogueDossier.h"

#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CatalogueFlags.h"

std::vector<std::uint32_t> CatalogueDossier::FindFilms(const std::vector<std::string>& titles,
                                                       const std::vector<std::string>& directors)
{
    std::vector<std::uint32_t> positions;
    // The search yields positions in the title index, which are not film numbers; the loop below
    // converts them.
    catalogue_.FindMovies(titles, directors, &positions);
    std::vector<std::uint32_t> films;
    const auto& entries = catalogue_.Indexes().Titles();
    for (const std::uint32_t position : positions)
        if (const CKdCatMovieIndex* entry = entries.Get(position))
            films.push_back(entry->RecordId());
    // Nothing is merged here: positions 5 and 9 that both belong to film 3 give 3 twice.
    return films;
}

std::vector<std::uint32_t> CatalogueDossier::FilmDirectors(std::uint32_t film)
{
    // A missing film gives the same empty list as a film without directors, so callers cannot tell
    // the two apart.
    const auto movie = catalogue_.GetMovie(film);
    if (!movie)
        return {};
    return std::vector<std::uint32_t>(movie->Directors().begin(), movie->Directors().end());
}

std::optional<std::string> CatalogueDossier::FilmXml(std::uint32_t film)
{
    const auto movie = catalogue_.GetMovie(film);
    if (!movie)
        return std::nullopt;
    return movie->GetXml(catalogue_, film, true);
}

std::vector<std::uint32_t> CatalogueDossier::FindDirectors(const std::vector<std::string>& names)
{
    std::vector<std::uint32_t> persons;
    catalogue_.FindPersonsByNames(names, PersonRole::kDirector, &persons);
    return persons;
}

std::optional<std::string> CatalogueDossier::PersonXml(std::uint32_t person)
{
    const auto record = catalogue_.GetPerson(person);
    if (!record)
        return std::nullopt;
    return record->GetXml(catalogue_, person, PersonRole::kSearchMask);
}

bool CatalogueDossier::HasItem(std::uint8_t mode, int role, std::int32_t index)
{
    // Negative means no selection; the cast below would turn -1 into 4294967295.
    if (index < 0)
        return false;
    const auto item = static_cast<std::uint32_t>(index);
    switch (mode) {
    case 1:
        return item < catalogue_.Persons().Count();
    case 2:
        // A film, or a year, country, language or keyword the films list
        // narrows to.
        switch (role) {
        // Only role 0 is checked against the stored films; the other roles test just the range of
        // the value, so 9999 passes for role 1 and 10000 does not.
        case 0:
            return item < catalogue_.Films().Count();
        case 1:
            return item <= 9999;
        default:
            return item <= 0xFFFF;
        }
    case 3:
        return item <= 0xFFFF;
    case 4:
        return item < catalogue_.Awards().Count();
    default:
        return false;
    }
}
