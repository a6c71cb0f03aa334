// The whole import step on a generated XMLTV week of 84 000 programmes (200
// channels x 14 days x 30, Russian titles and descriptions), plain and
// gzipped: from a file in Incoming/ through the scan, the unpacking, the
// recognition module and the solid listing reader to the programme items
// of the job's lists. Reported: the time per programme, the most heap held
// during the step and the process's resident peak.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include "bench/support/HeapCounter.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/TvDate.h"
#include "loading/IncomingListings.h"
#include "loading/ListingContext.h"
#include "loading/ListingResults.h"
#include "platform/module/ModuleLibrary.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/loading/IncomingArchiveFixture.h"
#include "tests/support/TestText.h"

namespace {

constexpr int kChannels = 200;
constexpr int kDays = 14;
constexpr int kPerDay = 30;
constexpr int kProgrammes = kChannels * kDays * kPerDay;
constexpr int kStepMinutes = 40;

namespace fs = std::filesystem;

std::string Stamp(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S +0300", &local);
    return text;
}

struct Fixture {
    kd::test::ScopedZone zone{"Europe/Moscow"};
    std::time_t firstDay = kd::test::DayOf(2024, 3, 11);
    kd::test::FixedClock clock{kd::test::At(kd::test::DayOf(2024, 3, 13), 12, 0)};
    fs::path folder = fs::temp_directory_path() / "kadrum-bench-import";
    std::string xmltv;
    std::string gzipped;
    CKdBase base;
    CKdKernel kernel;
    std::shared_ptr<kd::ModuleLibrary> module = std::make_shared<kd::ModuleLibrary>();

    Fixture()
    {
        for (int c = 1; c <= kChannels; ++c) {
            const auto id = static_cast<std::uint16_t>(c);
            const std::string title = kd::test::W("Канал ") + std::to_string(c);
            base.Locales().push_back(std::make_unique<CKdLocale>(id, title, 0, true, c));
            base.Locales().back()->SetFlags(CKdLocale::kSubscribed);
            kernel.GetChannels().push_back(
                std::make_unique<CKdChannel>(id, 1, title, std::vector<std::uint16_t>{}, 0, 1));
        }
        MakeXmltv();
        gzipped = kd::test::Gzip(xmltv);
        fs::create_directories(folder / "Libs");
        fs::copy_file(LOADER_MODULE, folder / "Libs" / "loader.dll", fs::copy_options::overwrite_existing);
        module->Load(folder / "Libs" / "loader.dll");
    }
    ~Fixture()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void MakeXmltv()
    {
        xmltv = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv generator-info-name=\"bench\">\n";
        for (int c = 1; c <= kChannels; ++c)
            xmltv += "  <channel id=\"ch" + std::to_string(c) + ".tv\"><display-name lang=\"ru\">Канал " +
                     std::to_string(c) + "</display-name><display-name lang=\"en\">Channel " + std::to_string(c) +
                     "</display-name></channel>\n";
        for (int c = 1; c <= kChannels; ++c)
            for (int d = 0; d < kDays; ++d)
                for (int k = 0; k < kPerDay; ++k) {
                    const std::time_t start = kd::test::At(AddDays(firstDay, d), 6, k * kStepMinutes);
                    xmltv += "  <programme start=\"" + Stamp(start) + "\" stop=\"" +
                             Stamp(start + kStepMinutes * 60) + "\" channel=\"ch" + std::to_string(c) +
                             ".tv\">\n    <title lang=\"ru\">" + Title(c, d, k) +
                             "</title>\n    <title lang=\"en\">Programme " + std::to_string(k) + "</title>\n";
                    if (k % 5 == 0)
                        xmltv += "    <desc lang=\"ru\">Описание передачи " + std::to_string(k) +
                                 ", первая строка и вторая</desc>\n    <category lang=\"ru\">Фильм</category>\n"
                                 "    <country>Франция</country><date>1999</date>\n";
                    xmltv += "  </programme>\n";
                }
        xmltv += "</tv>\n";
    }

    static std::string Title(int channel, int day, int k)
    {
        switch (k % 4) {
        case 0: return "Новости";
        case 1: return "Х/ф «Фильм номер " + std::to_string(channel * 100 + day) + "»";
        case 2: return "Т/с &quot;Улицы разбитых фонарей&quot; " + std::to_string(k) + "-я серия";
        default: return "Документальный цикл: " + std::to_string(k);
        }
    }

    // A fresh program folder's Incoming/ and Cache/ with the file in Incoming/.
    IncomingFolders Prepare(const std::string& name, const std::string& bytes) const
    {
        IncomingFolders folders = IncomingFolders::Of(folder);
        std::error_code ignored;
        fs::remove_all(folders.incoming, ignored);
        fs::remove_all(folders.cache, ignored);
        fs::create_directories(folders.incoming);
        fs::create_directories(folders.incomingCache);
        std::ofstream(folders.incoming / name, std::ios::binary).write(bytes.data(),
                                                                       static_cast<std::streamsize>(bytes.size()));
        return folders;
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// One import step into fresh lists; the number of programme items made.
std::size_t Import(const IncomingFolders& folders)
{
    Fixture& fixture = Shared();
    ListingResults results;
    ListingContext context{fixture.base, fixture.kernel, results};
    const LoadedRecords loaded;
    IncomingListings listings(context, folders, loaded, {}, fixture.module);
    listings.RunCycle();
    return results.Topics().size();
}

void Step(benchmark::State& state, bool gzipped)
{
    Fixture& fixture = Shared();
    std::size_t programmes = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const IncomingFolders folders =
            fixture.Prepare(gzipped ? "week.xml.gz" : "week.xml", gzipped ? fixture.gzipped : fixture.xmltv);
        state.ResumeTiming();
        const kd::bench::HeapCount heap;
        programmes = Import(folders);
        peak = static_cast<double>(heap.Peak());
    }
    if (programmes != static_cast<std::size_t>(kProgrammes))
        state.SkipWithError("not every programme was imported");
    state.counters["programmes"] = static_cast<double>(programmes);
    state.counters["file_MB"] = static_cast<double>(fixture.xmltv.size()) / 1e6;
    state.counters["peak_heap_MB"] = peak / 1e6;
    state.counters["peak_B_per_programme"] = peak / kProgrammes;
    // The heap count sees only the program's own allocations; the XML
    // processor's document shows in the process's resident peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["process_peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
    state.counters["time_per_programme"] = benchmark::Counter(
        static_cast<double>(kProgrammes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ImportXmltvWeek(benchmark::State& state) { Step(state, false); }
BENCHMARK(BM_ImportXmltvWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportGzippedXmltvWeek(benchmark::State& state) { Step(state, true); }
BENCHMARK(BM_ImportGzippedXmltvWeek)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace


