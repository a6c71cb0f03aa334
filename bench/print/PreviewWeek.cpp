/*
 * Makes the generated database and the print run that the preview benchmarks share.
 * SharedPreviewWeek builds the week once and checks it; a Preview takes its own parameters from
 * Run, and ShowFirstPage lays them out and draws. The week must outlive its previews, as the
 * parameters point into it.
 */
#include "bench/print/PreviewWeek.h"

#include "platform/text/Cp1251.h"
#include "tests/support/TestDates.h"

namespace kd::bench {

// Initialisation follows the header's order of members, which matters here: the folder needs the
// shape, and the import comes before the database is loaded.
PreviewWeek::PreviewWeek()
    : zone("Europe/Moscow"), clock(kd::test::At(kd::test::DayOf(2024, 3, 13), 12, 0)),
      shape{200, 14, 30, kd::test::DayOf(2024, 3, 11)},
      folder("print", {LOADER_MODULE, KADRUM_DEMO_DATA}, shape.channels), error(folder.Import(shape)),
      base(folder.LoadDatabase())
{
}

std::unique_ptr<ExportParams> PreviewWeek::Run() const
{
    auto params = std::make_unique<ExportParams>();
    params->Base = base.get();
    params->Kernel = &folder.Kernel();
    params->Settings = &settings;
    params->Print = true;
    params->DayChoice = 2;
    params->PartMode = 0;
    params->FirstDay = kd::test::DayOf(2024, 3, 11);
    params->LastDay = kd::test::DayOf(2024, 3, 17);
    params->Template = printing_test::LoadPrintTemplate(kd::Utf8ToCp1251(KADRUM_SOURCE_DIR "/data/Print/default.kdp"));
    params->TemplateIndex = 0;
    params->ModeIndex = 1;
    params->ModeCode = 2;
    params->LayoutIndex = 0;
    return params;
}

bool PreviewWeek::Failed() const
{
    return !error.empty() || base == nullptr || folder.Stored() != static_cast<std::size_t>(shape.Programmes());
}

const PreviewWeek* SharedPreviewWeek(benchmark::State& state)
{
    static const PreviewWeek week;
    if (!week.Failed())
        return &week;
    state.SkipWithError(("the database was not made: " + week.error).c_str());
    return nullptr;
}

Preview::Preview(const PreviewWeek& week) : params(week.Run()) { view.SetParams(params.get()); }

int Preview::ShowFirstPage()
{
    // Clearing the drawn texts and the old layout makes each call start afresh, so repeated calls
    // measure the same work.
    metrics.drawn.clear();
    view.Relayout();
    view.LayOut(metrics, 1, nullptr);
    view.DrawPage(metrics, 1);
    return view.GetPageCount();
}

} // namespace kd::bench
