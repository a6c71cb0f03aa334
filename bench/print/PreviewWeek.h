#pragma once
// The print run of a generated week (200 channels x 7 days x 30 programmes
// imported from XMLTV, 42 000 programmes, in a database of 14 days) with the
// shipped print template on its first page format, and what the preview
// does before it shows the first page: the layout (the collection through
// the style sheet included) and the page's header and footer.

#include <memory>

#include <benchmark/benchmark.h>

#include "bench/support/GeneratedWeekHome.h"
#include "core/CKdBase.h"
#include "platform/settings/MemorySettingsStore.h"
#include "printing/CKdPrintView.h"
#include "printing/ExportParams.h"
#include "tests/printing/PrintFixture.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"

namespace kd::bench {

struct PreviewWeek {
    kd::test::ScopedZone zone;
    kd::test::FixedClock clock;
    XmltvShape shape;
    GeneratedWeekHome folder;
    std::string error;
    std::unique_ptr<CKdBase> base;
    kd::MemorySettingsStore settings;

    PreviewWeek();

    // The week with the shipped template; the template is the record's.
    std::unique_ptr<ExportParams> Run() const;
    bool Failed() const;
};

// The week, made once; null, the benchmark skipped, when it was not made.
const PreviewWeek* SharedPreviewWeek(benchmark::State& state);

// The week's run in a preview's view, with fixed text metrics.
struct Preview {
    std::unique_ptr<ExportParams> params;
    CKdPrintView view;
    printing_test::FixedMetrics metrics;

    explicit Preview(const PreviewWeek& week);
    // The preview's first page: the layout and the page drawn; the pages.
    int ShowFirstPage();
};

} // namespace kd::bench
