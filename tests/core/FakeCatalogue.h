/*
 * Answers the CatalogueLookup calls from public containers that a test fills beforehand. Title
 * searches go through entries, while director, film and XML queries each read a container of their
 * own. An id returned by FindMovies therefore leads to film data only if the test has also put it
 * in films or filmXml. The arguments of the latest title search are kept so that a test can check
 * what was asked.
 */
#pragma once
// An encyclopedia for tests: films looked up by exact title, each title
// entry naming its film and optionally its directors.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/CatalogueLookup.h"

namespace kd::test {

class FakeCatalogue : public CatalogueLookup {
public:
    struct Entry {
        std::string title;
        std::uint32_t filmId;
        std::vector<std::string> directors; // empty: any director
    };

    bool FindMovies(const std::vector<std::string>& titles, const std::vector<std::string>& wanted,
                    std::vector<std::uint32_t>& filmIds) override
    {
        // Recorded before the search, so they are there to check even when no film matches.
        lastTitles = titles;
        lastDirectors = wanted;
        for (const std::string& title : titles) {
            for (const Entry& entry : entries) {
                if (entry.title != title)
                    continue;
                // An empty list on either side accepts the entry; otherwise one shared name is
                // enough. Wanted {"A", "B"} accepts an entry with {"B"} but not one with {"C"}.
                bool accepted = wanted.empty() || entry.directors.empty();
                for (const std::string& name : wanted)
                    for (const std::string& director : entry.directors)
                        accepted = accepted || name == director;
                // Ids follow the order of the titles, then of the entries, and a film matched
                // twice is listed twice.
                if (accepted)
                    filmIds.push_back(entry.filmId);
            }
        }
        return !filmIds.empty();
    }

    bool HasDirector(const std::string& name) override
    {
        // Searches the catalogue's own list, not the directors named in the entries, so a test has
        // to fill both if it needs both.
        for (const std::string& director : directors)
            if (director == name)
                return true;
        return false;
    }

    // Nothing is marked by the encyclopedia's own auto-selection.
    bool HasSelectedMovie(const std::vector<std::string>&, const std::vector<std::string>&) override { return false; }
    bool HasSelectedDirector(const std::vector<std::string>&) override { return false; }

    bool GetFilm(std::uint32_t filmId, Film& film) override
    {
        const auto found = films.find(filmId);
        if (found == films.end())
            return false;
        // The output is assigned only on success; for an unknown id the caller's film keeps its
        // contents.
        film = found->second;
        return true;
    }

    bool GetFilmXml(std::uint32_t filmId, std::string& xml) override
    {
        const auto found = filmXml.find(filmId);
        if (found == filmXml.end())
            return false;
        xml = found->second;
        return true;
    }

    // Stays 0 even when a test changes the containers.
    double Stamp() const override { return 0; }

    std::vector<Entry> entries;
    std::vector<std::string> directors;
    std::map<std::uint32_t, Film> films;
    std::map<std::uint32_t, std::string> filmXml;
    std::vector<std::string> lastTitles;
    std::vector<std::string> lastDirectors;
};

} // namespace kd::test
