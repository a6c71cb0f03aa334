/*
 * Builds lists of filters in memory and saves each list to its section of the settings store. Both
 * entry points start from the five filters of BaseSet; the view set then gives four of them
 * columns and appends filters for the chosen genres and categories. Wherever a filter's value list
 * is filled, Include switches that list on as well.
 */
#include "views/logic/DefaultFilters.h"

#include <algorithm>
#include <numeric>

#include "core/CKdKernel.h"
#include "core/GenreTable.h"
#include "platform/text/Cp1251.h"
#include "views/logic/CKdFilter.h"

namespace {

constexpr std::uint8_t kFilmCategory = 1;
constexpr std::uint8_t kAdvisedState = 7; // with recommendations
constexpr std::uint8_t kAnnouncedState = 6;

CKdFilter Make(const char* titleUtf8, bool movieMode)
{
    CKdFilter filter(kd::Utf8ToCp1251(titleUtf8));
    filter.SetMovieMode(movieMode);
    return filter;
}

// Returns the filter it was given so that calls can be nested, as the genre filters do for their
// two lists.
CKdFilter& Include(CKdFilter& filter, CKdFilter::List list)
{
    filter.SetInclude(list, true);
    return filter;
}

// All programmes, marked, recommendations, announcements, feature films.
std::vector<CKdFilter> BaseSet(const char* allTitle, const char* filmsTitle)
{
    std::vector<CKdFilter> filters;
    filters.push_back(Make(allTitle, false));
    // The reference holds only until the next emplace_back, which may move the vector's elements,
    // so each filter is finished before another is added.
    CKdFilter& marked = filters.emplace_back(Make("Отмеченные", true));
    marked.Ratings() = {1, 2, 3, 4, 5, 6};
    Include(marked, CKdFilter::List::Ratings);
    CKdFilter& advised = filters.emplace_back(Make("Рекомендации", true));
    advised.Statuses() = {kAdvisedState};
    Include(advised, CKdFilter::List::Statuses);
    CKdFilter& announced = filters.emplace_back(Make("Анонсы", true));
    announced.Statuses() = {kAnnouncedState};
    Include(announced, CKdFilter::List::Statuses);
    CKdFilter& films = filters.emplace_back(Make(filmsTitle, true));
    films.Categories() = {kFilmCategory};
    Include(films, CKdFilter::List::Categories);
    return filters;
}

} // namespace

int CreateDefaultViewFilters(kd::SettingsStore& store, const CKdKernel* kernel,
                             const std::vector<std::uint8_t>* genres, const std::vector<std::uint8_t>* categories)
{
    std::vector<CKdFilter> filters = BaseSet("Все передачи", "Худ. фильмы");
    std::vector<std::uint32_t> allColumns(12);
    std::iota(allColumns.begin(), allColumns.end(), 1u);
    // Starts at 1: the filter of all programmes keeps the columns it was constructed with, the
    // other four get 1 to 12.
    for (std::size_t i = 1; i < filters.size(); ++i)
        filters[i].Columns() = allColumns;

    if (genres != nullptr) {
        for (const std::uint8_t code : *genres) {
            const int row = FindGenreRow(code);
            if (row < 0)
                continue;
            CKdFilter& filter = filters.emplace_back(GenreTable::Row(row).plural);
            filter.SetMovieMode(true);
            filter.Genres() = {code};
            // The genre is combined with the film category, which makes this a film filter.
            filter.Categories() = {kFilmCategory};
            Include(Include(filter, CKdFilter::List::Genres), CKdFilter::List::Categories);
        }
    }
    if (categories != nullptr && kernel != nullptr) {
        const auto addCategory = [&](std::uint8_t id) {
            const CKdCategory* category = kernel->FindCategory(id, true);
            if (category == nullptr)
                return;
            CKdFilter& filter = filters.emplace_back(category->GetFullTitle());
            filter.Categories() = {id};
            Include(filter, CKdFilter::List::Categories);
        };
        // Two passes over the list put these ids in front and keep the chosen order within each
        // group: {5, 10, 1, 3} gives 10, 3, 5.
        const auto isFirst = [](std::uint8_t id) { return id == 3 || id == 10; };
        for (const std::uint8_t id : *categories) {
            if (isFirst(id))
                addCategory(id);
        }
        for (const std::uint8_t id : *categories) {
            // The film category is left out because BaseSet has already made its filter.
            if (!isFirst(id) && id != kFilmCategory)
                addCategory(id);
        }
    }
    CKdFilter::SaveListToRegistry(store, CKdFilter::kViewSection, filters);
    return static_cast<int>(filters.size());
}

int CreateDefaultExportFilters(kd::SettingsStore& store)
{
    const std::vector<CKdFilter> filters = BaseSet("(все передачи)", "Художественные фильмы");
    CKdFilter::SaveListToRegistry(store, CKdFilter::kExportSection, filters);
    return static_cast<int>(filters.size());
}
