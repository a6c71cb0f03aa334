// The filter editor without its window: a filter loaded into the lists and
// stored back, the year checks, the include flags, the mode change's
// columns, the moves between the lists and the upper-cased patterns.

#include <gtest/gtest.h>

#include <memory>

#include "core/CKdBase.h"
#include "core/CKdLocale.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/views/FilterKernel.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/FilterEditorModel.h"

namespace {

using kd::test::U;
using kd::test::W;
using List = CKdFilter::List;
using Model = FilterEditorModel;
using YearMode = FilterEditorModel::YearMode;

// Each test gets a new fixture, so changes to the kernel or database cannot reach another test.
// Both outlive the models opened in a test body, which are given plain pointers to them.
class FilterEditorModelTest : public ::testing::Test {
protected:
    FilterEditorModelTest()
    {
        // Channel 7 is not subscribed, so the editor does not offer it.
        base_.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый канал"), 0, true, 1));
        base_.Locales().push_back(std::make_unique<CKdLocale>(7, W("Спорт"), 0, false, 2));
        base_.Locales().push_back(std::make_unique<CKdLocale>(2450, W("Кино HD"), 0, true, 3));
    }

    // Passing true for noColumns opens the editor as for an export filter, without the columns
    // tab.
    Model Open(const CKdFilter& filter, bool noColumns = false) const
    {
        return Model(filter, kernel_.get(), &base_, noColumns);
    }

    // Reduces items to their ids in list order, so comparisons check the order as well as the
    // content.
    static std::vector<std::uint32_t> Values(const std::vector<Model::Item>& items)
    {
        std::vector<std::uint32_t> values;
        for (const Model::Item& item : items)
            values.push_back(item.value);
        return values;
    }

    std::unique_ptr<CKdKernel> kernel_ = views_test::MakeFilterKernel();
    CKdBase base_;
};

// A missing value records a failure but does not stop the test. The caller goes on with an index
// one past the end, which is no valid line to choose.
std::size_t IndexOf(const std::vector<Model::Item>& items, std::uint32_t value)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].value == value)
            return i;
    }
    ADD_FAILURE() << "no item " << value;
    return items.size();
}

TEST_F(FilterEditorModelTest, AFilterComesBackUnchangedThroughTheEditor)
{
    CKdFilter filter(W("Всё сразу"));
    filter.SetMovieMode(true);
    filter.Columns() = {12, 9, 1};
    filter.Categories() = {10, 1};
    // Channel 2450 is subscribed in the fixture's database. An unsubscribed one would be lost on
    // the way through the editor, and the final comparison would fail.
    filter.Channels() = {2450};
    filter.Ratings() = {6, 1};
    filter.Statuses() = {0};
    filter.Genres() = {0, 5};
    filter.States() = {226};
    // The patterns are in upper case already, so the editor's upper-casing cannot show up as a
    // difference. The semicolon and the backslashes are there to test the settings text further
    // down.
    filter.Patterns() = {W("БРАТ; СЕСТРА"), W("C:\\КИНО")};
    filter.SetInclude(List::Categories, true);
    filter.SetInclude(List::Channels, true);
    filter.SetInclude(List::Genres, true);
    filter.SetAutoHideChannels(false);
    filter.SetCatalogue(CKdFilter::kHits | CKdFilter::kNominated);
    // With a lower bound and no upper one, the editor must open in the After mode and put 1960 in
    // that mode's own edit.
    filter.SetYearMin(1960);

    const Model model = Open(filter);
    EXPECT_EQ(model.yearMode, YearMode::After);
    EXPECT_EQ(model.yearTexts[Model::kAfter], "1960");
    // Columns keep the filter's order, as it is the order of display, whereas the marks {6, 1}
    // come back as {1, 6}.
    EXPECT_EQ(Values(model.GetPair(Model::kColumns).chosen), (std::vector<std::uint32_t> {12, 9, 1}));
    EXPECT_EQ(Values(model.GetPair(Model::kMarks).chosen), (std::vector<std::uint32_t> {1, 6}));
    // The editor shows the opposite of the include flag: ratings were left without one, so their
    // exclude switch is on, while the categories were included.
    EXPECT_TRUE(model.GetExclude(Model::kMarks));
    EXPECT_FALSE(model.GetExclude(Model::kCategories));
    EXPECT_EQ(model.GetPatternSelection(), 0);

    CKdFilter stored;
    // Store returns a refusal, or nothing when it succeeded, so a false result here means the
    // filter was written.
    ASSERT_FALSE(model.Store(stored));
    CKdFilter expected = filter;
    // Chosen lists come back in the editor's order: by text, marks by value.
    expected.Categories() = {1, 10};
    expected.Ratings() = {1, 6};
    EXPECT_EQ(stored, expected);

    // Through the settings store too, patterns with the separator included.
    kd::MemorySettingsStore store;
    stored.SaveToRegistry(store, CKdFilter::kViewSection, 0);
    CKdFilter reloaded;
    reloaded.LoadFromRegistry(store, CKdFilter::kViewSection, 0);
    EXPECT_EQ(reloaded, expected);
}

TEST_F(FilterEditorModelTest, TheListsOfferWhatTheFilterDoesNotChoose)
{
    CKdFilter filter(W("Каналы"));
    // Channel 7 is chosen by the filter but not subscribed, so it shows up neither among the
    // chosen lines nor among the available ones.
    filter.Channels() = {7, 2450};
    const Model model = Open(filter);
    // Only subscribed channels, under their database titles.
    ASSERT_EQ(model.GetPair(Model::kChannels).chosen.size(), 1u);
    // The kernel calls this channel "Кино <HD>", so the text proves that the database title was
    // used.
    EXPECT_EQ(U(model.GetPair(Model::kChannels).chosen[0].text), "Кино HD");
    EXPECT_EQ(Values(model.GetPair(Model::kChannels).available), (std::vector<std::uint32_t> {1}));
    EXPECT_EQ(Values(model.GetPair(Model::kMarks).available), (std::vector<std::uint32_t> {0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(U(model.GetPair(Model::kGenres).available.front().text), "(не определённый)");
    EXPECT_EQ(U(model.GetPair(Model::kCountries).available.front().text), "(неизвестная страна)");
    // The standard mode offers no film columns.
    for (const Model::Item& item : model.GetPair(Model::kColumns).available)
        EXPECT_TRUE(item.value < 7 || item.value > 10) << item.value;

    CKdFilter stored;
    ASSERT_FALSE(model.Store(stored));
    // Opening and storing a filter is therefore not neutral: channel 7 is dropped for good,
    // although the user touched nothing.
    EXPECT_EQ(stored.Channels(), (std::vector<std::uint16_t> {2450}));
    EXPECT_FALSE(stored.GetInclude(List::Channels));
}

TEST_F(FilterEditorModelTest, TheYearModesCheckAndStoreTheirYears)
{
    // The four texts are indexed by YearEdit: from and to of the range, then before, then after.
    // When failing is set, low and high are not looked at.
    struct Case {
        YearMode mode;
        std::array<const char*, 4> texts;
        std::optional<Model::YearEdit> failing;
        std::uint32_t low;
        std::uint32_t high;
    };
    // The first row shows that a mode without years ignores bad text in the edits. Equal bounds
    // pass, while a reversed range is blamed on its upper edit. The limits show in 1799 and 2101
    // being refused and 2100 accepted.
    const Case cases[] {
        {YearMode::None, {"abc", "", "", ""}, std::nullopt, 0, 0},
        {YearMode::Between, {"1980", "1990", "", ""}, std::nullopt, 1980, 1990},
        {YearMode::Between, {"1990", "1990", "", ""}, std::nullopt, 1990, 1990},
        {YearMode::Between, {"1990", "1980", "", ""}, Model::kBetweenTo, 0, 0},
        {YearMode::Between, {"1799", "1980", "", ""}, Model::kBetweenFrom, 0, 0},
        {YearMode::Between, {"1990", "2101", "", ""}, Model::kBetweenTo, 0, 0},
        {YearMode::Before, {"", "", "1970", ""}, std::nullopt, 0, 1970},
        {YearMode::Before, {"", "", "год", ""}, Model::kBefore, 0, 0},
        {YearMode::After, {"", "", "", "2100"}, std::nullopt, 2100, 0},
        {YearMode::After, {"", "", "", "-5"}, Model::kAfter, 0, 0},
    };
    for (const Case& c : cases) {
        Model model = Open(CKdFilter(W("Годы")));
        model.yearMode = c.mode;
        for (std::size_t i = 0; i < 4; ++i)
            model.yearTexts[i] = c.texts[i];
        // The old title and year make the outcome visible. A refused store must leave the title as
        // it was, and a successful one must overwrite the year 1, even with 0 when the mode has no
        // lower bound.
        CKdFilter stored(W("прежний"));
        stored.SetYearMin(1);
        const auto refusal = model.Store(stored);
        if (c.failing) {
            ASSERT_TRUE(refusal) << c.texts[0] << c.texts[2];
            EXPECT_EQ(refusal->kind, Model::Refusal::kBadYear);
            EXPECT_EQ(refusal->edit, *c.failing);
            EXPECT_EQ(U(stored.GetTitle()), "прежний");
            continue;
        }
        ASSERT_FALSE(refusal) << c.texts[0] << c.texts[2];
        EXPECT_EQ(stored.GetYearMin(), c.low);
        EXPECT_EQ(stored.GetYearMax(), c.high);
    }

    EXPECT_EQ(Model::EnabledYearEdits(YearMode::Between), (std::array<bool, 4> {true, true, false, false}));
    EXPECT_EQ(Model::EnabledYearEdits(YearMode::None), (std::array<bool, 4> {}));

    // A new filter has an empty title, which is a refusal of its own kind and not tied to a year
    // edit.
    Model untitled = Open(CKdFilter());
    CKdFilter stored;
    const auto refusal = untitled.Store(stored);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->kind, Model::Refusal::kNoTitle);
}

TEST_F(FilterEditorModelTest, IncludeFlagsFollowTheExcludeSwitchesOfListsNotEmpty)
{
    CKdFilter filter(W("Флаги"));
    filter.Categories() = {3};
    filter.SetInclude(List::Categories, true);
    Model model = Open(filter);
    // Puts one genre on the chosen side, so that the false flag expected below comes from the
    // exclude switch and not from an empty list.
    model.Choose(Model::kGenres, 0);
    model.SetExclude(Model::kGenres, true);
    // A switch on an empty list stores an include flag of 0 all the same.
    model.SetExclude(Model::kCountries, false);
    model.AddPattern(W("матч"));
    CKdFilter stored;
    ASSERT_FALSE(model.Store(stored));
    EXPECT_TRUE(stored.GetInclude(List::Categories));
    EXPECT_FALSE(stored.GetInclude(List::Genres));
    EXPECT_FALSE(stored.GetInclude(List::States));
    // The test never touches the switch for patterns, yet once a pattern is added the list is
    // stored as an inclusion.
    EXPECT_TRUE(stored.GetInclude(List::Patterns));
    EXPECT_EQ(stored.Patterns(), (std::vector<std::string> {W("МАТЧ")}));
}

TEST_F(FilterEditorModelTest, MovesKeepTheListsSortedButNewColumnsGoLast)
{
    CKdFilter filter(W("Ходы"));
    // The advanced mode offers the film columns beside the default ones.
    filter.SetMovieMode(true);
    Model model = Open(filter);
    // This must be a live reference into the model, since the checks below expect it to show the
    // later moves.
    const auto& categories = model.GetPair(Model::kCategories);
    // Sport is chosen first and the children's category second, but the chosen list reads {4, 10},
    // because "Детям" sorts before "Спорт".
    ASSERT_TRUE(model.Choose(Model::kCategories, IndexOf(categories.available, 10)));
    ASSERT_TRUE(model.Choose(Model::kCategories, IndexOf(categories.available, 4)));
    EXPECT_EQ(Values(categories.chosen), (std::vector<std::uint32_t> {4, 10}));
    const auto back = model.Unchoose(Model::kCategories, 1);
    EXPECT_EQ(back, IndexOf(categories.available, 10));
    // An index past the end is refused with an empty result instead of moving anything.
    EXPECT_FALSE(model.Choose(Model::kCategories, 99));

    const auto& columns = model.GetPair(Model::kColumns);
    const std::size_t before = columns.chosen.size();
    const auto at = model.Choose(Model::kColumns, 0);
    ASSERT_TRUE(at);
    // A new column lands behind the existing ones, so its index equals the old size of the list.
    EXPECT_EQ(*at, before);
    // False moves a column towards the front and true towards the back. The result is the new
    // index, or empty when the column already stands at that end.
    EXPECT_EQ(model.MoveColumn(*at, false), before - 1);
    EXPECT_FALSE(model.MoveColumn(0, false));
    EXPECT_FALSE(model.MoveColumn(columns.chosen.size() - 1, true));
}

TEST_F(FilterEditorModelTest, TheModeChangeTakesAndGivesTheFilmColumnsAndTheTabs)
{
    CKdFilter filter(W("Фильмы"));
    filter.SetMovieMode(true);
    // Column 8 belongs to the film columns 7 to 10, while 1 and 3 are offered in both modes.
    filter.Columns() = {1, 8, 3};
    Model model = Open(filter);
    EXPECT_EQ(model.TabTitles().size(), 9u);
    model.SetAdvanced(false);
    EXPECT_EQ(Values(model.GetPair(Model::kColumns).chosen), (std::vector<std::uint32_t> {1, 3}));
    EXPECT_EQ(model.TabTitles().size(), 6u);
    // The standard mode has six tabs, numbered 0 to 5, so index 6 has no page and gives -1.
    EXPECT_EQ(model.PageOfTab(6), -1);
    model.SetAdvanced(true);
    const auto available = Values(model.GetPair(Model::kColumns).available);
    // Column 8 was chosen before the mode changed. Coming back, it is offered again but not chosen
    // again, and the count of exactly 1 guards against adding it twice.
    for (const std::uint32_t id : {7u, 8u, 9u, 10u})
        EXPECT_EQ(std::count(available.begin(), available.end(), id), 1) << id;
    CKdFilter stored;
    ASSERT_FALSE(model.Store(stored));
    EXPECT_TRUE(stored.GetMovieMode());
}

TEST_F(FilterEditorModelTest, AnExportFilterHasNoColumnsTabAndKeepsItsColumns)
{
    CKdFilter filter(W("Экспорт"));
    filter.SetMovieMode(true);
    filter.Columns() = {5, 4};
    Model model = Open(filter, true);
    EXPECT_EQ(U(model.TabTitles().front()), "Категории");
    // Without the columns tab the categories move up to tab 0, so tab numbers and page numbers
    // differ and must be converted in both directions.
    EXPECT_EQ(model.PageOfTab(0), Model::kCategories);
    EXPECT_EQ(model.TabOfPage(Model::kAdditional), 7);
    EXPECT_EQ(model.TabOfPage(Model::kColumns), -1);
    // The page is hidden, so a move on its lists is refused too, which keeps the filter's columns
    // as they were.
    EXPECT_FALSE(model.Choose(Model::kColumns, 0));
    model.SetAdvanced(false);
    CKdFilter stored;
    ASSERT_FALSE(model.Store(stored));
    // The target is a new filter with the default columns, so {5, 4} can only have been carried
    // through by the model, even across the mode change.
    EXPECT_EQ(stored.Columns(), (std::vector<std::uint32_t> {5, 4}));
}

TEST_F(FilterEditorModelTest, PatternsAreUpperCasedAndTheSelectionFollowsEdits)
{
    Model model = Open(CKdFilter(W("Текст")));
    EXPECT_EQ(model.GetPatternSelection(), -1);
    model.AddPattern(W("ёлка"));
    // A semicolon does not split the text: it stays one pattern, and the new pattern becomes the
    // selected one.
    model.AddPattern(W("brat; сестра"));
    EXPECT_EQ(model.GetPatternSelection(), 1);
    model.SelectPattern(0);
    // Replaces the pattern selected just before, in place, and upper-cases it like an added one,
    // including the letter Ё.
    model.ReplacePattern(W("Ёжик"));
    EXPECT_EQ(model.Patterns(), (std::vector<std::string> {W("ЁЖИК"), W("BRAT; СЕСТРА")}));
    model.RemovePattern();
    EXPECT_EQ(model.GetPatternSelection(), 0);
    model.RemovePattern();
    EXPECT_EQ(model.GetPatternSelection(), -1);
}

} // namespace
