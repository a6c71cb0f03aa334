// The whole import of a generated XMLTV week (200 channels x 14 days x 30 =
// 84 000 programmes, 22 MB) into a database of 84 000 programmes that the
// listing of the week before left: the second week's first seven days are
// stored already, a quarter of their programmes under a shorter title. With
// the demo kernel's categories and the demo encyclopedia, in a program
// folder on disk as kadrum-recognise --merge-into finds it.
//
// BM_RecogniseXmltvWeek, BM_RecogniseGzippedXmltvWeek: the recognition alone,
//   from the file to the programme items of the job's lists: the time per
//   programme and the most heap held.
// BM_ImportXmltvWeekSteps: recognition, preparation, binding, merge and the
//   start-time check one after the other: each step's time (ms) and most
//   heap (MB), and their total time.
// BM_ImportXmltvWeekWhole: the same steps as one import in one heap scope.
// BM_ImportXmltvWeekProcess: kadrum-recognise --merge-into in a fresh
//   process, which loads the database file, imports the week and saves the
//   file: its time and resident peak and what the merge did (new programmes,
//   programmes folded into stored ones); beside it in each iteration its
//   floor, xmllint --stream --noout reading the same file, and the ratio of
//   the two; the same for a run that imports a listing of one programme (the
//   database file alone), and the whole run against a naive XMLTV merge of
//   the same week (about 190 s and 600 MB on this kind of machine).

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/import/DeliverySteps.h"
#include "bench/import/GeneratedXmltv.h"
#include "bench/import/StepFigures.h"
#include "bench/support/GeneratedWeekHome.h"
#include "bench/support/MeasuredProcess.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "encyclopedia/CKdCatalogue.h"
#include "loading/DeliveryImport.h"
#include "loading/ListingResults.h"
#include "tests/loading/IncomingArchiveFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"
#include "tools/recognise/ListingFileRecognition.h"
#include "tools/recognise/ProgramEncyclopedia.h"

namespace {

namespace fs = std::filesystem;
using kd::bench::Figures;
using kd::bench::Measure;
using kd::bench::StepFigures;

constexpr double kNaiveSeconds = 190;
constexpr double kNaiveMegabytes = 600;
// The tool's day: the world's clock.
constexpr const char* kToday = "2024-03-13";

struct World {
    kd::test::ScopedZone zone{"Europe/Moscow"};
    kd::test::FixedClock clock{kd::test::At(kd::test::DayOf(2024, 3, 13), 12, 0)};
    kd::bench::XmltvShape shape{200, 14, 30, kd::test::DayOf(2024, 3, 11)};
    kd::bench::GeneratedWeekHome folder{"import", {LOADER_MODULE, KADRUM_DEMO_DATA}, shape.channels};
    const fs::path& home = folder.Home();
    const fs::path& database = folder.Database();
    fs::path week = home / "week.xml";
    fs::path gzipped = home / "week.xml.gz";
    fs::path single = home / "single.xml"; // one programme
    std::size_t weekBytes = 0;
    std::size_t stored = 0;
    CKdKernel* kernel = &folder.Kernel();
    std::unique_ptr<CKdBase> allChannels = MakeBaseOfAllChannels(*kernel);
    std::unique_ptr<ProgramEncyclopedia> encyclopedia;
    std::string error;

    World()
    {
        // The database the week before left.
        kd::bench::XmltvShape before = shape;
        before.firstDay = AddDays(shape.firstDay, -7);
        error = folder.Import(before);
        stored = folder.Stored();

        kd::bench::XmltvShape second = shape;
        second.retitled = true;
        const std::string xmltv = kd::bench::GeneratedXmltv(second);
        weekBytes = xmltv.size();
        kd::test::WriteFile(week, xmltv);
        kd::test::WriteFile(gzipped, kd::test::Gzip(xmltv));
        kd::test::WriteFile(single, kd::bench::GeneratedXmltv({1, 1, 1, shape.firstDay}));

        encyclopedia = std::make_unique<ProgramEncyclopedia>(home / CKdCatalogue::kFileName);
        const std::unique_ptr<CKdBase> base = LoadDatabase();
        encyclopedia->Catalogue().MarkAutoSelection(base->Festivals(), base->GetAutoSelectFlags(), base->Keywords());
    }

    std::unique_ptr<CKdBase> LoadDatabase() const { return folder.LoadDatabase(); }

    fs::path FreshWork() const { return folder.FreshWork(); }

    bool Failed(benchmark::State& state) const
    {
        if (error.empty() && stored == static_cast<std::size_t>(shape.Programmes()))
            return false;
        state.SkipWithError(("the stored database was not made: " + error).c_str());
        return true;
    }
};

World& Shared()
{
    static World world;
    return world;
}

// The stored database and fresh lists of one import of the week.
struct ImportRun {
    const World& world;
    std::unique_ptr<CKdBase> base = world.LoadDatabase();
    ListingResults results{FirstListingKey(*base)};
    fs::path work = world.FreshWork();

    void Recognise() { RecogniseListingFiles(world.home, {world.week}, *base, *world.kernel, results, work); }
};

void Recognise(benchmark::State& state, const fs::path& file)
{
    World& world = Shared();
    std::size_t programmes = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path work = world.FreshWork();
        ListingResults results;
        state.ResumeTiming();
        const kd::bench::HeapCount heap;
        RecogniseListingFiles(world.home, {file}, *world.allChannels, *world.kernel, results, work);
        programmes = results.Topics().size();
        peak = static_cast<double>(heap.Peak());
    }
    if (programmes != static_cast<std::size_t>(world.shape.Programmes()))
        state.SkipWithError("not every programme was recognised");
    state.counters["programmes"] = static_cast<double>(programmes);
    state.counters["file_MB"] = static_cast<double>(world.weekBytes) / 1e6;
    state.counters["peak_heap_MB"] = kd::bench::Megabytes(static_cast<std::size_t>(peak));
    state.counters["peak_B_per_programme"] = peak / static_cast<double>(world.shape.Programmes());
    state.counters["time_per_programme"] =
        benchmark::Counter(static_cast<double>(world.shape.Programmes()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RecogniseXmltvWeek(benchmark::State& state) { Recognise(state, Shared().week); }
BENCHMARK(BM_RecogniseXmltvWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RecogniseGzippedXmltvWeek(benchmark::State& state) { Recognise(state, Shared().gzipped); }
BENCHMARK(BM_RecogniseGzippedXmltvWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportXmltvWeekSteps(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    Figures figures;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<ImportRun>(world);
        state.ResumeTiming();

        const StepFigures recognise = Measure([&] { run->Recognise(); });
        const std::size_t recognised = run->results.Topics().size();
        const kd::bench::DeliverySteps steps = kd::bench::RunDeliverySteps(
            run->results.Topics(), run->results.Announcements(), run->results.GetListingCounter(), *run->base,
            *world.kernel, &world.encyclopedia->Lookup());

        state.PauseTiming();
        const double total = recognise.milliseconds + steps.prepare.milliseconds + steps.bind.milliseconds +
                             steps.merge.milliseconds + steps.check.milliseconds;
        figures.Add("recognise", recognise);
        steps.AddTo(figures);
        figures.Add("total_ms", total);
        figures.Add("x_faster_than_naive", kNaiveSeconds * 1000 / total);
        figures.Add("recognised", static_cast<double>(recognised));
        figures.Add("delivered", static_cast<double>(steps.delivered));
        figures.Add("added", static_cast<double>(steps.added));
        figures.Add("programmes_after", static_cast<double>(run->base->Topics().size()));
        run.reset();
        state.ResumeTiming();
    }
    figures.Report(state);
    state.counters["programmes_before"] = static_cast<double>(world.stored);
}
BENCHMARK(BM_ImportXmltvWeekSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportXmltvWeekWhole(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    Figures figures;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<ImportRun>(world);
        state.ResumeTiming();

        const StepFigures whole = Measure([&] {
            run->Recognise();
            const DeliveryImportOutcome outcome =
                ImportDelivery(run->results, nullptr, *run->base, *world.kernel, &world.encyclopedia->Lookup());
            benchmark::DoNotOptimize(outcome.added);
        });

        state.PauseTiming();
        figures.Add("import", whole);
        figures.Add("programmes_after", static_cast<double>(run->base->Topics().size()));
        run.reset();
        state.ResumeTiming();
    }
    figures.Report(state);
}
BENCHMARK(BM_ImportXmltvWeekWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

using kd::bench::ProcessFigures;

// The program with its arguments in a fresh process, so that its figures are
// its own.
ProcessFigures RunMeasured(const World& world, const std::vector<std::string>& arguments)
{
    return kd::bench::RunMeasured(MEASURED_RUN, arguments, world.home);
}

// kadrum-recognise --merge-into a fresh copy of the stored database.
ProcessFigures RunTool(const World& world, const fs::path& listing)
{
    const fs::path copy = world.home / "Databases" / "Copy.kdm";
    fs::copy_file(world.database, copy, fs::copy_options::overwrite_existing);
    return RunMeasured(world, {RECOGNISE_TOOL, "--home", world.home.string(), "--today", kToday, "--merge-into",
                               copy.string(), listing.string()});
}

// The floor: the same file read by libxml2's streaming reader alone.
ProcessFigures RunXmllint(const World& world)
{
    return RunMeasured(world, {XMLLINT, "--stream", "--noout", world.week.string()});
}

// The figure of "N new programmes, M folded into stored ones, ..." that
// stands before the words; -1 when the line has none.
double Count(const std::string& line, const std::string& words)
{
    const std::size_t at = line.find(" " + words);
    if (at == std::string::npos)
        return -1;
    const std::size_t start = line.find_last_not_of("0123456789", at - 1);
    return std::stod(line.substr(start + 1, at - start - 1));
}

void BM_ImportXmltvWeekProcess(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    Figures figures;
    for (auto _ : state) {
        const ProcessFigures floor = RunXmllint(world);
        const ProcessFigures import = RunTool(world, world.week);
        const ProcessFigures alone = RunTool(world, world.single);
        if (!floor.succeeded) {
            state.SkipWithError(("xmllint failed: " + floor.errors).c_str());
            return;
        }
        if (!import.succeeded || !alone.succeeded) {
            state.SkipWithError(("kadrum-recognise failed: " + import.errors + alone.errors).c_str());
            return;
        }
        state.SetIterationTime(import.seconds);
        figures.Add("process_s", import.seconds);
        figures.Add("process_peak_MB", import.peakMegabytes);
        figures.Add("xmllint_stream_s", floor.seconds);
        figures.Add("x_xmllint_stream", import.seconds / floor.seconds);
        figures.Add("new_programmes", Count(import.output, "new programmes"));
        figures.Add("folded_programmes", Count(import.output, "folded into stored ones"));
        figures.Add("database_alone_s", alone.seconds);
        figures.Add("database_alone_peak_MB", alone.peakMegabytes);
        figures.Add("x_faster_than_naive", kNaiveSeconds / import.seconds);
        figures.Add("share_of_naive_memory", import.peakMegabytes / kNaiveMegabytes);
    }
    figures.Report(state);
}
BENCHMARK(BM_ImportXmltvWeekProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
