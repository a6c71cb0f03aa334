// Throughput of the archive layer on a graph of many small objects, and the
// cost of packing and of a load's unpacking, each beside zlib alone on the
// same bytes (compress2 at level 1, uncompress into a buffer made once).

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "core/CKdPackedArchive.h"
#include "platform/archive/Archive.h"
#include "platform/archive/SerialObject.h"
#include "platform/archive/SerialRegistry.h"

namespace {

// Sets the graph size. Start times reach 1700000000 + 99999 * 300 = 1729999700, which still fits
// the std::int32_t of BenchItem::start; a much larger count would overflow it.
constexpr int kObjects = 100000;

// A small record like a programme: numbers, a text and a shared reference.
class BenchItem : public kd::SerialObject {
    KD_DECLARE_SERIAL(BenchItem)
public:
    // Both branches must handle the fields in the same order, since the loading side reads back
    // exactly what the storing side wrote: start, channel, title, then the reference.
    void Serialize(kd::Archive& archive) override
    {
        if (archive.IsStoring()) {
            archive << start << channel << title;
            archive.WriteObject(shared);
        } else {
            archive >> start >> channel >> title >> shared;
        }
    }
    std::int32_t start = 0;
    std::uint16_t channel = 0;
    std::string title;
    // Not owned: it points at an item held by the root's list, or is null for the nine items in
    // ten that share nothing.
    BenchItem* shared = nullptr;
};

KD_IMPLEMENT_SERIAL(BenchItem, "BenchItem", 1)

class BenchRoot : public kd::SerialObject {
    KD_DECLARE_SERIAL(BenchRoot)
public:
    // One call serves both directions, so there is no branch on IsStoring here.
    void Serialize(kd::Archive& archive) override { archive.SerializeOwned(items); }
    std::vector<std::unique_ptr<BenchItem>> items;
};

KD_IMPLEMENT_SERIAL(BenchRoot, "BenchRoot", 1)

const kd::SerialRegistry& Registry()
{
    // Built once, on the first call. It holds both classes because the stored graph contains a
    // root and its items.
    static const kd::SerialRegistry registry = [] {
        kd::SerialRegistry r;
        r.Add<BenchItem>();
        r.Add<BenchRoot>();
        return r;
    }();
    return registry;
}

const BenchRoot& Graph()
{
    static const auto root = [] {
        auto r = std::make_unique<BenchRoot>();
        r->items.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            auto item = std::make_unique<BenchItem>();
            item->start = 1700000000 + i * 300;
            item->channel = static_cast<std::uint16_t>(i % 120);
            // Titles repeat every 5000 items, so each text occurs 20 times among the 100000, which
            // gives the compressors repetition to find.
            item->title = "Programme title number " + std::to_string(i % 5000);
            // Every tenth item shares the film of an earlier one.
            if (i % 10 == 9)
                item->shared = r->items[static_cast<std::size_t>(i - 5)].get();
            r->items.push_back(std::move(item));
        }
        return r;
    }();
    return *root;
}

std::vector<std::uint8_t> Store()
{
    kd::Archive archive = kd::Archive::ForStoring();
    archive.WriteObject(&Graph());
    return archive.TakeBytes();
}

const std::vector<std::uint8_t>& StoredBytes()
{
    // Serialised once, so the reading, packing and zlib cases all work on identical input.
    static const std::vector<std::uint8_t> bytes = Store();
    return bytes;
}

void BM_ArchiveWrite(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Store());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * StoredBytes().size()));
}
BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);

void BM_ArchiveRead(benchmark::State& state)
{
    const auto& bytes = StoredBytes();
    for (auto _ : state) {
        kd::Archive archive = kd::Archive::ForLoading(bytes, Registry());
        // The root lives inside the loop body, so releasing the loaded graph counts towards each
        // iteration's time.
        auto root = archive.Adopt(archive.ReadObject<BenchRoot>());
        archive.CheckAllAdopted();
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);

void BM_PackedSave(benchmark::State& state)
{
    const auto& bytes = StoredBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(CKdPackedArchive::Pack(bytes, "KaDrUm"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PackedSave)->Unit(benchmark::kMillisecond);

void BM_ZlibCompressLevel1(benchmark::State& state)
{
    const auto& bytes = StoredBytes();
    // compressBound gives the worst-case size, so level 1 output always fits.
    std::vector<std::uint8_t> out(compressBound(bytes.size()));
    for (auto _ : state) {
        // In and out value: the capacity going in, the compressed size coming out. It must be
        // reset each round, or the next call would see only the previous result's size as room.
        uLongf length = out.size();
        compress2(out.data(), &length, bytes.data(), bytes.size(), 1);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ZlibCompressLevel1)->Unit(benchmark::kMillisecond);

// What a load does with the file bytes it has read: they are handed over,
// unscrambled and checked, and inflated.
void BM_PackedLoad(benchmark::State& state)
{
    const auto& bytes = StoredBytes();
    const auto packed = CKdPackedArchive::Pack(bytes, "KaDrUm");
    CKdPackedArchive::Unpacked unpacked;
    for (auto _ : state) {
        state.PauseTiming();
        // UnpackOwned consumes its input, so each round needs a fresh copy, made while the clock
        // is stopped.
        std::vector<std::uint8_t> file = packed; // as read from the disk
        // Drops the previous result off the clock; otherwise the timed assignment below would also
        // pay for freeing it.
        unpacked = CKdPackedArchive::Unpacked();
        state.ResumeTiming();
        unpacked = CKdPackedArchive::UnpackOwned(std::move(file), "KaDrUm");
        benchmark::DoNotOptimize(unpacked.Bytes().data());
    }
    // Counts the unpacked size, as the zlib case does, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PackedLoad)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state)
{
    const auto& bytes = StoredBytes();
    std::vector<std::uint8_t> packed(compressBound(bytes.size()));
    uLongf packedLength = packed.size();
    // Replaces the buffer capacity in packedLength with the real compressed size, which uncompress
    // needs as its input length.
    compress2(packed.data(), &packedLength, bytes.data(), bytes.size(), 1);
    std::vector<std::uint8_t> out(bytes.size());
    for (auto _ : state) {
        uLongf length = out.size();
        uncompress(out.data(), &length, packed.data(), packedLength);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

} // namespace
