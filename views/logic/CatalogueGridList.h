#pragma once
// The programme grid's lists of encyclopedia films: the films of a person,
// a company, a search or a festival's awards, narrowed by the selected tab
// (a role of the person, marked films, hits, viewers' choice, or the genre
// of a view filter that tests only one genre), written into the grid's rows
// with the encyclopedia columns, whose widths and sort live in
// "Views\Catalogue".
//
// Every number that comes from outside (a title entry, a film, an award, a
// person) is checked against the encyclopedia before it is followed; what
// names nothing is left out, as is a film whose block cannot be read.
//
// Texts are Windows-1251.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/GridModel.h"

class CKdCatAward;
class CKdCatMovie;
class CKdCatalogue;
class GridCatalogue;

class CatalogueGridList {
public:
    static constexpr std::string_view kSection = "Views\\Catalogue";

    // The application's view modes that show the encyclopedia.
    static constexpr int kPersons = 1;
    static constexpr int kFilms = 2;
    static constexpr int kCompanies = 3;
    static constexpr int kFestivals = 4;

    // Award flags.
    static constexpr std::uint8_t kListedAward = 0x01;
    static constexpr std::uint8_t kNominatedOnly = 0x02;

    // Column 7's item data in film lists.
    static constexpr std::uint32_t kNoAward = 0xFFFFFFFF;
    static constexpr std::int32_t kNoPerson = -1;

    struct Sort {
        int column = 3;
        bool ascending = true;
        bool operator==(const Sort&) const = default;
    };

    // ---- tabs, columns and their settings ----

    // The mode's tabs, then one per genre tab filter.
    static std::vector<std::string> TabTitles(int mode, const std::vector<CKdFilter>& filters);
    // Whether the filter tests nothing but one included genre.
    static bool IsGenreTabFilter(const CKdFilter& filter);
    // The persons mode's tab of a role bit; "Все фильмы" (0) for any other
    // value, several bits included.
    static int TabOfRole(std::uint32_t role);
    // The seven shown columns with their stored widths.
    static std::vector<GridModel::Column> Columns(bool awardColumns, const kd::SettingsStore& store);
    static Sort ReadSort(int mode, const kd::SettingsStore& store);
    // The widths of the shown columns and the sort (column -1 none).
    static void SaveLayout(int mode, bool awardColumns, const GridModel& model, kd::SettingsStore& store);

    // ---- the lists ----

    // The catalogue must outlive the list; the honours pictures come from
    // the grid's encyclopedia when there is one.
    CatalogueGridList(CKdCatalogue& catalogue, GridCatalogue* honours);

    // Films become their Russian title entries; the person and the role are
    // kept for the role tabs.
    void SetFilms(const std::vector<std::uint32_t>& films, std::int32_t person, std::uint32_t role);
    void SetTitles(std::vector<std::uint32_t> entries) { entries_ = std::move(entries); }
    void SetAwards(std::vector<std::uint32_t> awards) { awards_ = std::move(awards); }
    const std::vector<std::uint32_t>& Titles() const { return entries_; }
    const std::vector<std::uint32_t>& Awards() const { return awards_; }
    std::int32_t GetPerson() const { return person_; }
    std::uint32_t GetRole() const { return role_; }

    // The film of a title entry; none for an entry the index does not hold.
    std::optional<std::uint32_t> FilmOfTitle(std::uint32_t entry) const;
    // The film's first title entry marked as Russian; none without one.
    std::optional<std::uint32_t> RussianTitle(std::uint32_t film);

    // Appends the rows of the title list that the tab passes, in modes 1 to
    // 3; the last of them whose film is the one to select is answered.
    std::optional<std::uint32_t> FillFilms(GridModel& model, int mode, int tab, const std::string& tabTitle,
                                           const std::vector<CKdFilter>& filters,
                                           std::optional<std::uint32_t> filmToSelect);
    // Appends the rows of the award list that the tab passes: one per award
    // with award columns, else one per film.
    void FillAwards(GridModel& model, int tab, const std::string& tabTitle, const std::vector<CKdFilter>& filters,
                    bool awardColumns);

    // The first row whose column 0 (title entry) or column 7 (award) holds
    // the value; -1 when none does.
    static int FindTitleRow(const GridModel& model, std::uint32_t entry);
    static int FindAwardRow(const GridModel& model, std::uint32_t award);

    // The row colours of the encyclopedia lists.
    std::uint32_t textColour = GridCell::kDefaultColour;
    std::uint32_t backColour = GridCell::kDefaultColour;

private:
    bool MatchesGenreTab(const std::string& tabTitle, const std::vector<CKdFilter>& filters,
                         const CKdCatMovie& film) const;
    bool HasPerson(const CKdCatMovie& film, int test) const;
    void FillRow(GridModel& model, std::uint32_t entry, const CKdCatMovie& film, const CKdCatAward* award,
                 std::uint32_t awardData);

    CKdCatalogue& catalogue_;
    GridCatalogue* honours_;
    std::vector<std::uint32_t> entries_;
    std::vector<std::uint32_t> awards_;
    std::int32_t person_ = kNoPerson;
    std::uint32_t role_ = 0;
};
