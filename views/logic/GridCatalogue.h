#pragma once
// The open encyclopedia as the programme grid's film columns use it: the
// film of a row, the honours a filter asks about, and the honours pictures.
// Films are numbers of the encyclopedia's film records.

#include <cstdint>
#include <optional>
#include <vector>

#include "views/logic/GridCell.h"
#include "views/logic/RowFilmIdentity.h"

class FilmHonours;

class GridCatalogue {
public:
    virtual ~GridCatalogue() = default;

    // The encyclopedia's film of the row, found by its titles and directors;
    // the row's lists are completed from the film in place.
    virtual std::optional<std::uint32_t> FindFilm(RowFilmIdentity& identity) = 0;
    virtual FilmHonours& Honours() = 0;
    // The honours cell's pictures of a film, in drawing order.
    virtual std::vector<GridCell::Picture> HonoursPictures(std::uint32_t film) = 0;
};
