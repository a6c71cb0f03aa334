// The print preparation of a week for 20 and for 200 channels (30
// programmes a channel a day, 4 200 and 42 000 programmes) with the shipped
// print template on A4 in one column: PrintWeek collects the items through
// the style sheet, one day at a time, and lays them out into pages with
// fixed text metrics; PrintLayoutOnly lays out items collected once, a fresh
// copy each time. The counter "pages" is pages laid out per second.
//
// The layout is meant to grow with the items: 200 channels under twelve
// times the time of 20 (50 and 100 show the way there). The whole
// preparation grows faster than the programmes: each day's Print document
// of 200 channels is ten times as large, and building and freeing its
// trees is mostly the allocator's work.

#include <memory>

#include <benchmark/benchmark.h>

#include "core/TvDate.h"
#include "printing/CKdPrintView.h"
#include "tests/printing/PrintedDatabase.h"

namespace {

struct Week {
    printing_test::PrintedDatabase database;
    std::unique_ptr<ExportParams> params;
    CKdPrintView view;
    printing_test::FixedMetrics metrics;

    explicit Week(int channels) : database(channels, 7, 30, 40 * channels), params(database.Run())
    {
        params->LastDay = AddDays(params->FirstDay, 6);
        view.SetParams(params.get());
    }

    int Prepare()
    {
        view.Relayout();
        view.LayOut(metrics, 1, nullptr);
        return view.GetPageCount();
    }
};

void PrintWeek(benchmark::State& state)
{
    Week week(static_cast<int>(state.range(0)));
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = week.Prepare());
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["items"] = static_cast<double>(week.view.GetItems().size());
}
BENCHMARK(PrintWeek)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void PrintLayoutOnly(benchmark::State& state)
{
    Week week(static_cast<int>(state.range(0)));
    std::vector<CKdPrintItem> collected;
    week.view.GetTemplate()->CollectPrograms(collected, *week.params, nullptr);
    week.view.LoadFonts();
    const CKdPrintView::PageFrame frame = week.view.MeasureFrame(week.metrics, 1);
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The last layout's items are freed outside the measure.
        week.view.Relayout();
        std::vector<CKdPrintItem> items = collected;
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            pages = week.view.LayoutItems(week.metrics, frame.contentTop, frame.contentBottom, std::move(items), nullptr));
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["items"] = static_cast<double>(week.view.GetItems().size());
}
BENCHMARK(PrintLayoutOnly)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
