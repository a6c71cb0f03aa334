#pragma once
// The film encyclopedia as the database records see it: one open catalogue
// answering the title and director searches, a film's data and its Movie
// element. It holds the catalogue by reference; the catalogue must outlive it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/CatalogueLookup.h"

class CKdCatalogue;

class CKdCatalogueLookup : public CatalogueLookup {
public:
    explicit CKdCatalogueLookup(CKdCatalogue& catalogue) : catalogue_(catalogue) {}

    bool FindMovies(const std::vector<std::string>& titles, const std::vector<std::string>& directors,
                    std::vector<std::uint32_t>& filmIds) override;
    bool HasDirector(const std::string& name) override;
    bool HasSelectedMovie(const std::vector<std::string>& titles, const std::vector<std::string>& directors) override;
    bool HasSelectedDirector(const std::vector<std::string>& names) override;
    bool GetFilm(std::uint32_t filmId, Film& film) override;
    bool GetFilmXml(std::uint32_t filmId, std::string& xml) override;
    double Stamp() const override;

private:
    CKdCatalogue& catalogue_;
};
