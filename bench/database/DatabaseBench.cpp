// The programme database on generated databases of 14 days x 30 programmes
// on 50 to 400 channels (21 000 to 168 000 programmes), with films, reviews
// and reminders in proportion:
// - save and load of the packed file at each size, each also as a ratio to
//   zlib alone on the same archive bytes;
// - how the cost per programme of serialisation, save and load grows with
//   the size, as ratios to the smallest size;
// - the heap taken per programme while loading;
// - merges of a 10 000 programme delivery into 84 000 programmes as ratios
//   to the same merge into an empty database: one that inserts among the
//   stored programmes, one that lands on them.
// Ratios are taken from the medians of repetitions that alternate between
// the cases compared, so a slow moment of the machine hits all of them.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "core/CKdBase.h"
#include "core/CKdUpdate.h"
#include "core/DatabaseFile.h"
#include "core/ProgramsDelivery.h"
#include "platform/archive/Archive.h"
#include "tests/core/DatabaseFixture.h"

// Heap accounting for the memory figures: every allocation of the program.
namespace {
// Counting is off while times are taken.
std::atomic<bool> gCounting{false};
std::atomic<std::size_t> gHeapNow{0};
std::atomic<std::size_t> gHeapPeak{0};

void* Allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    if (!gCounting.load(std::memory_order_relaxed))
        return block;
    const std::size_t now = gHeapNow.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    std::size_t peak = gHeapPeak.load();
    while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void Free(void* block)
{
    if (block == nullptr)
        return;
    // Blocks from before counting began are not subtracted either; the
    // figures only take differences over one counted load.
    if (gCounting.load(std::memory_order_relaxed))
        gHeapNow.fetch_sub(std::min(gHeapNow.load(), malloc_usable_size(block)));
    std::free(block);
}
} // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

namespace {

constexpr int kDays = 14;
constexpr int kPerDay = 30;
constexpr int kSizes[] = {21000, 42000, 84000, 168000};
constexpr int kMergeSize = 84000;
constexpr int kRounds = 11;

const std::time_t gFirstDay = kd::test::DayOf(2024, 3, 11);

// Files go to memory where the system has it, so that the disk's flushes do
// not drown the figures.
std::filesystem::path BenchFolder()
{
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
    return base / ("kadrum-bench-database-" + std::to_string(::getpid()));
}

// What a database file holds before packing, without a run state.
std::vector<std::uint8_t> ArchiveData(CKdBase& base)
{
    kd::Archive archive = kd::Archive::ForStoring();
    archive.WriteObject(&base);
    archive << std::int32_t{0} << std::int32_t{0} << std::int32_t{0};
    return archive.TakeBytes();
}

// A generated database of about `programmes` programmes with its file.
struct Database {
    int channels;
    std::filesystem::path file;
    CKdBase base;
    std::vector<std::uint8_t> archiveData;

    Database(int programmes, const std::filesystem::path& folder)
        : channels(programmes / (kDays * kPerDay)),
          file(folder / ("base-" + std::to_string(programmes) + ".kdb"))
    {
        kd::test::GeneratedShape shape;
        shape.channels = channels;
        shape.days = kDays;
        shape.perDay = kPerDay;
        shape.firstDay = gFirstDay;
        shape.films = 40 * channels;
        shape.reviewed = 10 * channels;
        shape.queued = channels;
        GenerateDatabase(base, shape);
        DatabaseFile().Save(file, base, {});
        archiveData = ArchiveData(base);
    }
    double Programmes() const { return static_cast<double>(base.Topics().size()); }
};

// The databases by size, made on first use, in a pinned zone and clock.
class Databases {
public:
    Databases() : folder_(BenchFolder()) { std::filesystem::create_directories(folder_); }
    ~Databases()
    {
        made_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Databases(const Databases&) = delete;
    Databases& operator=(const Databases&) = delete;

    Database& Of(int programmes)
    {
        auto& made = made_[programmes];
        if (!made)
            made = std::make_unique<Database>(programmes, folder_);
        return *made;
    }
    const std::filesystem::path& Folder() const { return folder_; }

private:
    kd::test::ScopedZone zone_{"Europe/Moscow"};
    kd::test::FixedClock clock_{kd::test::At(gFirstDay, 12, 0)};
    std::filesystem::path folder_;
    std::map<int, std::unique_ptr<Database>> made_;
};

Databases& Shared()
{
    static Databases databases;
    return databases;
}

template <class Work>
double Seconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::unique_ptr<CKdBase> LoadFile(const std::filesystem::path& file)
{
    DatabaseFile::Times times;
    return DatabaseFile().Load(file, times);
}

// The medians of alternating repetitions of the save (or load) and of zlib
// alone on the same bytes.
template <class Work, class Zlib>
double RatioToZlib(Work work, Zlib zlib)
{
    std::vector<double> own;
    std::vector<double> plain;
    for (int round = 0; round < kRounds; ++round) {
        own.push_back(work());
        plain.push_back(zlib());
    }
    return Median(own) / Median(plain);
}

void BM_DatabaseSave(benchmark::State& state)
{
    Database& database = Shared().Of(static_cast<int>(state.range(0)));
    const std::filesystem::path target = Shared().Folder() / "save.kdb";
    for (auto _ : state)
        DatabaseFile().Save(target, database.base, {});
    const std::vector<std::uint8_t>& data = database.archiveData;
    std::vector<std::uint8_t> out(compressBound(data.size()));
    state.counters["x_zlib"] = RatioToZlib(
        [&] { return Seconds([&] { DatabaseFile().Save(target, database.base, {}); }); },
        [&] {
            return Seconds([&] {
                uLongf length = out.size();
                compress2(out.data(), &length, data.data(), data.size(), 1);
                benchmark::DoNotOptimize(length);
            });
        });
    state.counters["programmes"] = database.Programmes();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_DatabaseSave)->Unit(benchmark::kMillisecond)->Arg(21000)->Arg(42000)->Arg(84000)->Arg(168000);

void BM_DatabaseLoad(benchmark::State& state)
{
    Database& database = Shared().Of(static_cast<int>(state.range(0)));
    std::unique_ptr<CKdBase> loaded;
    for (auto _ : state) {
        loaded = LoadFile(database.file);
        benchmark::DoNotOptimize(loaded.get());
        state.PauseTiming();
        loaded.reset(); // freeing is not loading
        state.ResumeTiming();
    }
    const std::vector<std::uint8_t>& data = database.archiveData;
    std::vector<std::uint8_t> packed(compressBound(data.size()));
    uLongf packedLength = packed.size();
    compress2(packed.data(), &packedLength, data.data(), data.size(), 1);
    std::vector<std::uint8_t> out(data.size());
    state.counters["x_zlib"] = RatioToZlib(
        [&] {
            const double seconds = Seconds([&] { loaded = LoadFile(database.file); });
            loaded.reset();
            return seconds;
        },
        [&] {
            return Seconds([&] {
                uLongf length = out.size();
                uncompress(out.data(), &length, packed.data(), packedLength);
                benchmark::DoNotOptimize(length);
            });
        });
    state.counters["programmes"] = database.Programmes();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_DatabaseLoad)->Unit(benchmark::kMillisecond)->Arg(21000)->Arg(42000)->Arg(84000)->Arg(168000);

// The cost per programme at each size over that at the smallest, for the
// archive data alone ("serialise"), the whole save and the whole load; every
// round runs every size once.
void BM_DatabaseGrowth(benchmark::State& state)
{
    struct Steps {
        std::vector<double> serialise, save, load;
    };
    std::map<int, Steps> times;
    const std::filesystem::path target = Shared().Folder() / "grown.kdb";
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            for (const int size : kSizes) {
                Database& database = Shared().Of(size);
                Steps& steps = times[size];
                steps.serialise.push_back(
                    Seconds([&] { benchmark::DoNotOptimize(ArchiveData(database.base).size()); }));
                steps.save.push_back(Seconds([&] { DatabaseFile().Save(target, database.base, {}); }));
                std::unique_ptr<CKdBase> loaded;
                steps.load.push_back(Seconds([&] { loaded = LoadFile(database.file); }));
            }
        }
    }
    const auto perProgramme = [&](int size, std::vector<double> Steps::*step) {
        return Median(times[size].*step) / Shared().Of(size).Programmes();
    };
    for (const int size : kSizes) {
        if (size == kSizes[0])
            continue;
        const std::string suffix = "_x" + std::to_string(size / 1000) + "k";
        for (const auto& [name, step] : {std::pair{"serialise", &Steps::serialise}, std::pair{"save", &Steps::save},
                                         std::pair{"load", &Steps::load}})
            state.counters[name + suffix] = perProgramme(size, step) / perProgramme(kSizes[0], step);
    }
}
BENCHMARK(BM_DatabaseGrowth)->Unit(benchmark::kMillisecond)->Iterations(1);

// Heap bytes per programme: the most held at once while loading, and what
// the loaded database keeps.
void BM_DatabaseLoadMemory(benchmark::State& state)
{
    Database& database = Shared().Of(static_cast<int>(state.range(0)));
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        gHeapNow.store(0);
        gHeapPeak.store(0);
        gCounting.store(true);
        auto loaded = LoadFile(database.file);
        const double programmes = static_cast<double>(loaded->Topics().size());
        peak = static_cast<double>(gHeapPeak.load()) / programmes;
        kept = static_cast<double>(gHeapNow.load()) / programmes;
        gCounting.store(false);
    }
    state.counters["peak_B_per_programme"] = peak;
    state.counters["kept_B_per_programme"] = kept;
}
BENCHMARK(BM_DatabaseLoadMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(kMergeSize);

// 10 000 programmes on 200 channels: 25 a day on every channel for two days.
// Inserting, they come ten minutes after the stored starts of the last stored
// day (so they interleave) and the day after. Landing, they take the starts
// of the last two stored days with new, longer titles from another source.
enum class Delivered { Inserting, Landing };

std::unique_ptr<ProgramsDelivery> MakeDelivery(Delivered kind, int channels)
{
    auto delivery = std::make_unique<ProgramsDelivery>();
    const int period = 23 * 60 / kPerDay;
    const std::time_t firstDay = AddDays(gFirstDay, kind == Delivered::Inserting ? kDays - 1 : kDays - 2);
    const int minute = kind == Delivered::Inserting ? 40 : 30;
    const std::uint32_t source =
        kind == Delivered::Inserting ? kd::test::kFixtureExpert : kd::test::PackExpert("NEWS");
    const std::string title = kind == Delivered::Inserting ? "Delivered " : kd::test::W("Новая передача ");
    for (int d = 0; d < 2; ++d) {
        const std::time_t day = AddDays(firstDay, d);
        for (int k = 0; k < 25; ++k) {
            const std::time_t start = kd::test::At(day, 5, minute + k * period);
            for (int c = 1; c <= channels; ++c)
                delivery->newTopics.push_back(std::make_unique<CKdTopic>(
                    day, start, 0, title + std::to_string(k), static_cast<std::uint16_t>(c), source, false, false));
        }
    }
    return delivery;
}

// Seconds of the merge; `folded` receives how many programmes landed on
// stored ones.
double MergeSeconds(CKdBase& base, Delivered kind, int channels, std::size_t& folded)
{
    auto delivery = MakeDelivery(kind, channels);
    std::vector<std::unique_ptr<CKdUpdate>> updates;
    std::vector<CKdUnit*> touched;
    const double seconds = Seconds([&] { base.MergeLoaded(*delivery, updates, touched, nullptr, nullptr); });
    folded = delivery->mergedTopics.size();
    return seconds;
}

// The merge into the stored database over the merge into an empty one.
void MergeRatio(benchmark::State& state, Delivered kind)
{
    const Database& database = Shared().Of(kMergeSize);
    std::vector<double> empty;
    std::vector<double> full;
    std::size_t folded = 0;
    for (auto _ : state) {
        for (int round = 0; round < 2 * kRounds; ++round) {
            CKdBase fresh;
            empty.push_back(MergeSeconds(fresh, kind, database.channels, folded));
            const std::unique_ptr<CKdBase> stored = LoadFile(database.file);
            full.push_back(MergeSeconds(*stored, kind, database.channels, folded));
        }
    }
    state.counters["folded"] = static_cast<double>(folded);
    state.counters["empty_ms"] = Median(empty) * 1e3;
    state.counters["full_ms"] = Median(full) * 1e3;
    state.counters["x_empty"] = Median(full) / Median(empty);
}

void BM_MergeInserting(benchmark::State& state) { MergeRatio(state, Delivered::Inserting); }
BENCHMARK(BM_MergeInserting)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_MergeLanding(benchmark::State& state) { MergeRatio(state, Delivered::Landing); }
BENCHMARK(BM_MergeLanding)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
