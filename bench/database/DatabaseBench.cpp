// The programme database on a generated database of 200 channels x 14 days x
// 30 programmes: save and load of the packed file, each also as a ratio to
// zlib alone on the same archive bytes, the heap taken per programme while
// loading, and the merge of a 10 000 programme delivery as a ratio to the
// same merge into an empty database.

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "core/CKdBase.h"
#include "core/CKdUpdate.h"
#include "core/ProgramsDelivery.h"
#include "core/DatabaseFile.h"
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

constexpr int kChannels = 200;
constexpr int kDays = 14;
constexpr int kPerDay = 30;

struct Fixture {
    kd::test::ScopedZone zone{"Europe/Moscow"};
    std::time_t firstDay = kd::test::DayOf(2024, 3, 11);
    kd::test::FixedClock clock{kd::test::At(firstDay, 12, 0)};
    std::filesystem::path folder;
    std::filesystem::path file;
    CKdBase base;
    std::vector<std::uint8_t> archiveBytes; // the file's content before packing

    Fixture()
    {
        kd::test::GeneratedShape shape;
        shape.channels = kChannels;
        shape.days = kDays;
        shape.perDay = kPerDay;
        shape.firstDay = firstDay;
        shape.films = 8000;
        shape.reviewed = 2000;
        shape.queued = 200;
        GenerateDatabase(base, shape);
        folder = std::filesystem::temp_directory_path() / "kadrum-bench-database";
        std::filesystem::create_directories(folder);
        file = folder / "bench.kdb";
        DatabaseFile().Save(file, base, {});

        kd::Archive archive = kd::Archive::ForStoring();
        archive.WriteObject(&base);
        archive << std::int32_t{0} << std::int32_t{0} << std::int32_t{0};
        archiveBytes = archive.TakeBytes();
    }
    ~Fixture()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

template <class Work>
double BestSeconds(Work work)
{
    double best = 1e30;
    for (int round = 0; round < 15; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

double ZlibCompressSeconds(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> out(compressBound(bytes.size()));
    return BestSeconds([&] {
        uLongf length = out.size();
        compress2(out.data(), &length, bytes.data(), bytes.size(), 1);
        benchmark::DoNotOptimize(length);
    });
}

double ZlibUncompressSeconds(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> packed(compressBound(bytes.size()));
    uLongf packedLength = packed.size();
    compress2(packed.data(), &packedLength, bytes.data(), bytes.size(), 1);
    std::vector<std::uint8_t> out(bytes.size());
    return BestSeconds([&] {
        uLongf length = out.size();
        uncompress(out.data(), &length, packed.data(), packedLength);
        benchmark::DoNotOptimize(length);
    });
}

void BM_DatabaseSave(benchmark::State& state)
{
    Fixture& fixture = Shared();
    const std::filesystem::path target = fixture.folder / "save.kdb";
    for (auto _ : state)
        DatabaseFile().Save(target, fixture.base, {});
    const double zlib = ZlibCompressSeconds(fixture.archiveBytes);
    const double save = BestSeconds([&] { DatabaseFile().Save(target, fixture.base, {}); });
    state.counters["x_zlib"] = save / zlib;
    state.counters["programmes"] = static_cast<double>(fixture.base.Topics().size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.archiveBytes.size()));
}
BENCHMARK(BM_DatabaseSave)->Unit(benchmark::kMillisecond);

void BM_DatabaseLoad(benchmark::State& state)
{
    Fixture& fixture = Shared();
    std::unique_ptr<CKdBase> loaded;
    for (auto _ : state) {
        DatabaseFile::Times times;
        loaded = DatabaseFile().Load(fixture.file, times);
        benchmark::DoNotOptimize(loaded.get());
        state.PauseTiming();
        loaded.reset(); // freeing is not loading
        state.ResumeTiming();
    }
    const double zlib = ZlibUncompressSeconds(fixture.archiveBytes);
    double load = 1e30;
    for (int round = 0; round < 15; ++round) {
        DatabaseFile::Times times;
        const auto start = std::chrono::steady_clock::now();
        loaded = DatabaseFile().Load(fixture.file, times);
        load = std::min(load, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        loaded.reset();
    }
    state.counters["x_zlib"] = load / zlib;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.archiveBytes.size()));
}
BENCHMARK(BM_DatabaseLoad)->Unit(benchmark::kMillisecond);

// Heap bytes per programme: the most held at once while loading, and what
// the loaded database keeps.
void BM_DatabaseLoadMemory(benchmark::State& state)
{
    Fixture& fixture = Shared();
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        gHeapNow.store(0);
        gHeapPeak.store(0);
        gCounting.store(true);
        const std::size_t before = 0;
        DatabaseFile::Times times;
        auto loaded = DatabaseFile().Load(fixture.file, times);
        const double programmes = static_cast<double>(loaded->Topics().size());
        peak = static_cast<double>(gHeapPeak.load() - before) / programmes;
        kept = static_cast<double>(gHeapNow.load() - before) / programmes;
        gCounting.store(false);
    }
    state.counters["peak_B_per_programme"] = peak;
    state.counters["kept_B_per_programme"] = kept;
}
BENCHMARK(BM_DatabaseLoadMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// 10 000 programmes: 25 a day on every channel for the last stored day (ten
// minutes after the stored starts, so they interleave) and the day after.
std::unique_ptr<ProgramsDelivery> MakeDelivery(std::time_t lastDay)
{
    auto delivery = std::make_unique<ProgramsDelivery>();
    const int period = 23 * 60 / kPerDay;
    for (int d = 0; d < 2; ++d) {
        const std::time_t day = AddDays(lastDay, d);
        for (int k = 0; k < 25; ++k) {
            const std::time_t start = kd::test::At(day, 5, 40 + k * period);
            for (int c = 1; c <= kChannels; ++c)
                delivery->newTopics.push_back(std::make_unique<CKdTopic>(
                    day, start, 0, "Delivered " + std::to_string(k), static_cast<std::uint16_t>(c),
                    kd::test::kFixtureExpert, false, false));
        }
    }
    return delivery;
}

// Seconds of one merge of the delivery into a database made by `make`.
template <class Make>
double MergeSeconds(benchmark::State& state, Make make)
{
    Fixture& fixture = Shared();
    const std::time_t lastDay = AddDays(fixture.firstDay, kDays - 1);
    double best = 1e30;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CKdBase> base = make();
        auto delivery = MakeDelivery(lastDay);
        std::vector<std::unique_ptr<CKdUpdate>> updates;
        std::vector<CKdUnit*> touched;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        base->MergeLoaded(*delivery, updates, touched, nullptr, nullptr);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        base.reset();
        delivery.reset();
        state.ResumeTiming();
    }
    return best;
}

double gEmptyMergeSeconds = 0;

void BM_MergeIntoEmpty(benchmark::State& state)
{
    gEmptyMergeSeconds = MergeSeconds(state, [] { return std::make_unique<CKdBase>(); });
}
BENCHMARK(BM_MergeIntoEmpty)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MergeIntoFull(benchmark::State& state)
{
    const double full = MergeSeconds(state, [] {
        DatabaseFile::Times times;
        return DatabaseFile().Load(Shared().file, times);
    });
    if (gEmptyMergeSeconds > 0)
        state.counters["x_empty"] = full / gEmptyMergeSeconds;
}
BENCHMARK(BM_MergeIntoFull)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
