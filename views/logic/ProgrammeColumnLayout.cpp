/*
 * Turns a filter's column ids into the grid's columns and writes their layout back to the
 * settings. The list of shown ids is the common key: position i in it is grid column i + 1.
 * Setting up, reading the sort and saving must therefore start from the same filter and the same
 * channel flag, or widths and sort would land on other columns. A width found in the settings wins
 * over fitting, and saving leaves out a width that follows the window.
 */
#include "views/logic/ProgrammeColumnLayout.h"

#include <algorithm>

#include "views/logic/CKdFilter.h"
#include "views/logic/GridSettings.h"
#include "views/logic/ProgrammeColumns.h"

namespace {

constexpr std::string_view kSection = GridSettings::kSection;

std::string_view SortName(bool nowFill)
{
    return nowFill ? ProgrammeColumnLayout::kSortNowName : ProgrammeColumnLayout::kSortAllName;
}

} // namespace

std::vector<std::uint32_t> ProgrammeColumnLayout::ShownIds(const CKdFilter& filter, bool channelColumnShown)
{
    std::vector<std::uint32_t> ids;
    for (const std::uint32_t id : filter.Columns()) {
        if (id != ProgrammeColumns::kChannel || channelColumnShown)
            ids.push_back(id);
    }
    return ids;
}

std::vector<GridModel::Column> ProgrammeColumnLayout::MakeColumns(const CKdFilter& filter, const Shape& shape,
                                                                  const kd::SettingsStore& store, const ColumnFit& fit)
{
    std::vector<GridModel::Column> columns;
    for (const std::uint32_t id : ShownIds(filter, shape.channelColumnShown)) {
        GridModel::Column column;
        column.id = id;
        column.caption = ProgrammeColumns::Caption(id, shape.movieColumns);
        const std::string key = ProgrammeColumns::WidthKey(id, shape.weekColumns, shape.movieColumns);
        // A stored width is taken unfitted, even 0, and a negative one becomes 0.
        if (store.HasValue(kSection, key)) {
            column.width = std::max(0, store.GetNumber(kSection, key, 0));
        } else if (id == ProgrammeColumns::kTitle) {
            // The column that grows with the window keeps its default as the
            // least it takes, so that the others fit beside it.
            column.width = fit.Fit(ProgrammeColumns::DefaultWidth(id), column.caption, false);
            column.fitMinimum = column.width;
        } else {
            column.width = fit.FitColumn(id, ProgrammeColumns::DefaultWidth(id), column.caption);
        }
        columns.push_back(std::move(column));
    }
    GridModel::FitToWidth(columns, fit.available);
    return columns;
}

ProgrammeColumnLayout::SortChoice ProgrammeColumnLayout::ReadSort(const std::vector<std::uint32_t>& shownIds,
                                                                  bool nowFill, const kd::SettingsStore& store)
{
    SortChoice choice;
    // Without a stored value the start time sorts. With shown ids 3, 6, 4 a stored 4 gives column
    // 3; were 4 hidden, the fallback would find id 3 in column 1.
    const std::int32_t id = store.GetNumber(kSection, SortName(nowFill), ProgrammeColumns::kStart);
    if (id == kUnsortedId)
        return choice;
    const auto columnOf = [&shownIds](std::uint32_t wanted) {
        for (std::size_t i = 0; i < shownIds.size(); ++i) {
            if (shownIds[i] == wanted)
                return static_cast<int>(i + 1);
        }
        return 0;
    };
    choice.column = columnOf(static_cast<std::uint32_t>(id));
    if (choice.column == 0)
        choice.column = columnOf(ProgrammeColumns::kStart);
    // The direction has one value for both kinds of fill; just the column is kept separately.
    choice.ascending = store.GetNumber(kSection, kSortAscendingName, 1) != 0;
    return choice;
}

void ProgrammeColumnLayout::Save(const CKdFilter& filter, const Shape& shape, bool nowFill, const GridModel& model,
                                 kd::SettingsStore& store)
{
    if (model.GetColumnCount() == 0)
        return;
    const std::vector<std::uint32_t> ids = ShownIds(filter, shape.channelColumnShown);
    for (std::size_t i = 0; i < ids.size() && i < model.GetColumnCount(); ++i) {
        const GridModel::Column& column = model.GetColumn(static_cast<int>(i + 1));
        // A width that follows the window must stay out of the settings: once stored, MakeColumns
        // would take it as fixed and the column would no longer grow.
        if (column.fitMinimum == 0)
            store.SetNumber(kSection, ProgrammeColumns::WidthKey(ids[i], shape.weekColumns, filter.GetMovieMode()),
                            column.width);
    }
    const int sortColumn = model.GetSortColumn();
    // A sort column outside the shown ids, such as 0, leaves the stored choice as it was.
    if (sortColumn >= 1 && static_cast<std::size_t>(sortColumn) <= ids.size()) {
        store.SetNumber(kSection, SortName(nowFill), static_cast<std::int32_t>(ids[static_cast<std::size_t>(sortColumn - 1)]));
        store.SetNumber(kSection, kSortAscendingName, model.IsSortAscending() ? 1 : 0);
    }
}
