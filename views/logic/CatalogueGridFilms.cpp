/*
 * Answers the grid's questions about a film and turns its honours into pictures. Each entry point
 * catches CatalogueError, so damage in the file reads as no film, no flags, false or no pictures.
 * Single tests are passed on to honours_; the picture list is put together here.
 */
#include "views/logic/CatalogueGridFilms.h"

#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CatalogueError.h"
#include "encyclopedia/CatalogueFlags.h"
#include "views/logic/CatalogueFilmFinder.h"
#include "views/logic/GridImageLayout.h"

namespace {

GridCell::Picture Honour(std::uint32_t index)
{
    // Honour pictures take the full spacing, while the festival pictures further down are added
    // with spacing 0.
    return {static_cast<std::uint16_t>(index), static_cast<std::uint16_t>(GridCell::kFullSpacing)};
}

} // namespace

std::optional<std::uint32_t> CatalogueGridFilms::FindFilm(RowFilmIdentity& identity)
{
    try {
        return CatalogueFilmFinder::Find(lookup_, identity);
    } catch (const CatalogueError&) {
        return std::nullopt;
    }
}

std::optional<std::uint32_t> CatalogueGridFilms::FilmFlags(std::uint32_t film)
{
    try {
        return honours_.FilmFlags(film);
    } catch (const CatalogueError&) {
        return std::nullopt;
    }
}

bool CatalogueGridFilms::AnyDirector(std::uint32_t film, const std::function<bool(std::uint16_t)>& test)
{
    try {
        return honours_.AnyDirector(film, test);
    } catch (const CatalogueError&) {
        return false;
    }
}

bool CatalogueGridFilms::AnyAward(std::uint32_t film, const std::function<bool(std::uint8_t)>& test)
{
    try {
        return honours_.AnyAward(film, test);
    } catch (const CatalogueError&) {
        return false;
    }
}

std::vector<GridCell::Picture> CatalogueGridFilms::HonoursPictures(std::uint32_t film)
{
    // The guard surrounds the whole read: an error at a late award also discards the pictures
    // already collected, so a cell never shows part of a film's honours because of one.
    try {
        return ReadHonoursPictures(film);
    } catch (const CatalogueError&) {
        return {};
    }
}

std::vector<GridCell::Picture> CatalogueGridFilms::ReadHonoursPictures(std::uint32_t film)
{
    std::vector<GridCell::Picture> pictures;
    const std::shared_ptr<const CKdCatMovie> movie = catalogue_.GetMovie(film);
    if (movie == nullptr)
        return pictures;
    // This is the catching AnyDirector of this class, so an unreadable director costs only this
    // picture, whereas an error from the direct catalogue reads below leaves the method.
    if (AnyDirector(film, [](std::uint16_t flags) { return (flags & kPersonClassic) != 0; }))
        pictures.push_back(Honour(GridImageLayout::kClassicDirector));
    if (movie->Flags() & MovieFlag::kHit)
        pictures.push_back(Honour(GridImageLayout::kHit));
    if (movie->Flags() & MovieFlag::kVoted)
        pictures.push_back(Honour(GridImageLayout::kViewersChoice));

    // The festival picture number of each award, wins first.
    std::vector<std::pair<bool, std::uint32_t>> awards;
    const auto& nominations = catalogue_.Indexes().Nominations();
    for (const std::uint32_t index : movie->Awards()) {
        const std::shared_ptr<const CKdCatAward> award = catalogue_.GetAward(index);
        // The nomination number is checked first because it indexes the table directly on the next
        // step; an award that fails is skipped and the others still count.
        if (award == nullptr || award->Nomination() >= nominations.size())
            continue;
        const CKdCatFestival* festival = catalogue_.GetFestival(nominations[award->Nomination()].Festival(), false);
        // A picture number beyond the festival pictures would show another
        // entry's picture.
        if (festival != nullptr && GridImageLayout::FestivalWinner(festival->Group()) < GridImageLayout::kClassicDirector)
            awards.emplace_back(award->IsAwarded(), festival->Group());
    }
    // Two passes put wins before nominations and keep the film's award order within each: nominee
    // 4, winner 2, nominee 1 becomes winner 2, nominee 4, nominee 1.
    for (const bool wins : {true, false}) {
        for (const auto& [awarded, number] : awards) {
            if (awarded == wins)
                pictures.push_back({static_cast<std::uint16_t>(wins ? GridImageLayout::FestivalWinner(number)
                                                                    : GridImageLayout::FestivalNominee(number)),
                                    0});
        }
    }
    return pictures;
}
