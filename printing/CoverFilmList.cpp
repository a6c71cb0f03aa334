/*
 * Edits the film list of a cover record in place, with a selection that is either a valid line or
 * -1. Beside the films runs a list of origins, which must get the same erasures and swaps, or a
 * line would point to the wrong entry of the owner. Line texts are looked up in the catalogue on
 * demand.
 */
#include "printing/CoverFilmList.h"

#include <utility>

#include "encyclopedia/CKdCatalogue.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "printing/CoverParams.h"

namespace {

constexpr long kFirstYear = 1800;

} // namespace

CoverFilmList::CoverFilmList(CoverParams& params) : params_(params)
{
    // Before any change, line i comes from the owner's entry i.
    for (std::size_t i = 0; i < params_.Films.size(); ++i)
        origins_.push_back(i);
    selection_ = origins_.empty() ? -1 : 0;
}

std::size_t CoverFilmList::Size() const { return params_.Films.size(); }

std::string CoverFilmList::LineText(std::size_t line) const
{
    // A record without a catalogue or a negative title position gives an empty line instead of a
    // lookup.
    if (params_.Catalogue == nullptr || params_.Films[line] < 0)
        return {};
    CKdCatalogue& catalogue = *params_.Catalogue;
    const CKdCatMovieIndex* entry = catalogue.Indexes().Titles().Get(static_cast<std::uint32_t>(params_.Films[line]));
    if (entry == nullptr)
        return {};
    std::string text = kd::ToUpper(entry->Title());
    const auto movie = catalogue.GetMovie(entry->RecordId());
    // The year is held as an offset from 1800, with 0 for none: 172 shows as 1972.
    if (movie && movie->Year() != 0)
        text += kd::Format(" (%ld)", kFirstYear + movie->Year());
    return text;
}

void CoverFilmList::Select(int line)
{
    selection_ = line >= 0 && static_cast<std::size_t>(line) < Size() ? line : -1;
}

const char* CoverFilmList::RemovalQuestion() const
{
    return Size() == 1 ? "Удаление последнего фильма сделает невозможным продолжение формирования обложки. Продолжать?"
                       : "Фильм будет удален из списка. Продолжать?";
}

void CoverFilmList::RemoveSelection()
{
    if (selection_ < 0)
        return;
    const auto line = static_cast<std::size_t>(selection_);
    params_.Films.erase(params_.Films.begin() + static_cast<std::ptrdiff_t>(line));
    origins_.erase(origins_.begin() + static_cast<std::ptrdiff_t>(line));
    Select(selection_ > 0 ? selection_ - 1 : 0);
}

void CoverFilmList::Swap(std::size_t a, std::size_t b)
{
    std::swap(params_.Films[a], params_.Films[b]);
    std::swap(origins_[a], origins_[b]);
}

void CoverFilmList::MoveUp()
{
    if (!CanMoveUp())
        return;
    // The selection moves along with the film, so repeated calls carry the same film further up.
    Swap(static_cast<std::size_t>(selection_), static_cast<std::size_t>(selection_ - 1));
    --selection_;
}

void CoverFilmList::MoveDown()
{
    if (!CanMoveDown())
        return;
    Swap(static_cast<std::size_t>(selection_), static_cast<std::size_t>(selection_ + 1));
    ++selection_;
}
