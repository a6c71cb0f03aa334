// The refusal of an incoming XML file that declares an entity: a listing of
// 520 KB whose 500-byte entity is referenced 1 000 times, opened as the
// programme job opens incoming XML (XmlFileReader), beside its floor, the
// same file read whole into memory.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/xml/XmlFileReader.h"
#include "tests/support/FileContent.h"

namespace {

namespace fs = std::filesystem;

struct EntityListing {
    fs::path file = fs::temp_directory_path() / ("kadrum-bench-entities-" + std::to_string(getpid()) + ".xml");

    EntityListing()
    {
        std::string listing = "<?xml version=\"1.0\"?>\n<!DOCTYPE tv [<!ENTITY e \"" + std::string(500, 'x') +
                              "\">]>\n<tv>\n";
        for (int i = 0; i < 1000; ++i)
            listing += "  <programme start=\"20240313190000 +0300\" channel=\"c\"><title>&e;</title></programme>\n";
        listing += std::string(520 * 1024 - listing.size(), ' ') + "</tv>\n";
        kd::test::WriteFile(file, listing);
    }
    ~EntityListing()
    {
        std::error_code ignored;
        fs::remove(file, ignored);
    }
};

const EntityListing& Shared()
{
    static const EntityListing listing;
    return listing;
}

void BM_RefuseDeclaredEntities(benchmark::State& state)
{
    const fs::path& file = Shared().file;
    for (auto _ : state) {
        kd::XmlFileReader reader;
        if (reader.Open(file)) {
            state.SkipWithError("the listing was not refused");
            return;
        }
    }
}
BENCHMARK(BM_RefuseDeclaredEntities)->Unit(benchmark::kMicrosecond);

void BM_RefuseDeclaredEntitiesReadFloor(benchmark::State& state)
{
    const fs::path& file = Shared().file;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_RefuseDeclaredEntitiesReadFloor)->Unit(benchmark::kMicrosecond);

} // namespace
