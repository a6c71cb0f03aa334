#pragma once
// The row of one programme in the programme grid: for each column of the
// filter the text, sort key and pictures, and the colours of the
// programme's state at the moment of the fill. With film columns the row's
// film is gathered first, looked up in the encyclopedia when one is open,
// and the filter's honours test decides whether the row is added at all.
// The fill and the in-place refresh use it alike.
//
// With film columns the filter also sees the programme's genres, countries
// and year as the row shows them, completed from the encyclopedia's film:
// a genre tab then lists exactly the rows whose genre column names the
// genre.

#include <cstdint>
#include <optional>
#include <vector>

#include "views/logic/GridCell.h"
#include "views/logic/NowWindow.h"
#include "views/logic/ProgrammeColumnLayout.h"
#include "views/logic/ProgrammeTimeText.h"
#include "views/logic/RowFilmIdentity.h"

class ChannelIndex;
class CKdBase;
class CKdChannel;
class CKdFilter;
class CKdKernel;
class CKdTopic;
class GridCatalogue;
class GridModel;
struct GridRow;
struct GridSettings;

class ProgrammeRowFill {
public:
    struct Context {
        const CKdKernel& kernel;
        const CKdBase& database;
        const ChannelIndex& databaseChannels;
        const ChannelIndex& kernelChannels;
        const CKdFilter& filter;
        const GridSettings& settings;
        ProgrammeColumnLayout::Shape shape;
        NowWindow now;
        bool nowFill = false;
        // Null while no encyclopedia is open.
        GridCatalogue* catalogue = nullptr;
    };

    explicit ProgrammeRowFill(const Context& context);

    // Whether the context's filter takes the programme as its row shows it
    // (the honours test aside, which Append makes).
    bool Matches(CKdTopic& topic) const;

    // Appends the programme's row; false when the honours test refused it.
    bool Append(CKdTopic& topic, GridModel& model) const;
    // Fills an existing row of the model's columns anew; false as above,
    // the row then unchanged.
    bool Rewrite(CKdTopic& topic, GridModel& model, std::size_t row) const;

    // The load-state pictures of the programme's film; none without one.
    static void FillLoadState(GridCell& cell, const CKdTopic& topic);
    static void FillMark(GridCell& cell, std::uint8_t mark);

    // The programme's kernel channel; null for an id the kernel lacks.
    const CKdChannel* KernelChannel(std::uint16_t id) const;

private:
    // The row's film and the encyclopedia's film; nullopt (no row) when the
    // honours test refuses it.
    struct Film {
        RowFilmIdentity identity;
        std::optional<std::uint32_t> catalogueFilm;
    };
    std::optional<Film> GatherFilm(CKdTopic& topic) const;
    // The row's film without the honours test; what Matches gathered for
    // the same programme is taken over once.
    Film Gather(CKdTopic& topic) const;
    // Into a row whose cells are empty.
    void FillCells(CKdTopic& topic, const Film& film, const std::vector<GridModel::Column>& columns,
                   GridRow& row) const;
    void FillCell(std::uint32_t id, CKdTopic& topic, const Film& film, GridCell& cell) const;

    Context context_;
    std::vector<std::uint32_t> unreliableSources_;
    ProgrammeTimeText times_;
    // The film Matches gathered, for the Append of the same programme that
    // follows it: the encyclopedia is searched once per row.
    mutable const CKdTopic* gatheredFor_ = nullptr;
    mutable Film gathered_;
};
