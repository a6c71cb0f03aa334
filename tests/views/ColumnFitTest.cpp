// Default column widths fitted to a larger font: scaled and widened to their
// captions, the title column taking what the others leave of the window (at
// least its default) and kept only once the user sized it; stored widths
// stay as stored.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/GridSettings.h"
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

} // namespace
