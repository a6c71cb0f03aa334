#pragma once
// The open encyclopedia as the programme grid's film columns use it. It
// holds the catalogue by reference; the catalogue must outlive it. A block
// of the file that cannot be read makes the film one the encyclopedia does
// not know, rather than ending a fill half way.

#include "encyclopedia/CKdCatalogueLookup.h"
#include "views/logic/CatalogueFilmHonours.h"
#include "views/logic/FilmHonours.h"
#include "views/logic/GridCatalogue.h"

class CKdCatalogue;

class CatalogueGridFilms : public GridCatalogue, private FilmHonours {
public:
    explicit CatalogueGridFilms(CKdCatalogue& catalogue)
        : catalogue_(catalogue), lookup_(catalogue), honours_(catalogue)
    {
    }

    std::optional<std::uint32_t> FindFilm(RowFilmIdentity& identity) override;
    FilmHonours& Honours() override { return *this; }
    // The classic-director, hit and viewers'-choice pictures, then one per
    // festival win and one per nomination by the festival's picture number.
    std::vector<GridCell::Picture> HonoursPictures(std::uint32_t film) override;

private:
    // ---- FilmHonours ----
    std::optional<std::uint32_t> FilmFlags(std::uint32_t film) override;
    bool AnyDirector(std::uint32_t film, const std::function<bool(std::uint16_t)>& test) override;
    bool AnyAward(std::uint32_t film, const std::function<bool(std::uint8_t)>& test) override;

    std::vector<GridCell::Picture> ReadHonoursPictures(std::uint32_t film);

    CKdCatalogue& catalogue_;
    CKdCatalogueLookup lookup_;
    CatalogueFilmHonours honours_;
};
