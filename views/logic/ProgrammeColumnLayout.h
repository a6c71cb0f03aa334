#pragma once
// The programme columns of a filter as the grid sets them up and keeps them
// in "Views\DataGrid": which of the filter's column ids are shown, their
// captions and stored widths, the sort column the settings choose, and the
// writing of widths, sort column and direction back. Grid columns count
// from 1 over the shown ids, as the settings do.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "views/logic/ColumnFit.h"
#include "views/logic/GridModel.h"

class CKdFilter;

class ProgrammeColumnLayout {
public:
    static constexpr std::string_view kSortNowName = "PSortColumnID_Now";
    static constexpr std::string_view kSortAllName = "PSortColumnID_All";
    static constexpr std::string_view kSortAscendingName = "PSortAscending";
    // A stored sort id that leaves the grid unsorted.
    static constexpr std::int32_t kUnsortedId = -1;

    // What the columns were set up for.
    struct Shape {
        bool weekColumns = true;
        bool movieColumns = false;
        bool channelColumnShown = true;
        bool operator==(const Shape&) const = default;
    };

    struct SortChoice {
        int column = GridModel::kNoSortColumn;
        bool ascending = true;
    };

    // The filter's ids in its order, the channel column only when shown.
    static std::vector<std::uint32_t> ShownIds(const CKdFilter& filter, bool channelColumnShown);
    // Stored widths as they are; the others fitted to the window's font,
    // the title column then following the window's width.
    static std::vector<GridModel::Column> MakeColumns(const CKdFilter& filter, const Shape& shape,
                                                      const kd::SettingsStore& store, const ColumnFit& fit = {});
    // The stored sort id of "now" or other fills as a grid column: the
    // column that shows it, else the start column, else the hidden column;
    // none for the unsorted id.
    static SortChoice ReadSort(const std::vector<std::uint32_t>& shownIds, bool nowFill,
                               const kd::SettingsStore& store);
    // The widths of the model's columns under the filter's width keys (not
    // of a column that follows the window), and
    // the sort column as the id it shows, under the kind of fill shown.
    static void Save(const CKdFilter& filter, const Shape& shape, bool nowFill, const GridModel& model,
                     kd::SettingsStore& store);
};
