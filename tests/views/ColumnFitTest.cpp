// Default column widths fitted to a larger font: what the columns' common
// values need, else scaled, and widened to their captions, the title column
// taking what the others leave of the window (at least its default) and
// kept only once the user sized it; stored widths stay as stored.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/CKdLocale.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/support/TestText.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/GridSettings.h"
#include "views/logic/ProgrammeColumnContent.h"
#include "views/logic/ProgrammeColumnLayout.h"
#include "views/logic/ProgrammeColumns.h"

namespace {

using Shape = ProgrammeColumnLayout::Shape;

std::vector<int> Widths(const std::vector<GridModel::Column>& columns)
{
    std::vector<int> widths;
    for (const GridModel::Column& column : columns)
        widths.push_back(column.width);
    return widths;
}

TEST(ColumnFitTest, DefaultsFitTheFontAndTheTitleTakesTheRest)
{
    CKdFilter filter;
    filter.Columns() = {ProgrammeColumns::kMark, ProgrammeColumns::kLoadState, ProgrammeColumns::kStart,
                        ProgrammeColumns::kTitle, ProgrammeColumns::kFinish};
    kd::MemorySettingsStore store;
    const Shape shape;
    // "Конец" was sized by the user.
    store.SetNumber(GridSettings::kSection, ProgrammeColumns::WidthKey(ProgrammeColumns::kFinish, true, false), 70);

    ColumnFit fit;
    fit.scale = 1.5;
    // Captions of nine letters and more need 130 pixels.
    fit.captionWidth = [](const std::string& caption) { return caption.size() >= 9 ? 130 : 20; };
    fit.available = 900;
    std::vector<GridModel::Column> columns = ProgrammeColumnLayout::MakeColumns(filter, shape, store, fit);
    // 25 and 80 scaled, "Загружено" wider still, the title filling 900.
    EXPECT_EQ(Widths(columns), (std::vector<int> {38, 130, 120, 900 - 38 - 130 - 120 - 70, 70}));
    EXPECT_EQ(columns[3].fitMinimum, 200);
    EXPECT_EQ(columns[4].fitMinimum, 0);

    // A narrow window leaves the title its default.
    GridModel model;
    model.ResetColumns(columns);
    EXPECT_TRUE(model.FitToWidth(500));
    EXPECT_EQ(model.GetColumn(4).width, 200);
    EXPECT_FALSE(model.FitToWidth(500));

    // Without a fit the defaults stand; nothing follows a window.
    EXPECT_EQ(Widths(ProgrammeColumnLayout::MakeColumns(filter, shape, store)),
              (std::vector<int> {25, 80, 80, 200, 70}));

    // The title's width is the window's until the user sizes it.
    const std::string titleKey = ProgrammeColumns::WidthKey(ProgrammeColumns::kTitle, true, false);
    ProgrammeColumnLayout::Save(filter, shape, false, model, store);
    EXPECT_FALSE(store.HasValue(GridSettings::kSection, titleKey));
    EXPECT_EQ(store.GetNumber(GridSettings::kSection, ProgrammeColumns::WidthKey(ProgrammeColumns::kMark, true, false), 0),
              38);
    model.SetColumnWidth(4, 250);
    EXPECT_FALSE(model.FitToWidth(900));
    ProgrammeColumnLayout::Save(filter, shape, false, model, store);
    EXPECT_EQ(store.GetNumber(GridSettings::kSection, titleKey, 0), 250);
    EXPECT_EQ(ProgrammeColumnLayout::MakeColumns(filter, shape, store, fit)[3].width, 250);
}

TEST(ColumnFitTest, ColumnsOfCommonValuesTakeTheWidthTheValuesNeed)
{
    using Column = ProgrammeColumns;
    using kd::test::W;
    // Seven pixels a character; the cells' margins are 3.
    const ProgrammeColumnContent::TextWidth seven = [](const std::string& text) {
        return static_cast<int>(text.size()) * 7;
    };
    CKdBase database;
    database.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый канал"), 0, true, 1));
    database.Locales().push_back(std::make_unique<CKdLocale>(2, W("Очень длинное название"), 0, false, 2));
    CKdKernel kernel;
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(3, W("Документальное"), W("Док"), "doc", ""));
    kernel.GetCategories().push_back(std::make_unique<CKdCategory>(9, W("Без слов, длинное название"), W("Б"), "", ""));
    Shape day;
    day.weekColumns = false;
    const Shape week;
    Shape films = day;
    films.movieColumns = true;
    struct Case {
        std::uint32_t id;
        Shape shape;
        int width;
    };
    const Case cases[] = {
        // After the clock picture: 3 + 16 + 3 + 3, "00:00 RD", 3 and the line.
        {Column::kStart, day, 25 + 8 * 7 + 4},
        {Column::kStart, week, 25 + 20 * 7 + 4},
        {Column::kFinish, day, 6 + 8 * 7 + 4},
        {Column::kLength, day, 6 + 5 * 7 + 4},
        // The subscribed channel only, after its logo.
        {Column::kChannel, day, 33 + 12 * 7 + 4},
        // Only categories with words of their own show their titles.
        {Column::kCategory, day, 25 + 14 * 7 + 4},
        {Column::kTitle, day, 0},
        {Column::kDirector, day, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgrammeColumnContent::Width(c.id, c.shape, seven, &database, &kernel), c.width) << c.id;
    EXPECT_GT(ProgrammeColumnContent::Width(Column::kCategory, films, seven, &database, &kernel), 25 + 4);

    // What the values need wins over the scaled default, up to twice it;
    // the caption needs are the least.
    ColumnFit fit;
    fit.scale = 1.5;
    fit.captionWidth = [](const std::string&) { return 50; };
    fit.content = [](std::uint32_t id) { return id == Column::kChannel ? 140 : id == Column::kYear ? 20 : 900; };
    EXPECT_EQ(fit.FitColumn(Column::kChannel, 100, "x"), 140);
    EXPECT_EQ(fit.FitColumn(Column::kYear, 50, "x"), 50);
    EXPECT_EQ(fit.FitColumn(Column::kCategory, 100, "x"), 300);
    fit.content = {};
    EXPECT_EQ(fit.FitColumn(Column::kChannel, 100, "x"), 150);
}

} // namespace
