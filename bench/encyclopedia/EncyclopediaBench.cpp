// Opening the encyclopedia and finding films by title, on generated files of
// 1 000 and 100 000 films (twice as many persons); the title lookup beside
// its floor, a hash map of the same keys. The files are made once,
// in a temporary folder, when the program starts.
//
// Counters: "heap_bytes" is what the index object and the catalogue hold on
// the heap after opening, "heap_per_index_block" that amount divided by the
// unpacked size of the index block.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "encyclopedia/CKdCatalogue.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/SyntheticCatalogue.h"

namespace {

class GeneratedFiles {
public:
    static GeneratedFiles& Get()
    {
        static GeneratedFiles files;
        return files;
    }

    // The file of that many films, made on first use.
    const std::filesystem::path& File(std::uint32_t films)
    {
        auto found = files_.find(films);
        if (found == files_.end()) {
            const auto path = folder_ / ("Kadrum-" + std::to_string(films) + ".cta");
            CatalogueBuilder(SyntheticCatalogue::Make(films * 2, films, films / 2)).Save(path);
            found = files_.emplace(films, path).first;
        }
        return found->second;
    }

    ~GeneratedFiles()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    GeneratedFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kadrum-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder_ = pattern;
    }

    std::filesystem::path folder_;
    std::map<std::uint32_t, std::filesystem::path> files_;
};

struct Opened {
    std::shared_ptr<CKdCatIndexes> indexes;
    std::unique_ptr<CKdCatalogue> catalogue;
};

Opened Open(const std::filesystem::path& path)
{
    Opened opened;
    opened.indexes = std::make_shared<CKdCatIndexes>();
    opened.catalogue = std::make_unique<CKdCatalogue>(opened.indexes, path);
    opened.indexes->Load(opened.catalogue->Store());
    opened.catalogue->LoadArrays();
    return opened;
}

std::uint32_t IndexBlockSize(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[8] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    return header[4] | header[5] << 8 | header[6] << 16 | static_cast<std::uint32_t>(header[7]) << 24;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_Open(benchmark::State& state)
{
    const auto& path = GeneratedFiles::Get().File(static_cast<std::uint32_t>(state.range(0)));
    std::size_t heap = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        Opened opened = Open(path);
        heap = HeapInUse() - before;
        benchmark::DoNotOptimize(opened.indexes.get());
    }
    state.counters["heap_bytes"] = static_cast<double>(heap);
    state.counters["heap_per_index_block"] = static_cast<double>(heap) / IndexBlockSize(path);
}

void BM_FindMoviesByTitle(benchmark::State& state)
{
    const auto films = static_cast<std::uint32_t>(state.range(0));
    Opened opened = Open(GeneratedFiles::Get().File(films));
    std::vector<std::string> titles;
    for (std::uint32_t f = 0; f < films; f += films / 1000)
        titles.push_back(SyntheticCatalogue::FilmTitle(f));
    std::vector<std::uint32_t> results;
    std::size_t next = 0;
    for (auto _ : state) {
        results.clear();
        benchmark::DoNotOptimize(opened.catalogue->FindMovies({titles[next]}, {}, &results));
        next = (next + 1) % titles.size();
    }
}

// Title keys of a thousand films spread over the file, made beforehand.
std::vector<std::string> SomeTitleKeys(const Opened& opened, std::uint32_t films)
{
    std::vector<std::string> keys;
    for (std::uint32_t f = 0; f < films; f += films / 1000)
        keys.emplace_back(opened.indexes->Titles()[opened.catalogue->GetMovie(f)->Titles()[0]].Key());
    return keys;
}

// The title lookup alone, on keys made beforehand.
void BM_FindMovieIndex(benchmark::State& state)
{
    const auto films = static_cast<std::uint32_t>(state.range(0));
    Opened opened = Open(GeneratedFiles::Get().File(films));
    const std::vector<std::string> keys = SomeTitleKeys(opened, films);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(opened.indexes->FindMovieIndex(keys[next]));
        next = (next + 1) % keys.size();
    }
}

// Its floor: std::unordered_map::find over every title key of the index,
// asked the same keys.
void BM_FindMovieIndexHashMapFloor(benchmark::State& state)
{
    const auto films = static_cast<std::uint32_t>(state.range(0));
    Opened opened = Open(GeneratedFiles::Get().File(films));
    const auto& titles = opened.indexes->Titles();
    std::unordered_map<std::string, std::int32_t> map;
    for (std::size_t i = 0; i < titles.size(); ++i)
        map.emplace(titles[i].Key(), static_cast<std::int32_t>(i));
    const std::vector<std::string> keys = SomeTitleKeys(opened, films);
    std::size_t next = 0;
    for (auto _ : state) {
        const auto found = map.find(keys[next]);
        benchmark::DoNotOptimize(found == map.end() ? -1 : found->second);
        next = (next + 1) % keys.size();
    }
}

void BM_FindMoviesByTitleAndDirector(benchmark::State& state)
{
    const auto films = static_cast<std::uint32_t>(state.range(0));
    Opened opened = Open(GeneratedFiles::Get().File(films));
    std::vector<std::pair<std::string, std::string>> queries;
    for (std::uint32_t f = 0; f < films; f += films / 1000)
        queries.emplace_back(SyntheticCatalogue::FilmTitle(f), SyntheticCatalogue::PersonName(f % (films * 2)));
    std::vector<std::uint32_t> results;
    std::size_t next = 0;
    for (auto _ : state) {
        results.clear();
        benchmark::DoNotOptimize(
            opened.catalogue->FindMovies({queries[next].first}, {queries[next].second}, &results));
        next = (next + 1) % queries.size();
    }
}

} // namespace

BENCHMARK(BM_Open)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindMoviesByTitle)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FindMovieIndex)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FindMovieIndexHashMapFloor)->Arg(1000)->Arg(100000);
BENCHMARK(BM_FindMoviesByTitleAndDirector)->Arg(1000)->Arg(100000);
