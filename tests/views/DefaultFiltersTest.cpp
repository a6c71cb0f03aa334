// The default sets of view and export filters as the settings store holds
// them afterwards.

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "tests/views/FilterKernel.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/DefaultFilters.h"

namespace {

using kd::test::U;
using kd::test::W;
using List = CKdFilter::List;

// The four base view filters in movie mode show these twelve columns. Filters built without this
// list take CKdFilter::DefaultColumns() instead, as do the genre, category and export filters.
const std::vector<std::uint32_t> kAllColumns {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// Leaves the restriction lists as the constructor made them; Restricted fills one of them
// afterwards.
CKdFilter Expected(const char* title, bool movieMode, std::vector<std::uint32_t> columns = CKdFilter::DefaultColumns())
{
    CKdFilter filter(W(title));
    filter.SetMovieMode(movieMode);
    filter.Columns() = std::move(columns);
    return filter;
}

// Works on its own copy of the filter, so calls can be nested around Expected. The values and the
// include switch are set for the same list. Whatever is neither Ratings nor Statuses lands in the
// categories, so List::Genres must not be passed here; genre filters set that list by hand.
CKdFilter Restricted(CKdFilter filter, List list, std::vector<std::uint8_t> values)
{
    (list == List::Ratings ? filter.Ratings() : list == List::Statuses ? filter.Statuses() : filter.Categories()) =
        std::move(values);
    filter.SetInclude(list, true);
    return filter;
}

// The order matters: the loaded list is compared element by element, and chosen genres and
// categories come after these five.
std::vector<CKdFilter> BaseViewFilters()
{
    return {
        Expected("Все передачи", false),
        Restricted(Expected("Отмеченные", true, kAllColumns), List::Ratings, {1, 2, 3, 4, 5, 6}),
        Restricted(Expected("Рекомендации", true, kAllColumns), List::Statuses, {7}),
        Restricted(Expected("Анонсы", true, kAllColumns), List::Statuses, {6}),
        Restricted(Expected("Худ. фильмы", true, kAllColumns), List::Categories, {1}),
    };
}

// Ends each title with a bar, so one string shows both order and count: titles A and B give
// "A|B|".
std::string Titles(const std::vector<CKdFilter>& filters)
{
    std::string titles;
    for (const CKdFilter& filter : filters)
        titles += U(filter.GetTitle()) + "|";
    return titles;
}

TEST(DefaultFiltersTest, WithoutChoicesFiveViewFiltersReplaceTheList)
{
    kd::MemorySettingsStore store;
    // A leftover of a longer list: eight filters mean indexes 0 to 7. The five new ones take 0 to
    // 4 and would not overwrite index 7, so its absence below proves that old entries are removed.
    store.SetString("Filters\\View", "Filter007Title", "old");
    store.SetNumber("Filters\\View", "NumFilters", 8);

    EXPECT_EQ(CreateDefaultViewFilters(store, nullptr, nullptr, nullptr), 5);
    EXPECT_EQ(store.GetNumber("Filters\\View", "NumFilters", 0), 5);
    EXPECT_FALSE(store.HasValue("Filters\\View", "Filter007Title"));
    EXPECT_EQ(CKdFilter::LoadListFromRegistry(store, CKdFilter::kViewSection), BaseViewFilters());
}

TEST(DefaultFiltersTest, ChosenGenresThenCategoriesThreeAndTenFirstAndNeverOne)
{
    const auto kernel = views_test::MakeFilterKernel();
    kd::MemorySettingsStore store;
    const std::vector<std::uint8_t> genres {10, 12};
    // Category 1 gets no second filter because the base list already has one, and 3 moves ahead of
    // 4 although it was chosen later. That makes 5 base + 2 genres + 2 categories = 9.
    const std::vector<std::uint8_t> categories {1, 4, 3};
    EXPECT_EQ(CreateDefaultViewFilters(store, kernel.get(), &genres, &categories), 9);

    std::vector<CKdFilter> expected = BaseViewFilters();
    for (const auto& [title, genre] : {std::pair {"Комедии", 10}, std::pair {"Мелодрамы", 12}}) {
        CKdFilter filter = Restricted(Expected(title, true), List::Categories, {1});
        // A genre filter restricts two lists at once, category 1 and the genre. The cast is needed
        // because braces do not allow narrowing the int of the pair.
        filter.Genres() = {static_cast<std::uint8_t>(genre)};
        filter.SetInclude(List::Genres, true);
        expected.push_back(filter);
    }
    expected.push_back(Restricted(Expected("Сериалы & мыло", false), List::Categories, {3}));
    expected.push_back(Restricted(Expected("Детские передачи", false), List::Categories, {4}));
    EXPECT_EQ(CKdFilter::LoadListFromRegistry(store, CKdFilter::kViewSection), expected);
    EXPECT_EQ(store.GetNumber("Filters\\View", "NumFilters", 0), 9);
}

TEST(DefaultFiltersTest, ChoicesWithoutATableEntryOrKernelCategoryGetNoFilter)
{
    const auto kernel = views_test::MakeFilterKernel();
    kd::MemorySettingsStore store;
    // Genre 99 and category 77 yield nothing and category 1 is skipped, leaving 5 + 1 + 2 = 8.
    // Category 10 comes before 4 despite the order chosen.
    const std::vector<std::uint8_t> genres {99, 19};
    const std::vector<std::uint8_t> categories {4, 77, 10, 1};
    EXPECT_EQ(CreateDefaultViewFilters(store, kernel.get(), &genres, &categories), 8);
    EXPECT_EQ(Titles(CKdFilter::LoadListFromRegistry(store, CKdFilter::kViewSection)),
              "Все передачи|Отмеченные|Рекомендации|Анонсы|Худ. фильмы|Фантастика|Спортивные передачи|Детские "
              "передачи|");
    // Without a kernel no category is known.
    EXPECT_EQ(CreateDefaultViewFilters(store, nullptr, nullptr, &categories), 5);
}

TEST(DefaultFiltersTest, FiveExportFiltersWithTheDefaultColumns)
{
    kd::MemorySettingsStore store;
    // A marker in the other section: it must survive, since creating export filters may replace
    // only the export list.
    store.SetString("Filters\\View", "Filter000Title", "view");
    EXPECT_EQ(CreateDefaultExportFilters(store), 5);
    EXPECT_EQ(store.GetNumber("Filters\\Export", "NumFilters", 0), 5);
    // Unlike their view counterparts, the movie mode filters here keep the default columns.
    const std::vector<CKdFilter> expected {
        Expected("(все передачи)", false),
        Restricted(Expected("Отмеченные", true), List::Ratings, {1, 2, 3, 4, 5, 6}),
        Restricted(Expected("Рекомендации", true), List::Statuses, {7}),
        Restricted(Expected("Анонсы", true), List::Statuses, {6}),
        Restricted(Expected("Художественные фильмы", true), List::Categories, {1}),
    };
    EXPECT_EQ(CKdFilter::LoadListFromRegistry(store, CKdFilter::kExportSection), expected);
    EXPECT_EQ(store.GetString("Filters\\View", "Filter000Title", ""), "view");
}

} // namespace
