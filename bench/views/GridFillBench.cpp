// The programme grid's fill of one whole day for all channels into its
// model, on generated databases of 20 and 200 channels x 14 days x 30
// programmes a day (600 and 6 000 rows), with the default view filter "Все
// передачи" and the default columns, sorted by start. The fill is meant to
// grow with the rows: the 200-channel fill should take under twelve times
// the 20-channel one. The counter "row" is the time per row.
//
// A fill runs on a user's action or a timer, with the database and the grid
// long out of the processor's caches: FillDay empties the caches before each
// fill (outside the timing). FillDayWarm repeats the fill on warm caches,
// where 600 rows stay in the core's own cache and 6 000 do not.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/views/GridFakes.h"
#include "views/logic/DefaultFilters.h"
#include "views/logic/ProgrammeGrid.h"

namespace {

using kd::test::W;

struct Fixture {
    kd::test::ScopedZone zone {"Europe/Moscow"};
    std::time_t day = kd::test::DayOf(2024, 3, 13);
    kd::test::FixedClock clock {kd::test::At(day, 12, 0)};
    CKdBase base;
    CKdKernel kernel;
    kd::MemorySettingsStore settings;
    views_test::RecordingGridWidget widget;
    views_test::RecordingDossier dossier;
    views_test::RecordingHost host;
    ProgrammeGrid grid {widget, settings};

    explicit Fixture(int channels)
    {
        kd::test::GeneratedShape shape;
        shape.channels = channels;
        shape.days = 14;
        shape.perDay = 30;
        shape.firstDay = kd::test::DayOf(2024, 3, 11);
        shape.films = 40 * channels;
        shape.reviewed = 10 * channels;
        shape.queued = channels;
        GenerateDatabase(base, shape);

        auto& categories = kernel.GetCategories();
        categories.push_back(std::make_unique<CKdCategory>(1, W("Кино"), W("Фильмы"), W("х/ф;фильм"), ""));
        categories.push_back(std::make_unique<CKdCategory>(3, W("Сериалы"), W("Сериалы"), W("т/с;сериал"), ""));
        categories.push_back(std::make_unique<CKdCategory>(10, W("Спорт"), W("Спорт"), W("футбол;хоккей"), ""));
        categories.push_back(std::make_unique<CKdCategory>(255, W("(неопределённая)"), "", "", ""));
        for (int c = 1; c <= channels; ++c) {
            kernel.GetChannels().push_back(std::make_unique<CKdChannel>(static_cast<std::uint16_t>(c), 1,
                                                                        W("Канал ") + std::to_string(c),
                                                                        std::vector<std::uint16_t> {}, 0, 1));
            kernel.GetChannels().back()->ResolveCategory(categories);
        }
        CreateDefaultViewFilters(settings, &kernel, nullptr, nullptr);
        host.database = &base;
        host.kernel = &kernel;
        grid.Attach(&host, &dossier);
        grid.OnInitialUpdate();
        // The first fill derives the programmes' categories once.
        Fill();
    }

    std::size_t Fill()
    {
        grid.ShowProgrammes(0, day, ProgrammeGrid::kDay, nullptr, false, false);
        return grid.GetModel().GetRowCount();
    }
};

Fixture& FixtureOf(long channels)
{
    static std::map<long, std::unique_ptr<Fixture>> fixtures;
    auto& fixture = fixtures[channels];
    if (!fixture)
        fixture = std::make_unique<Fixture>(static_cast<int>(channels));
    return *fixture;
}

// Writes over more memory than the processor caches hold.
void EvictCaches()
{
    static std::vector<std::uint64_t> buffer(64 * 1024 * 1024 / sizeof(std::uint64_t));
    for (std::uint64_t& word : buffer)
        word += 1;
    benchmark::DoNotOptimize(buffer.data());
}

void Report(benchmark::State& state, std::size_t rows)
{
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["row"] = benchmark::Counter(static_cast<double>(rows),
                                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FillDay(benchmark::State& state)
{
    Fixture& fixture = FixtureOf(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EvictCaches();
        state.ResumeTiming();
        rows = fixture.Fill();
        benchmark::DoNotOptimize(rows);
    }
    Report(state, rows);
}
BENCHMARK(FillDay)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void FillDayWarm(benchmark::State& state)
{
    Fixture& fixture = FixtureOf(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = fixture.Fill();
        benchmark::DoNotOptimize(rows);
    }
    Report(state, rows);
}
BENCHMARK(FillDayWarm)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
