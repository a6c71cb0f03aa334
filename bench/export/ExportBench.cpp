// Exports of one week of a generated database (200 channels x 14 days x 30
// programmes imported from XMLTV: 84 000 programmes, the week 42 000) with
// the shipped templates, into files on disk.
//
// BM_HtmlExportWeek/MODE: the HTML export of the week as the export wizard
//   writes it (ExportOutput::WriteExport), in this process: its time, the
//   most heap it held (libxml2's and libxslt's blocks included), the heap
//   the week's Export document takes as a tree, and the file's size.
// BM_HtmlExportWeekProcess/MODE: kadrum-export of the week in a fresh
//   process against its floor, xsltproc running the same style sheet on the
//   week's Export document written to disk, run in turn in each iteration:
//   both times, resident peaks and their ratio; beside them kadrum-export of
//   a range without programmes (loading the database alone).
// BM_JtvExportWeek: the JTV export of the week (400 files) in this process,
//   durable on disk; BM_JtvExportWeekProcess the same through kadrum-export.
// BM_JtvFilesUnsynced: the floor: the same files' bytes written as new
//   files, never flushed.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/import/GeneratedXmltv.h"
#include "bench/import/StepFigures.h"
#include "bench/support/GeneratedWeekHome.h"
#include "bench/support/MeasuredProcess.h"
#include "core/CKdBase.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/text/Cp1251.h"
#include "printing/CKdExportTemplate.h"
#include "printing/ExportOutput.h"
#include "printing/ExportParams.h"
#include "printing/JtvExport.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TestDates.h"

namespace {

namespace fs = std::filesystem;
using kd::bench::Figures;
using kd::bench::Measure;

constexpr const char* kFirstDay = "2024-03-11";
constexpr const char* kLastDay = "2024-03-17";
// A range the database has no channel-day of.
constexpr const char* kEmptyDay = "2024-04-30";
// The world's clock, for the processes.
constexpr const char* kToday = "2024-03-13";

struct World {
    kd::test::ScopedZone zone{"Europe/Moscow"};
    kd::test::FixedClock clock{kd::test::At(kd::test::DayOf(2024, 3, 13), 12, 0)};
    kd::bench::XmltvShape shape{200, 14, 30, kd::test::DayOf(2024, 3, 11)};
    kd::bench::GeneratedWeekHome folder{"export", {LOADER_MODULE, KADRUM_DEMO_DATA}, shape.channels};
    const fs::path& home = folder.Home();
    fs::path htmlTemplate = fs::path(KADRUM_SOURCE_DIR) / "data" / "Export" / "html.kdx";
    std::string error = folder.Import(shape);
    std::unique_ptr<CKdBase> base = folder.LoadDatabase();
    kd::MemorySettingsStore settings;

    std::unique_ptr<ExportParams> Week(const fs::path& output) const
    {
        auto params = std::make_unique<ExportParams>();
        params->Base = base.get();
        params->Kernel = &folder.Kernel();
        params->Settings = &settings;
        params->DayChoice = 2;
        params->PartMode = 0;
        params->FirstDay = kd::test::DayOf(2024, 3, 11);
        params->LastDay = kd::test::DayOf(2024, 3, 17);
        params->OutputPath = kd::Utf8ToCp1251(output.string());
        return params;
    }

    std::unique_ptr<ExportParams> HtmlWeek(const fs::path& output, int mode) const
    {
        auto params = Week(output);
        auto exporter = std::make_unique<CKdExportTemplate>();
        exporter->LoadDescription(kd::Utf8ToCp1251(htmlTemplate.string()));
        params->ModeIndex = exporter->FindMode(mode);
        params->ModeCode = mode;
        params->Template = std::move(exporter);
        return params;
    }

    // The week's Export document as the style sheet gets it, on disk.
    fs::path ExportDocument(int mode) const
    {
        const fs::path file = home / ("export-" + std::to_string(mode) + ".xml");
        if (!fs::exists(file)) {
            const auto params = HtmlWeek(home / "unused.htm", mode);
            kd::test::WriteFile(file, static_cast<const CKdExportTemplate&>(*params->Template)
                                          .BuildXml(*params, false, nullptr));
        }
        return file;
    }

    bool Failed(benchmark::State& state) const
    {
        if (error.empty() && base != nullptr && folder.Stored() == static_cast<std::size_t>(shape.Programmes()))
            return false;
        state.SkipWithError(("the database was not made: " + error).c_str());
        return true;
    }
};

World& Shared()
{
    static World world;
    return world;
}

void BM_HtmlExportWeek(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    const fs::path output = world.home / "week.htm";
    Figures figures;
    for (auto _ : state) {
        state.PauseTiming();
        const auto params = world.HtmlWeek(output, static_cast<int>(state.range(0)));
        std::vector<std::string> problems;
        state.ResumeTiming();
        bool written = false;
        figures.Add("export", Measure([&] { written = ExportOutput::WriteExport(*params, nullptr, problems); }));
        if (!written) {
            state.SkipWithError("the export failed");
            return;
        }
        // The Export document alone, as a tree: the most of the peak that
        // the transformation needs in any case.
        state.PauseTiming();
        {
            const kd::bench::HeapCount heap;
            const kd::XmlDocument document =
                static_cast<const CKdExportTemplate&>(*params->Template).BuildDocument(*params, false, nullptr);
            figures.Add("document_MB", kd::bench::Megabytes(heap.Now()));
        }
        state.ResumeTiming();
    }
    figures.Report(state);
    state.counters["file_MB"] = kd::bench::Megabytes(fs::file_size(output));
}
BENCHMARK(BM_HtmlExportWeek)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<std::string> ExportCommand(const World& world, const char* first, const char* last,
                                       const std::vector<std::string>& kind, const fs::path& output)
{
    std::vector<std::string> command{EXPORT_TOOL, "--home",  world.home.string(), "--database", world.folder.Database(),
                                     "--first",   first,     "--last",            last,         "--today", kToday};
    command.insert(command.end(), kind.begin(), kind.end());
    command.push_back(output.string());
    return command;
}

void BM_HtmlExportWeekProcess(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    const std::string mode = std::to_string(state.range(0));
    const fs::path document = world.ExportDocument(static_cast<int>(state.range(0)));
    const fs::path sheet = fs::path(world.htmlTemplate).replace_extension(".xsl");
    const std::vector<std::string> html{"--template", world.htmlTemplate.string(), "--mode", mode};
    Figures figures;
    for (auto _ : state) {
        const auto program = kd::bench::RunMeasured(
            MEASURED_RUN, ExportCommand(world, kFirstDay, kLastDay, html, world.home / "week.htm"), world.home);
        const auto floor = kd::bench::RunMeasured(
            MEASURED_RUN, {XSLTPROC, "-o", (world.home / "floor.htm").string(), sheet.string(), document.string()},
            world.home);
        const auto alone = kd::bench::RunMeasured(
            MEASURED_RUN, ExportCommand(world, kEmptyDay, kEmptyDay, html, world.home / "empty.htm"), world.home);
        if (!program.succeeded || !floor.succeeded || !alone.succeeded) {
            state.SkipWithError(("a command failed: " + program.errors + floor.errors + alone.errors).c_str());
            return;
        }
        state.SetIterationTime(program.seconds);
        figures.Add("process_s", program.seconds);
        figures.Add("process_peak_MB", program.peakMegabytes);
        figures.Add("xsltproc_s", floor.seconds);
        figures.Add("xsltproc_peak_MB", floor.peakMegabytes);
        figures.Add("x_xsltproc", program.seconds / floor.seconds);
        figures.Add("database_alone_s", alone.seconds);
        figures.Add("database_alone_peak_MB", alone.peakMegabytes);
        figures.Add("export_alone_x_xsltproc", (program.seconds - alone.seconds) / floor.seconds);
    }
    figures.Report(state);
}
BENCHMARK(BM_HtmlExportWeekProcess)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_JtvExportWeek(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    const fs::path folder = world.home / "jtv";
    fs::create_directories(folder);
    const auto params = world.Week(folder);
    params->ModeIndex = 1;
    for (auto _ : state) {
        std::vector<std::string> problems;
        if (!ExportJtv(*params, &problems)) {
            state.SkipWithError("the JTV export failed");
            return;
        }
    }
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_JtvExportWeek)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JtvExportWeekProcess(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    const fs::path folder = world.home / "jtv-process";
    fs::create_directories(folder);
    Figures figures;
    for (auto _ : state) {
        const auto program = kd::bench::RunMeasured(MEASURED_RUN, ExportCommand(world, kFirstDay, kLastDay, {"--jtv"}, folder),
                                                    world.home);
        const auto alone = kd::bench::RunMeasured(
            MEASURED_RUN, ExportCommand(world, kEmptyDay, kEmptyDay, {"--jtv"}, world.home / "jtv-empty"), world.home);
        if (!program.succeeded || !alone.succeeded) {
            state.SkipWithError(("kadrum-export failed: " + program.errors + alone.errors).c_str());
            return;
        }
        state.SetIterationTime(program.seconds);
        figures.Add("process_s", program.seconds);
        figures.Add("database_alone_s", alone.seconds);
    }
    figures.Report(state);
}
BENCHMARK(BM_JtvExportWeekProcess)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The week's pairs as bytes, each written to a new file with plain writes.
void BM_JtvFilesUnsynced(benchmark::State& state)
{
    World& world = Shared();
    if (world.Failed(state))
        return;
    const fs::path folder = world.home / "jtv-floor";
    const auto params = world.Week(folder);
    params->ModeIndex = 1;
    const JtvExport collected = JtvExport::Collect(*params);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder);
        fs::create_directories(folder);
        state.ResumeTiming();
        for (const JtvExport::Channel& channel : collected.Channels())
            for (const auto& [extension, bytes] :
                 {std::pair{".pdt", std::string_view(channel.pair.DataBytes())},
                  std::pair{".ndx", std::string_view(channel.pair.IndexBytes())}}) {
                const fs::path file = folder / (kd::Cp1251ToUtf8(channel.baseName) + extension);
                const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
                    state.SkipWithError("cannot write the floor's files");
                    return;
                }
                ::close(fd);
            }
    }
}
BENCHMARK(BM_JtvFilesUnsynced)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
