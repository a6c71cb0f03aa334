// The filter's readable description: the exact Pairs text the dialogs
// render.

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "tests/views/FilterKernel.h"
#include "views/logic/CKdFilter.h"

namespace {

using kd::test::U;
using kd::test::W;
using List = CKdFilter::List;

// Neither argument is escaped here, so expected values must already contain entities such as &lt;
// where the description should have them.
std::string Pair(const char* title, const char* value)
{
    return std::string("  <Pair>\n    <Title>") + title + "</Title>\n    <Value>" + value + "</Value>\n  </Pair>\n";
}

// Each pair brings its own line end, while the closing tag has none after it, so a stray newline
// at the end of the description fails the comparison.
std::string Pairs(const std::string& pairs) { return "<Pairs Title=\"Параметры фильтра\">\n" + pairs + "</Pairs>"; }

TEST(FilterDescribeTest, ANewFilterShowsItsModeAllProgrammesAndTheDefaultColumns)
{
    const auto kernel = views_test::MakeFilterKernel();
    const std::string expected =
        Pairs(Pair("Режим просмотра", "Передачи") + Pair("Включать", "Все передачи без исключения") +
              Pair("Колонки", "Рейтинг, Состояние загрузки, Время начала, Канал, Категория, Название, Время "
                              "завершения, Длительность"));
    EXPECT_EQ(U(CKdFilter().Describe(kernel.get(), nullptr, false)), expected);
    // With the last argument true the mode and column pairs disappear, and only the criteria
    // remain. A new filter names no category or channel, so the null kernel has nothing to supply.
    EXPECT_EQ(U(CKdFilter().Describe(nullptr, nullptr, true)),
              Pairs(Pair("Включать", "Все передачи без исключения")));
}

TEST(FilterDescribeTest, EveryCriterionInItsOrderWithEscapedNames)
{
    const auto kernel = views_test::MakeFilterKernel();
    // The user's own channel titles come first.
    CKdBase database;
    // Channel 5 exists only in the database and channel 1 in both places, so the expected text
    // shows the database title winning for 1. Channel 2450 is only in the kernel and takes its
    // title from there.
    database.Locales().push_back(std::make_unique<CKdLocale>(5, W("Мой <канал>"), 0, true, 1));
    database.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый (мой)"), 0, true, 2));

    CKdFilter filter(W("Всё"));
    filter.SetMovieMode(true);
    filter.Patterns() = {W("Брат & сестра"), W("Солярис")};
    filter.SetInclude(List::Patterns, true);
    // The flags are combined in another order than the one expected below: the description has its
    // own fixed order, with the classics last.
    filter.SetCatalogue(CKdFilter::kHits | CKdFilter::kVoted | CKdFilter::kClassical | CKdFilter::kAwarded |
                        CKdFilter::kNominated);
    filter.SetYearMin(1970);
    filter.SetYearMax(1979);
    // These three cover a known country, the unknown one and an id without a name, which is
    // printed as the number 250. No include flag is set for the list, so it appears as an
    // exclusion.
    filter.States() = {1, 0, 250};
    filter.Genres() = {10, 0};
    filter.SetInclude(List::Genres, true);
    filter.Statuses() = {6, 8};
    filter.Ratings() = {1, 6};
    filter.SetInclude(List::Ratings, true);
    filter.Channels() = {1, 2450, 5, 9000};
    // Names follow the order of this list, not the ids, hence sport before cinema. Id 77 vanishes
    // from the text, unlike channel 9000, which is printed as a number.
    filter.Categories() = {10, 1, 77}; // 77 is not in the kernel
    filter.SetInclude(List::Categories, true);
    // Column 99 has no name but still takes its place in the list, which is why the expected
    // column text ends in a comma and a space.
    filter.Columns() = {6, 3, 99};

    // The pairs stand in the description's own order, which differs from the order of the setters
    // above. Titles from the kernel and from the database are both escaped, as are the patterns.
    const std::string criteria =
        Pair("Включать категории", "Спорт, Кино") +
        Pair("Исключать телеканалы", "Первый (мой), Кино &lt;HD&gt;, Мой &lt;канал&gt;, 9000") +
        Pair("Включать отмеченные", "Обязательно посмотреть!, Автоматически выделенные") +
        Pair("Исключать", "С анонсами, С комментариями") + Pair("Включать жанры", "Комедии, неопределённый") +
        Pair("Исключать страны", "СССР, неизвестная, 250") + Pair("Включать фильмы", "с 1970 до 1979") +
        Pair("Включать", "Хиты проката, Выбор зрителей, Лауреаты фестивалей, Номинанты фестивалей, Фильмы классиков") +
        Pair("Включать образцы", "Брат &amp; сестра, Солярис");
    EXPECT_EQ(U(filter.Describe(kernel.get(), &database, false)),
              Pairs(Pair("Режим просмотра", "Фильмы") + criteria + Pair("Колонки", "Название, Время начала, ")));
    // Printing and exports show the criteria alone.
    EXPECT_EQ(U(filter.Describe(kernel.get(), &database, true)), Pairs(criteria));
}

// A bound of 0 means no limit on that side: 1980 with 0 reads as "after", 0 with 1960 as "before",
// and two zeros give no year pair at all. The last case shows that honours need no other criterion
// beside them.
TEST(FilterDescribeTest, YearBoundsAndHonoursAlone)
{
    struct Case {
        std::uint32_t min;
        std::uint32_t max;
        std::uint32_t catalogue;
        std::string pairs;
    };
    const Case cases[] = {
        {1980, 0, 0, Pair("Включать фильмы", "после 1980")},
        {0, 1960, 0, Pair("Включать фильмы", "до 1960")},
        {0, 0, CKdFilter::kNominated | CKdFilter::kClassical, Pair("Включать", "Номинанты фестивалей, Фильмы классиков")},
    };
    for (const Case& c : cases) {
        CKdFilter filter;
        filter.SetYearMin(c.min);
        filter.SetYearMax(c.max);
        filter.SetCatalogue(c.catalogue);
        filter.Columns().clear(); // no columns, no column pair
        // No kernel or database is passed, since years and honours are described without looking
        // up any title.
        EXPECT_EQ(U(filter.Describe(nullptr, nullptr, false)), Pairs(Pair("Режим просмотра", "Передачи") + c.pairs));
    }
}

} // namespace
