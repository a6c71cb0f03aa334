/*
 * Builds the encyclopedia's film and award grids: tabs, columns, sort settings and rows. A fill
 * walks the stored list, tests each record against the chosen tab and passes those that qualify to
 * FillRow. Fixed tabs are known by their number, genre tabs by the title they share with a filter.
 * Each row carries its title position as item data and its award in the last cell, which is what
 * the Find functions look for. Records that cannot be read are left out and the fill goes on.
 */
#include "views/logic/CatalogueGridList.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>

#include "core/CountryTable.h"
#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CatalogueError.h"
#include "encyclopedia/CatalogueFlags.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "views/logic/GridCatalogue.h"
#include "views/logic/GridImageLayout.h"

namespace {

// The role tabs of the persons mode, from tab 1 on.
constexpr std::array<std::uint16_t, 7> kRoleTabs {PersonRole::kDirector, PersonRole::kActor, PersonRole::kProducer,
                                                 PersonRole::kWriter,   PersonRole::kCameraman, PersonRole::kEditor,
                                                 PersonRole::kComposer};
// Tests of the film lists: 0 all, 1 to 7 the role tabs, then these.
constexpr int kMarkedTest = 8;
constexpr int kHitsTest = 9;
constexpr int kVotedTest = 10;
// This number and all above it mean a genre tab; which genre is decided by the tab's title, not by
// the number.
constexpr int kFirstGenreTest = 11;
// Tabs of the award lists.
constexpr int kWinnersTab = 1;
constexpr int kNomineesTab = 2;
constexpr int kAwardHitsTab = 3;
constexpr int kAwardVotedTab = 4;
// Follows the five fixed festival tabs 0 to 4, so it must move if TabTitles gains or loses one
// there.
constexpr int kFirstAwardGenreTab = 5;

constexpr std::uint32_t kMarkedPicture = GridImageLayout::Mark(6);
// The same 6 that selects the picture is kept as the cell's item data.
constexpr std::uint32_t kMarkedData = 6;

// The settings value a column width is stored under, and the width used when it is absent.
struct WidthValue {
    const char* name;
    int fallback;
};
// Columns 1 to 7; column 2 by the kind of list.
constexpr std::array<WidthValue, 7> kWidths {{{"RatingWidth", 25},
                                              {"CategoryWidth", 100},
                                              {"TitleWidth", 200},
                                              {"YearWidth", 50},
                                              {"StateWidth", 60},
                                              {"DirectorWidth", 100},
                                              {"AwardsWidth", 100}}};
constexpr WidthValue kNominationWidth {"NominationWidth", 200};

// The column counts from 0 here, so 1 is the second column. It shows genres or nominations, and
// each has its own stored width so that resizing one does not change the other.
WidthValue WidthOf(std::size_t column, bool awardColumns)
{
    return column == 1 && awardColumns ? kNominationWidth : kWidths[column];
}

// Literals in this file are UTF-8, while the grid texts are Windows-1251, so each literal shown
// passes through here.
std::string W(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += ", ";
        text += part;
    }
    return text;
}

// A film's record, none for a number outside the films or a block that
// cannot be read.
std::shared_ptr<const CKdCatMovie> ReadFilm(CKdCatalogue& catalogue, std::uint32_t film)
{
    try {
        return catalogue.GetMovie(film);
    } catch (const CatalogueError&) {
        return nullptr;
    }
}

std::shared_ptr<const CKdCatAward> ReadAward(CKdCatalogue& catalogue, std::uint32_t award)
{
    // An unreadable block is treated like an award that does not exist, so the loops skip it
    // instead of stopping.
    try {
        return catalogue.GetAward(award);
    } catch (const CatalogueError&) {
        return nullptr;
    }
}

} // namespace

// ---- tabs, columns and their settings ----

std::vector<std::string> CatalogueGridList::TabTitles(int mode, const std::vector<CKdFilter>& filters)
{
    // The order is a contract with the fills. Persons have 11 fixed tabs, so genres start at 11;
    // films and companies have 4, festivals 5. A title inserted here shifts the tests behind every
    // later tab.
    std::vector<const char*> titles;
    switch (mode) {
    case kPersons:
        titles = {"Все фильмы", "Режиссёр",   "Актёр",      "Продюсер", "Сценарист", "Оператор",
                  "Монтажёр",   "Композитор", "Отмеченные", "Хиты",     "Выбор"};
        break;
    case kFilms:
    case kCompanies: titles = {"Все фильмы", "Отмеченные", "Хиты", "Выбор"}; break;
    case kFestivals: titles = {"Все фильмы", "Победители", "Номинанты", "Хиты", "Выбор"}; break;
    default: return {};
    }
    std::vector<std::string> tabs;
    for (const char* title : titles)
        tabs.push_back(W(title));
    for (const CKdFilter& filter : filters) {
        if (IsGenreTabFilter(filter))
            tabs.push_back(filter.GetTitle());
    }
    return tabs;
}

// A filter becomes a tab only if it includes exactly one genre and restricts nothing else. With
// genre 5 alone it qualifies; add a channel or a minimum year and it does not, since the tab would
// ignore that condition.
bool CatalogueGridList::IsGenreTabFilter(const CKdFilter& filter)
{
    return filter.Channels().empty() && filter.Categories().empty() && filter.Ratings().empty() &&
           filter.Statuses().empty() && filter.States().empty() && filter.Patterns().empty() &&
           filter.Genres().size() == 1 && filter.GetInclude(CKdFilter::List::Genres) && filter.GetYearMin() == 0 &&
           filter.GetYearMax() == 0;
}

// The inverse of the role lookup in HasPerson: the third entry, the producer, gives tab 3. A value
// equal to none of the entries gives 0, the tab of all films.
int CatalogueGridList::TabOfRole(std::uint32_t role)
{
    for (std::size_t i = 0; i < kRoleTabs.size(); ++i) {
        if (role == kRoleTabs[i])
            return static_cast<int>(i) + 1;
    }
    return 0;
}

std::vector<GridModel::Column> CatalogueGridList::Columns(bool awardColumns, const kd::SettingsStore& store)
{
    // Captions, kWidths and the cells written by FillRow share one order, so a column must be
    // moved in all three.
    const std::array<const char*, 7> captions {"Р", awardColumns ? "Номинация" : "Жанр", "Название", "Год",
                                               "Страна", "Режиссёр", "Регалии"};
    std::vector<GridModel::Column> columns;
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const WidthValue width = WidthOf(i, awardColumns);
        // A negative stored width is raised to 0. The ids run from 1 to 7, one above the array
        // index.
        columns.push_back({W(captions[i]), std::max(0, store.GetNumber(kSection, width.name, width.fallback)),
                           static_cast<std::uint32_t>(i + 1)});
    }
    return columns;
}

CatalogueGridList::Sort CatalogueGridList::ReadSort(int mode, const kd::SettingsStore& store)
{
    // Persons keep a sort order of their own, by default column 4, the year; the other film modes
    // share one, by default column 3, the title. Both start ascending.
    if (mode == kPersons)
        return {store.GetNumber(kSection, "DSortColumn", 4), store.GetNumber(kSection, "DSortAscending", 1) != 0};
    if (mode >= kFilms && mode <= kFestivals)
        return {store.GetNumber(kSection, "MSortColumn", 3), store.GetNumber(kSection, "MSortAscending", 1) != 0};
    return {};
}

void CatalogueGridList::SaveLayout(int mode, bool awardColumns, const GridModel& model, kd::SettingsStore& store)
{
    const std::vector<GridModel::Column>& columns = model.GetColumns();
    // The shorter length bounds the loop, so a model with fewer or more columns cannot run past
    // either array. awardColumns must be the value the columns were built with, or the second
    // width lands under the wrong name.
    for (std::size_t i = 0; i < std::min(columns.size(), kWidths.size()); ++i)
        store.SetNumber(kSection, WidthOf(i, awardColumns).name, columns[i].width);
    const bool persons = mode == kPersons;
    store.SetNumber(kSection, persons ? "DSortColumn" : "MSortColumn", model.GetSortColumn());
    store.SetNumber(kSection, persons ? "DSortAscending" : "MSortAscending", model.IsSortAscending() ? 1 : 0);
}

// ---- the lists ----

CatalogueGridList::CatalogueGridList(CKdCatalogue& catalogue, GridCatalogue* honours)
    : catalogue_(catalogue), honours_(honours)
{
}

// Turns a position in the title index into the number of the film it belongs to; a position
// outside the index gives none.
std::optional<std::uint32_t> CatalogueGridList::FilmOfTitle(std::uint32_t entry) const
{
    const CKdCatMovieIndex* title = catalogue_.Indexes().Titles().Get(entry);
    return title == nullptr ? std::nullopt : std::optional<std::uint32_t>(title->RecordId());
}

// A film can have several titles; the first one flagged as Russian stands for it in the lists.
// Without such a title the result is none and the film gets no row.
std::optional<std::uint32_t> CatalogueGridList::RussianTitle(std::uint32_t film)
{
    const auto record = ReadFilm(catalogue_, film);
    if (!record)
        return std::nullopt;
    const auto& titles = catalogue_.Indexes().Titles();
    for (const std::uint32_t entry : record->Titles()) {
        const CKdCatMovieIndex* title = titles.Get(entry);
        if (title != nullptr && (title->Flags() & MovieFlag::kRussianTitle) != 0)
            return entry;
    }
    return std::nullopt;
}

// The list is kept as title positions, not film numbers, because rows are identified by title.
// Films without a Russian title drop out here. The person is stored along with it, since the role
// tabs test against it later.
void CatalogueGridList::SetFilms(const std::vector<std::uint32_t>& films, std::int32_t person, std::uint32_t role)
{
    entries_.clear();
    for (const std::uint32_t film : films) {
        if (const auto entry = RussianTitle(film))
            entries_.push_back(*entry);
    }
    person_ = person;
    role_ = role;
}

// Without a person the role tabs match nothing. The range check also protects the table access
// below, where test 3 reads entry 2.
bool CatalogueGridList::HasPerson(const CKdCatMovie& film, int test) const
{
    if (person_ == kNoPerson || test < 1 || test > static_cast<int>(kRoleTabs.size()))
        return false;
    const CKdDWordArray* credits = film.Credits(kRoleTabs[static_cast<std::size_t>(test - 1)]);
    if (credits == nullptr)
        return false;
    const auto& persons = catalogue_.Indexes().Persons();
    // Credits hold positions in the person index, so each is resolved to its record number before
    // comparing. Two index entries of the same person therefore both match.
    return std::any_of(credits->begin(), credits->end(), [&](std::uint32_t position) {
        const CKdCatPersonIndex* entry = persons.Get(position);
        return entry != nullptr && entry->RecordId() == static_cast<std::uint32_t>(person_);
    });
}

bool CatalogueGridList::MatchesGenreTab(const std::string& tabTitle, const std::vector<CKdFilter>& filters,
                                        const CKdCatMovie& film) const
{
    // A film stores genre positions while a filter stores genre ids, so each position is
    // translated through the index first. Comparing only the filter's first genre is enough for a
    // tab filter, which has exactly one.
    const auto& genres = catalogue_.Indexes().Genres();
    for (const CKdFilter& filter : filters) {
        if (filter.GetTitle() != tabTitle || filter.Genres().empty())
            continue;
        for (const std::uint8_t position : film.Genres()) {
            const CKdCatGenre* genre = genres.Get(position);
            if (genre != nullptr && genre->Id() == filter.Genres().front())
                return true;
        }
    }
    return false;
}

std::optional<std::uint32_t> CatalogueGridList::FillFilms(GridModel& model, int mode, int tab,
                                                         const std::string& tabTitle,
                                                         const std::vector<CKdFilter>& filters,
                                                         std::optional<std::uint32_t> filmToSelect)
{
    // Brings the tabs of all modes onto one numbering. In persons mode tab 2 stays 2, the actor;
    // in the films mode tab 2 becomes 9, the hits, and tab 4 becomes 11, the first genre. Tab 0 is
    // all films everywhere.
    const int test = mode == kPersons || tab == 0 ? tab : tab + 7;
    const auto& titles = catalogue_.Indexes().Titles();
    std::optional<std::uint32_t> remembered;
    for (const std::uint32_t entry : entries_) {
        const CKdCatMovieIndex* title = titles.Get(entry);
        if (title == nullptr)
            continue;
        const auto film = ReadFilm(catalogue_, title->RecordId());
        if (!film)
            continue;
        bool listed = true;
        if (test >= 1 && test <= 7)
            listed = HasPerson(*film, test);
        else if (test == kMarkedTest)
            listed = (title->Flags() & MovieFlag::kAutoSelected) != 0;
        else if (test == kHitsTest)
            listed = (film->Flags() & MovieFlag::kHit) != 0;
        else if (test == kVotedTest)
            listed = (film->Flags() & MovieFlag::kVoted) != 0;
        else if (test >= kFirstGenreTest)
            listed = MatchesGenreTab(tabTitle, filters, *film);
        if (!listed)
            continue;
        FillRow(model, entry, *film, nullptr, kNoAward);
        // Only a film that got a row can be remembered, so the result is empty when the tab hides
        // it. If it has several rows, the last one counts.
        if (filmToSelect && title->RecordId() == *filmToSelect)
            remembered = entry;
    }
    return remembered;
}

void CatalogueGridList::FillAwards(GridModel& model, int tab, const std::string& tabTitle,
                                   const std::vector<CKdFilter>& filters, bool awardColumns)
{
    // On the nominees tab a film with any listed win is left out altogether. The wins need a pass
    // of their own, because a film's win may come after its nomination in the list.
    std::set<std::uint32_t> winners;
    if (tab == kNomineesTab) {
        for (const std::uint32_t index : awards_) {
            const auto award = ReadAward(catalogue_, index);
            if (award && (award->Flags() & kListedAward) != 0 && (award->Flags() & kNominatedOnly) == 0)
                winners.insert(award->Film());
        }
    }
    // Films that already have a row, used only when the list shows films instead of awards.
    std::set<std::uint32_t> listedFilms;
    for (const std::uint32_t index : awards_) {
        const auto award = ReadAward(catalogue_, index);
        if (!award || (award->Flags() & kListedAward) == 0)
            continue;
        const auto film = ReadFilm(catalogue_, award->Film());
        if (!film)
            continue;
        bool listed = true;
        if (tab == kWinnersTab)
            listed = (award->Flags() & kNominatedOnly) == 0;
        else if (tab == kNomineesTab)
            listed = winners.count(award->Film()) == 0;
        else if (tab == kAwardHitsTab)
            listed = (film->Flags() & MovieFlag::kHit) != 0;
        else if (tab == kAwardVotedTab)
            listed = (film->Flags() & MovieFlag::kVoted) != 0;
        else if (tab >= kFirstAwardGenreTab)
            listed = MatchesGenreTab(tabTitle, filters, *film);
        // The insertion must stay last, so that only an award that passed the tab claims the film.
        // On the winners tab, a film nominated by award 20 and winning award 21 is listed through
        // 21; inserting earlier would let 20 block it.
        if (!listed || (!awardColumns && !listedFilms.insert(award->Film()).second))
            continue;
        // The award index is stored in the row even when the award itself is not shown, so
        // FindAwardRow can still find a film's row by the award that listed it.
        if (const auto entry = RussianTitle(award->Film()))
            FillRow(model, *entry, *film, awardColumns ? award.get() : nullptr, index);
    }
}

void CatalogueGridList::FillRow(GridModel& model, std::uint32_t entry, const CKdCatMovie& film,
                                const CKdCatAward* award, std::uint32_t awardData)
{
    CKdCatIndexes& indexes = catalogue_.Indexes();
    const CKdCatMovieIndex* title = indexes.Titles().Get(entry);
    GridRow& row = model.AppendRow();
    // The title position identifies the row for FindTitleRow, whatever the sort order.
    row.itemData = entry;
    row.textColour = textColour;
    row.backColour = backColour;
    std::vector<GridCell>& cells = row.cells;
    // The code below writes cells 0 to 6 directly, so they must exist.
    if (cells.size() < 7)
        cells.resize(7);

    // The mark belongs to the title entry, not to the film record.
    if (title != nullptr && (title->Flags() & MovieFlag::kAutoSelected) != 0) {
        cells[0].itemData = kMarkedData;
        cells[0].AddImage(kMarkedPicture, GridCell::kFullSpacing);
    }

    // With an award the second column names the nomination, otherwise the genres. An unknown
    // nomination leaves the name empty, but a mere nominee still gets its suffix.
    if (award != nullptr) {
        const CKdCatNomination* nomination = indexes.Nominations().Get(award->Nomination());
        std::string text = nomination == nullptr ? std::string() : nomination->Name();
        if ((award->Flags() & kNominatedOnly) != 0)
            text += W(" (номинирован)");
        cells[1].text = kd::ToUpper(text);
    } else {
        std::vector<std::string> names;
        for (const std::uint8_t position : film.Genres()) {
            if (const CKdCatGenre* genre = indexes.Genres().Get(position)) {
                // Tested before the name is added, so only the first genre found in the index
                // supplies the picture, while all found names go into the text.
                if (names.empty())
                    cells[1].AddImage(GridImageLayout::Genre(genre->Id()), GridCell::kFullSpacing);
                names.push_back(genre->Name());
            }
        }
        cells[1].text = kd::ToUpper(Joined(names));
    }
    cells[1].alignment = GridCell::Alignment::Centre;

    cells[2].text = title == nullptr ? std::string() : kd::ToUpper(title->Title());
    // Stored years count from 1800, so 95 shows as 1895; 0 is unknown and leaves the cell blank.
    cells[3].text = film.Year() == 0 ? std::string() : kd::Format("%ld", static_cast<long>(film.Year()) + 1800);

    std::vector<std::string> countries;
    for (const std::uint8_t code : film.Countries()) {
        // As with genres, the first country alone gives the picture.
        if (countries.empty())
            cells[4].AddImage(GridImageLayout::Country(code), GridCell::kFullSpacing);
        countries.emplace_back(CountryName(code));
    }
    cells[4].text = kd::ToUpper(Joined(countries));

    std::vector<std::string> directors;
    for (const std::uint32_t position : film.Directors()) {
        const CKdCatPersonIndex* person = indexes.Persons().Get(position);
        if (person == nullptr)
            continue;
        std::string name = person->GetName(true);
        // Empty names are dropped so that the joined text has no stray commas.
        if (!name.empty())
            directors.push_back(std::move(name));
    }
    cells[5].text = kd::ToUpper(Joined(directors));

    // The honours source is optional; without it the cell has no pictures but still receives its
    // award data below.
    if (honours_ != nullptr && title != nullptr) {
        for (const GridCell::Picture& picture : honours_->HonoursPictures(title->RecordId()))
            cells[6].AddImage(picture.index, picture.spacing);
    }
    cells[6].itemData = awardData;
}

int CatalogueGridList::FindTitleRow(const GridModel& model, std::uint32_t entry)
{
    // Scans in the current row order and returns the first match, or -1 when the title has no row.
    for (std::size_t row = 0; row < model.GetRowCount(); ++row) {
        if (model.GetRow(row).itemData == entry)
            return static_cast<int>(row);
    }
    return -1;
}

int CatalogueGridList::FindAwardRow(const GridModel& model, std::uint32_t award)
{
    for (std::size_t row = 0; row < model.GetRowCount(); ++row) {
        // GetCell counts columns from 1, so 7 is the cell FillRow writes as cells[6]. When one
        // award list shows a film once, only the award that listed it is found.
        const GridCell* cell = model.GetCell(row, 7);
        if (cell != nullptr && cell->itemData == award)
            return static_cast<int>(row);
    }
    return -1;
}
