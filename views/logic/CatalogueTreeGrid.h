#pragma once
// The programme grid as the navigation tree drives it in the encyclopedia
// modes: the films of a person, a list of title entries, or the awards of a
// festival edition, a nomination or a year. Tests record the calls.

#include <cstdint>
#include <string>
#include <vector>

class CatalogueTreeGrid {
public:
    static constexpr std::int32_t kNone = -1;

    virtual ~CatalogueTreeGrid() = default;

    // Films by their record numbers; the person and role pick the tab.
    virtual void ShowFilmList(const std::string& caption, const std::vector<std::uint32_t>& films,
                              std::int32_t person, std::uint32_t role) = 0;
    virtual void ShowTitleList(const std::string& caption, const std::vector<std::uint32_t>& entries,
                               std::int32_t select) = 0;
    virtual void ShowAwardSet(const std::string& caption, const std::vector<std::uint32_t>& awards,
                              bool awardColumns) = 0;
};
