// The print preview's first page of the generated week (PreviewWeek) beside
// its floor, in turn in every iteration: the layout alone (of the items the
// collection made, fixed text metrics) and the style sheet alone (its
// transformations of the week's seven Print documents, built beforehand,
// and of the first page's). x_floor is the first page's time over the
// floor's.
// BM_PrintDocumentsWeek: the making of those Print documents (the
// programmes' texts parsed into trees as they are written), which the first
// page needs and the floor leaves out.

#include <chrono>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/print/PreviewWeek.h"
#include "core/CKdTopic.h"
#include "platform/text/Cp1251.h"
#include "platform/xml/XslStyleSheet.h"
#include "printing/CKdPrintTemplate.h"
#include "printing/ExportSelection.h"

namespace {

double MillisecondsOf(const auto& step)
{
    const auto begin = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

// The run's Print documents: one per day, then the first page's.
std::vector<kd::XmlDocument> PrintDocuments(const ExportParams& params, const CKdPrintTemplate& print)
{
    const ExportSelection selection(params);
    std::map<std::time_t, std::vector<CKdTopic*>> days;
    for (const auto& unit : params.Base->Units()) {
        if (!selection.TakesDay(unit->GetDay()))
            continue;
        for (CKdTopic* topic : unit->Topics())
            if (selection.Takes(*topic))
                days[unit->GetDay()].push_back(topic);
    }
    std::vector<kd::XmlDocument> documents(days.size() + 1);
    std::size_t i = 0;
    for (const auto& [day, programmes] : days)
        print.BuildDocument(params, &programmes, -1, documents[i++]);
    print.BuildDocument(params, nullptr, 1, documents[i]);
    return documents;
}

void BM_PrintPreviewWeekAgainstFloor(benchmark::State& state)
{
    const kd::bench::PreviewWeek* week = kd::bench::SharedPreviewWeek(state);
    if (week == nullptr)
        return;
    kd::bench::Preview preview(*week);
    CKdPrintView& view = preview.view;
    printing_test::FixedMetrics& metrics = preview.metrics;
    const ExportParams& params = *preview.params;
    preview.ShowFirstPage();
    const std::vector<CKdPrintItem> collected = [&] {
        std::vector<CKdPrintItem> items;
        view.GetTemplate()->CollectPrograms(items, params, nullptr);
        return items;
    }();
    const CKdPrintView::PageFrame frame = view.MeasureFrame(metrics, 1);
    std::vector<kd::XmlDocument> documents = PrintDocuments(params, *view.GetTemplate());
    kd::XslStyleSheet sheet;
    if (!sheet.LoadFile(kd::Cp1251ToUtf8(view.GetTemplate()->GetXslPath()))) {
        state.SkipWithError("the style sheet does not load");
        return;
    }

    double firstPage = 0, layout = 0, styleSheet = 0;
    for (auto _ : state) {
        firstPage += MillisecondsOf([&] { preview.ShowFirstPage(); });

        std::vector<CKdPrintItem> items = collected;
        view.Relayout();
        view.LoadFonts();
        layout += MillisecondsOf(
            [&] { view.LayoutItems(metrics, frame.contentTop, frame.contentBottom, std::move(items), nullptr); });

        std::vector<std::optional<kd::XslResultTree>> results;
        std::string error;
        styleSheet += MillisecondsOf([&] {
            for (kd::XmlDocument& document : documents)
                results.push_back(sheet.Apply(document, error));
        });

    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_page_ms"] = firstPage / n;
    state.counters["layout_ms"] = layout / n;
    state.counters["style_sheet_ms"] = styleSheet / n;
    state.counters["x_floor"] = firstPage / (layout + styleSheet);
    state.counters["items"] = static_cast<double>(collected.size());
}
BENCHMARK(BM_PrintPreviewWeekAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PrintDocumentsWeek(benchmark::State& state)
{
    const kd::bench::PreviewWeek* week = kd::bench::SharedPreviewWeek(state);
    if (week == nullptr)
        return;
    kd::bench::Preview preview(*week);
    preview.ShowFirstPage();
    std::size_t documents = 0;
    for (auto _ : state) {
        std::vector<kd::XmlDocument> built = PrintDocuments(*preview.params, *preview.view.GetTemplate());
        documents = built.size();
        state.PauseTiming();
        built.clear();
        state.ResumeTiming();
    }
    state.counters["documents"] = static_cast<double>(documents);
}
BENCHMARK(BM_PrintDocumentsWeek)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
