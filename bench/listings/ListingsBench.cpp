// The listing readers on generated listings of 84 000 programmes (200
// channels x 14 days x 30): a block listing and a solid listing, each read
// into the job's lists and put in order; the solid listing both with one
// block per channel and with one block per channel and day, as the
// recognition module writes XMLTV. Reported: the time per programme and the
// heap per programme, the most held while reading and what the lists keep;
// beside each reader its floor, the same file read and split into lines.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "bench/support/HeapCounter.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/TvDate.h"
#include "loading/BlockListingReader.h"
#include "loading/ListingContext.h"
#include "loading/ListingResults.h"
#include "loading/SolidListingReader.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/TestText.h"

namespace {

// Writes one made-up schedule to disk in three layouts, then measures the listing readers on it.
// Shared builds the Fixture at first use: it fills the base and the kernel with channels 1 to 200
// and writes the files. A benchmark hands its reading function to Timed or Memory, which go
// through ReadListing for new result lists over that same base and kernel; SplitIntoLines needs
// only the file. The per-programme figures divide by kProgrammes, so the writers must put out
// exactly that many programmes.
constexpr int kChannels = 200;
constexpr int kDays = 14;
constexpr int kPerDay = 30;
constexpr int kProgrammes = kChannels * kDays * kPerDay;
// 06:00 to 01:20 the next morning.
constexpr int kStepMinutes = 40;

using kd::test::W;

// A title of the usual kinds; every fifth programme has a description.
std::string Title(int channel, int day, int k)
{
    // The film number is the same for a channel's whole day: channel 12 on day 3 gives 1203 for k
    // = 1, 5, 9 and so on, so titles repeat within a day as well as between days.
    switch (k % 4) {
    case 0: return W("Новости");
    case 1: return W("Х/ф «Фильм номер ") + std::to_string(channel * 100 + day) + W("» (до 12:30)");
    case 2: return W("Т/с \"Улицы разбитых фонарей\" ") + std::to_string(k) + W("-я серия");
    default: return W("Документальный цикл: ") + std::to_string(k) + W(", 12+");
    }
}

std::string Description(int k) { return W("Описание передачи ") + std::to_string(k) + W(", первая строка"); }

// Members are initialised in the order they stand here: the zone before the dates and the clock,
// the folder before the three paths built from it.
struct Fixture {
    kd::test::ScopedZone zone{"Europe/Moscow"};
    std::time_t firstDay = kd::test::DayOf(2024, 3, 11);
    kd::test::FixedClock clock{kd::test::At(kd::test::DayOf(2024, 3, 13), 12, 0)};
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kadrum-bench-listings";
    std::filesystem::path blocks = folder / "blocks.txt";
    std::filesystem::path solid = folder / "solid.txt";
    std::filesystem::path solidDays = folder / "solid-days.txt";
    CKdBase base;
    CKdKernel kernel;

    Fixture()
    {
        // Each number is entered twice, as a subscribed locale in the base and as a channel in the
        // kernel, under the same id that the writers put into the files.
        for (int c = 1; c <= kChannels; ++c) {
            const auto id = static_cast<std::uint16_t>(c);
            base.Locales().push_back(std::make_unique<CKdLocale>(id, "channel", 0, true, c));
            base.Locales().back()->SetFlags(CKdLocale::kSubscribed);
            kernel.GetChannels().push_back(std::make_unique<CKdChannel>(id, 1, "channel",
                                                                        std::vector<std::uint16_t>{}, 0, 1));
        }
        // An ofstream does not make missing folders, so this comes before the three writes.
        std::filesystem::create_directories(folder);
        WriteBlocks();
        WriteSolid(solid, false);
        WriteSolid(solidDays, true);
    }
    // Runs at program exit, as the fixture is a static. With an error_code remove_all reports a
    // failed removal there instead of throwing out of a destructor.
    ~Fixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void WriteBlocks() const
    {
        std::ofstream out(blocks, std::ios::binary);
        out << "KADRUM PROGRAM BLOCKS\r\n\r\n";
        for (int c = 1; c <= kChannels; ++c) {
            for (int d = 0; d < kDays; ++d) {
                std::tm date{};
                const std::time_t day = AddDays(firstDay, d);
                gmtime_r(&day, &date);
                char header[64];
                std::snprintf(header, sizeof header, "%02d.%02d\t%d\t+03:00\t", date.tm_mday, date.tm_mon + 1, c);
                out << header << W("Канал ") << c << "\r\n";
                for (int k = 0; k < kPerDay; ++k) {
                    // The block file carries only a clock time, so the minutes wrap at midnight: k
                    // = 26 gives 23:20, k = 27 gives 1440 % 1440 = 0, that is 00:00, still under
                    // the header of the day before.
                    const int minutes = (6 * 60 + k * kStepMinutes) % (24 * 60);
                    char time[16];
                    std::snprintf(time, sizeof time, "\t%02d:%02d\t", minutes / 60, minutes % 60);
                    out << time << Title(c, d, k) << "\r\n";
                    // k = 0, 5, 10, 15, 20 and 25 get a description, six a day and 16 800 in a
                    // file. WriteSolid makes the same test, which keeps the texts of the files
                    // alike.
                    if (k % 5 == 0)
                        out << "\t\t" << Description(k) << "\r\n";
                }
                out << "\r\n";
            }
        }
    }

    void WriteSolid(const std::filesystem::path& file, bool blockPerDay) const
    {
        std::ofstream out(file, std::ios::binary);
        out << "KADRUM PROGRAM SOLID\n\n";
        for (int c = 1; c <= kChannels; ++c) {
            // One heading per channel makes 200 blocks in the file; with blockPerDay the heading
            // is repeated for each day, 200 x 14 = 2800 blocks of the same programmes. The empty
            // line after a block follows the same switch.
            if (!blockPerDay)
                out << c << '\t' << W("Канал ") << c << '\n';
            for (int d = 0; d < kDays; ++d) {
                if (blockPerDay)
                    out << c << '\t' << W("Канал ") << c << '\n';
                for (int k = 0; k < kPerDay; ++k) {
                    // The minutes run up to 29 x 40 = 1160, so At has to carry them over the hour
                    // and over midnight: k = 27 is 1080 minutes after 06:00, 00:00 of the next
                    // date.
                    const std::time_t start = kd::test::At(AddDays(firstDay, d), 6, k * kStepMinutes);
                    out << '\t' << Stamp(start) << '\t' << Stamp(start + kStepMinutes * 60) << '\t'
                        << Title(c, d, k) << '\n';
                    if (k % 5 == 0)
                        out << "\t\t" << Description(k) << '\n';
                }
                if (blockPerDay)
                    out << '\n';
            }
            if (!blockPerDay)
                out << '\n';
        }
    }

    // The offset is literal text, not taken from the zone, so a stamp is right only while local
    // time is three hours ahead of UTC, as in the fixture's Moscow zone.
    static std::string Stamp(std::time_t moment)
    {
        std::tm local{};
        localtime_r(&moment, &local);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S +0300", &local);
        return text;
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Reads the file into fresh lists and puts them in order.
template <class Read>
std::unique_ptr<ListingResults> ReadListing(Read read)
{
    Fixture& fixture = Shared();
    auto results = std::make_unique<ListingResults>();
    // Only the result lists are new for each read; the base and the kernel are the fixture's,
    // shared by all the benchmarks.
    ListingContext context{fixture.base, fixture.kernel, *results};
    read(context);
    benchmark::DoNotOptimize(results->Topics().data());
    return results;
}

template <class Read>
void Timed(benchmark::State& state, Read read)
{
    Shared(); // the files are written before the clock runs
    std::size_t programmes = 0;
    for (auto _ : state) {
        auto results = ReadListing(read);
        programmes = results->Topics().size();
        state.PauseTiming();
        results.reset(); // freeing is not reading
        state.ResumeTiming();
    }
    // The count of the last iteration. The time below is divided by the constant instead, so a
    // reader that dropped programmes would show it here and not there.
    state.counters["programmes"] = static_cast<double>(programmes);
    // The rate is programmes times iterations over the time, and kInvert turns it into seconds per
    // programme: 420 ms an iteration would give 0.42 / 84 000, or 5 microseconds.
    state.counters["time_per_programme"] = benchmark::Counter(
        static_cast<double>(kProgrammes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The fixture is built before the loop, or its own allocations would fall into the first heap
// count. Now is read while results is still alive, so it includes what the lists keep.
template <class Read>
void Memory(benchmark::State& state, Read read)
{
    Shared();
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        const kd::bench::HeapCount heap;
        auto results = ReadListing(read);
        peak = static_cast<double>(heap.Peak()) / kProgrammes;
        kept = static_cast<double>(heap.Now()) / kProgrammes;
    }
    state.counters["peak_B_per_programme"] = peak;
    state.counters["kept_B_per_programme"] = kept;
}

void ReadBlocks(ListingContext& context)
{
    // Read needs somewhere to put this value; the benchmark does not use it.
    int complete = 0;
    BlockListingReader(context).Read(Shared().blocks, nullptr, 0, complete);
}

void ReadSolid(ListingContext& context) { SolidListingReader(context).Read(Shared().solid, nullptr); }

void ReadSolidDays(ListingContext& context) { SolidListingReader(context).Read(Shared().solidDays, nullptr); }

void BM_BlockListing(benchmark::State& state) { Timed(state, ReadBlocks); }
BENCHMARK(BM_BlockListing)->Unit(benchmark::kMillisecond);

void BM_SolidListing(benchmark::State& state) { Timed(state, ReadSolid); }
BENCHMARK(BM_SolidListing)->Unit(benchmark::kMillisecond);

void BM_SolidListingDayBlocks(benchmark::State& state) { Timed(state, ReadSolidDays); }
BENCHMARK(BM_SolidListingDayBlocks)->Unit(benchmark::kMillisecond);

// The floor of each reader: the same file read whole and split into lines.
void SplitIntoLines(benchmark::State& state, const std::filesystem::path& file)
{
    Shared();
    std::size_t lines = 0;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        lines = 0;
        // An empty line counts too, as find then returns at itself. Without a last line feed, min
        // turns npos into the text's size, and at = end + 1 ends the loop.
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string_view line(text.data() + at, end - at);
            benchmark::DoNotOptimize(line.data());
            ++lines;
            at = end + 1;
        }
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_BlockListingLinesFloor(benchmark::State& state) { SplitIntoLines(state, Shared().blocks); }
BENCHMARK(BM_BlockListingLinesFloor)->Unit(benchmark::kMillisecond);

void BM_SolidListingLinesFloor(benchmark::State& state) { SplitIntoLines(state, Shared().solid); }
BENCHMARK(BM_SolidListingLinesFloor)->Unit(benchmark::kMillisecond);

void BM_SolidListingDayBlocksLinesFloor(benchmark::State& state) { SplitIntoLines(state, Shared().solidDays); }
BENCHMARK(BM_SolidListingDayBlocksLinesFloor)->Unit(benchmark::kMillisecond);

// One iteration is enough for the memory runs: Memory overwrites its two figures on each pass and
// does not average them.
void BM_BlockListingMemory(benchmark::State& state) { Memory(state, ReadBlocks); }
BENCHMARK(BM_BlockListingMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolidListingMemory(benchmark::State& state) { Memory(state, ReadSolid); }
BENCHMARK(BM_SolidListingMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolidListingDayBlocksMemory(benchmark::State& state) { Memory(state, ReadSolidDays); }
BENCHMARK(BM_SolidListingDayBlocksMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
