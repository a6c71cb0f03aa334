/*
 * Builds XML strings from a programme's topic and from encyclopedia lookups. For a programme the
 * film search runs first, because the directors it collects in FilmList then narrow the search for
 * persons. Titles or records that are not found leave their elements out, while the Catalogue
 * wrapper is written regardless.
 */
#include "views/logic/DossierXml.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdTopic.h"
#include "platform/text/StringOps.h"
#include "views/logic/DossierCatalogue.h"
#include "views/logic/TopicFilterSubject.h"

namespace {

// A child element of Catalogue, one level in.
std::string Indented(std::string text)
{
    // Shifts the following lines too: "a\nb" becomes "  a\n  b\n".
    kd::Replace(text, "\n", "\n  ");
    return "  " + text + "\n";
}

void AnalyseTitle(CKdTopic& topic)
{
    if (!(topic.GetFlags() & CKdTopic::kTitleAnalysed))
        topic.Analyse();
}

struct FilmList {
    std::string xml;
    // Set even when the film's XML cannot be read, so an empty xml does not mean that nothing was
    // found.
    bool found = false; // the search gave a film
    std::vector<std::uint32_t> directors;
};

FilmList CatalogueFilms(CKdTopic& topic, DossierCatalogue& catalogue)
{
    std::vector<std::string> titles;
    std::vector<std::string> names;
    // A matched film supplies titles and directors; otherwise only the programme's own analysed
    // title is searched, with no names.
    if (const CKdMovie* film = topic.GetFilm()) {
        titles = film->RussianTitles();
        names = film->RussianDirectors();
    } else {
        AnalyseTitle(topic);
        if (!topic.GetRussianTitle().empty())
            titles.push_back(topic.GetRussianTitle());
    }
    FilmList list;
    // Returning with found still false leaves the persons unfiltered in CataloguePersons.
    if (titles.empty())
        return list;
    std::unordered_set<std::uint32_t> met;
    // A film met twice is taken once, at its first place: 7, 3, 7 gives 7, 3.
    for (const std::uint32_t index : catalogue.FindFilms(titles, names)) {
        if (!met.insert(index).second)
            continue;
        list.found = true;
        for (const std::uint32_t person : catalogue.FilmDirectors(index))
            list.directors.push_back(person);
        if (const std::optional<std::string> movie = catalogue.FilmXml(index))
            list.xml += (list.xml.empty() ? "" : "\n") + *movie;
    }
    return list;
}

// The film's directors the encyclopedia knows; when films were found, only
// those that directed one of them.
std::string CataloguePersons(const CKdTopic& topic, DossierCatalogue& catalogue, const FilmList& films)
{
    std::string xml;
    const CKdMovie* film = topic.GetFilm();
    if (film == nullptr || film->RussianDirectors().empty())
        return xml;
    for (const std::uint32_t person : catalogue.FindDirectors(film->RussianDirectors())) {
        // Sorts out namesakes: if the found films were directed by 4 and 9, and the names match 4
        // and 12, only 4 is written.
        if (films.found && std::find(films.directors.begin(), films.directors.end(), person) == films.directors.end())
            continue;
        if (const std::optional<std::string> text = catalogue.PersonXml(person))
            xml += (xml.empty() ? "" : "\n") + *text;
    }
    return xml;
}

} // namespace

namespace DossierXml {

std::string Programme(CKdTopic& topic, const CKdKernel& kernel, const CKdBase* database)
{
    // The category is resolved on each call, while title and genres are skipped once their flags
    // are set. All of it precedes GetXml, which writes the topic out.
    TopicFilterSubject::ResolveCategory(topic, kernel);
    AnalyseTitle(topic);
    if (!(topic.GetFlags() & CKdTopic::kGenresDetected))
        topic.DetectGenres();
    return topic.GetXml(kernel, database, nullptr, true);
}

std::string CatalogueOfProgramme(CKdTopic& topic, DossierCatalogue* catalogue)
{
    std::string xml = "<Catalogue>\n";
    if (catalogue != nullptr) {
        const FilmList films = CatalogueFilms(topic, *catalogue);
        if (!films.xml.empty())
            xml += Indented(films.xml);
        const std::string persons = CataloguePersons(topic, *catalogue, films);
        if (!persons.empty())
            xml += Indented(persons);
    }
    return xml + "</Catalogue>";
}

std::string CatalogueItem(std::uint32_t film, DossierCatalogue& catalogue)
{
    std::string xml = "<Catalogue>\n";
    // A film that cannot be read leaves the element without children.
    if (const std::optional<std::string> movie = catalogue.FilmXml(film))
        xml += Indented(*movie);
    return xml + "</Catalogue>";
}

} // namespace DossierXml
