#include "views/logic/CatalogueFilmHonours.h"

#include "encyclopedia/CKdCatalogue.h"

namespace {

// Whether the test holds for the flags of one of the records the film's
// list names; records that cannot be read are passed over.
template <class Flags, class List, class Get>
bool AnyOf(CKdCatalogue& catalogue, std::uint32_t film, List list, Get get, const std::function<bool(Flags)>& test)
{
    const std::shared_ptr<const CKdCatMovie> movie = catalogue.GetMovie(film);
    if (movie == nullptr)
        return false;
    for (const std::uint32_t index : ((*movie).*list)()) {
        const auto record = (catalogue.*get)(index);
        if (record != nullptr && test(record->Flags()))
            return true;
    }
    return false;
}

} // namespace

std::optional<std::uint32_t> CatalogueFilmHonours::FilmFlags(std::uint32_t film)
{
    const std::shared_ptr<const CKdCatMovie> movie = catalogue_.GetMovie(film);
    if (movie == nullptr)
        return std::nullopt;
    return movie->Flags();
}

bool CatalogueFilmHonours::AnyDirector(std::uint32_t film, const std::function<bool(std::uint16_t)>& test)
{
    return AnyOf(catalogue_, film, &CKdCatMovie::Directors, &CKdCatalogue::GetPerson, test);
}

bool CatalogueFilmHonours::AnyAward(std::uint32_t film, const std::function<bool(std::uint8_t)>& test)
{
    return AnyOf(catalogue_, film, &CKdCatMovie::Awards, &CKdCatalogue::GetAward, test);
}
