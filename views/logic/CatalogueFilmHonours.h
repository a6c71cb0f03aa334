#pragma once
// The honours of films as the open encyclopedia records them. It holds the
// catalogue by reference; the catalogue must outlive it. A damaged block
// throws CatalogueError, as every read of the catalogue does.

#include "views/logic/FilmHonours.h"

class CKdCatalogue;

class CatalogueFilmHonours : public FilmHonours {
public:
    explicit CatalogueFilmHonours(CKdCatalogue& catalogue) : catalogue_(catalogue) {}

    std::optional<std::uint32_t> FilmFlags(std::uint32_t film) override;
    bool AnyDirector(std::uint32_t film, const std::function<bool(std::uint16_t personFlags)>& test) override;
    bool AnyAward(std::uint32_t film, const std::function<bool(std::uint8_t awardFlags)>& test) override;

private:
    CKdCatalogue& catalogue_;
};
