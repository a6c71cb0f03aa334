/*
 * Answers title, director and film questions from one catalogue. Searches hand over title
 * positions in the shared index, which are turned into film record ids; GetFilm and GetFilmXml
 * take such an id and load the record through the catalogue. A film record refers to its titles,
 * directors and genres by position, so GetFilm resolves each through the index and skips those
 * that lead nowhere.
 */
#include "encyclopedia/CKdCatalogueLookup.h"

#include <utility>

#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CatalogueFlags.h"

// Ids are appended without removing duplicates, and filmIds is not cleared first, so ids already
// in it also make the answer true.
bool CKdCatalogueLookup::FindMovies(const std::vector<std::string>& titles, const std::vector<std::string>& directors,
                                    std::vector<std::uint32_t>& filmIds)
{
    std::vector<std::uint32_t> positions;
    catalogue_.FindMovies(titles, directors, &positions);
    const auto& entries = catalogue_.Indexes().Titles();
    for (const std::uint32_t position : positions)
        if (const CKdCatMovieIndex* entry = entries.Get(position))
            filmIds.push_back(entry->RecordId());
    return !filmIds.empty();
}

bool CKdCatalogueLookup::HasDirector(const std::string& name)
{
    std::vector<std::uint32_t> found;
    return catalogue_.FindPersons(name, PersonRole::kDirector, &found);
}

// Without a result list the catalogue answers for its marked entries only.
bool CKdCatalogueLookup::HasSelectedMovie(const std::vector<std::string>& titles,
                                          const std::vector<std::string>& directors)
{
    return catalogue_.FindMovies(titles, directors, nullptr);
}

bool CKdCatalogueLookup::HasSelectedDirector(const std::vector<std::string>& names)
{
    return catalogue_.FindPersonsByNames(names, PersonRole::kDirector, nullptr);
}

// Film is reset only once the record is found, so an unknown id leaves the caller's data
// untouched.
bool CKdCatalogueLookup::GetFilm(std::uint32_t filmId, Film& film)
{
    const auto movie = catalogue_.GetMovie(filmId);
    if (!movie)
        return false;
    const CKdCatIndexes& indexes = catalogue_.Indexes();

    film = Film{};
    for (const std::uint32_t position : movie->Titles())
        if (const CKdCatMovieIndex* entry = indexes.Titles().Get(position))
            film.titles.push_back(Title{std::string(entry->Title()), entry->IsRussian()});
    for (const std::uint32_t position : movie->Directors()) {
        const CKdCatPersonIndex* entry = indexes.Persons().Get(position);
        if (entry == nullptr)
            continue;
        // This may load another block into the store; movie is already decoded and held here, so
        // its positions stay valid.
        const auto person = catalogue_.GetPerson(entry->RecordId());
        if (!person)
            continue;
        Director director;
        director.russianName = person->GetRussianName(false);
        director.nativeName = person->GetNativeName(false);
        // The flag comes from separate calls with true, not from the two strings stored above.
        director.named = !person->GetRussianName(true).empty() || !person->GetNativeName(true).empty();
        film.directors.push_back(std::move(director));
    }
    // The record holds genre positions, while the film receives the genres' stored ids.
    for (const std::uint8_t position : movie->Genres())
        if (const CKdCatGenre* genre = catalogue_.GetGenre(position, false))
            film.genres.push_back(genre->Id());
    film.year = movie->Year();
    film.countries = movie->Countries().Values();
    return true;
}

bool CKdCatalogueLookup::GetFilmXml(std::uint32_t filmId, std::string& xml)
{
    const auto movie = catalogue_.GetMovie(filmId);
    if (!movie)
        return false;
    xml = movie->GetXml(catalogue_, filmId, true);
    return true;
}

double CKdCatalogueLookup::Stamp() const { return catalogue_.Indexes().Stamp(); }
