// The print preview of a generated week (PreviewWeek): the time before the
// first page shows, as the preview lays the run out and draws its first
// page, with fixed text metrics.

#include <benchmark/benchmark.h>

#include "bench/print/PreviewWeek.h"

namespace {

void BM_PrintPreviewWeek(benchmark::State& state)
{
    const kd::bench::PreviewWeek* week = kd::bench::SharedPreviewWeek(state);
    if (week == nullptr)
        return;
    kd::bench::Preview preview(*week);
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = preview.ShowFirstPage());
    state.counters["pages"] = pages;
    state.counters["items"] = static_cast<double>(preview.view.GetItems().size());
}
BENCHMARK(BM_PrintPreviewWeek)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
