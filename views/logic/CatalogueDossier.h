/*
 * Declares the adapter that lets code written against DossierCatalogue read a CKdCatalogue, which
 * is only forward-declared here to keep its headers out of the pane's code.
 */
#pragma once
// The open encyclopedia as the dossier pane reads it.

#include "views/logic/DossierCatalogue.h"

class CKdCatalogue;

class CatalogueDossier : public DossierCatalogue {
public:
    explicit CatalogueDossier(CKdCatalogue& catalogue) : catalogue_(catalogue) {}

    std::vector<std::uint32_t> FindFilms(const std::vector<std::string>& titles,
                                         const std::vector<std::string>& directors) override;
    std::vector<std::uint32_t> FilmDirectors(std::uint32_t film) override;
    std::optional<std::string> FilmXml(std::uint32_t film) override;
    std::vector<std::uint32_t> FindDirectors(const std::vector<std::string>& names) override;
    std::optional<std::string> PersonXml(std::uint32_t person) override;
    bool HasItem(std::uint8_t mode, int role, std::int32_t index) override;

private:
    // Held by reference and not owned, so the catalogue must outlive this object.
    CKdCatalogue& catalogue_;
};
