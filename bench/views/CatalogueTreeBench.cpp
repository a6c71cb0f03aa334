// The navigation tree's encyclopedia lists on generated encyclopedias of
// 1 000 and 100 000 films: the films of one letter handed to the grid when
// the letter is selected, the search box's first match for a text, and all
// of its titles for the text. The generated titles start with the letters
// in turn, so that a letter holds a like share of either encyclopedia. The
// search's list holds a tenth of the titles and grows with the encyclopedia.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/TitleTextIndex.h"
#include "platform/text/Cp1251.h"
#include "tests/views/MemoryTree.h"
#include "tools/catalogue/CatalogueBuilder.h"
#include "tools/catalogue/SyntheticCatalogue.h"
#include "views/logic/CatalogueTree.h"
#include "views/logic/CatalogueTreeGrid.h"

namespace {

class CountingGrid : public CatalogueTreeGrid {
public:
    void ShowFilmList(const std::string&, const std::vector<std::uint32_t>& films, std::int32_t, std::uint32_t) override
    {
        listed = films.size();
    }
    void ShowTitleList(const std::string&, const std::vector<std::uint32_t>& entries, std::int32_t) override
    {
        listed = entries.size();
    }
    void ShowAwardSet(const std::string&, const std::vector<std::uint32_t>& awards, bool) override
    {
        listed = awards.size();
    }
    std::size_t listed = 0;
};

struct Opened {
    std::filesystem::path folder;
    std::shared_ptr<CKdCatIndexes> indexes;
    std::unique_ptr<CKdCatalogue> catalogue;

    explicit Opened(std::uint32_t films)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kadrum-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        const auto path = folder / "Kadrum.cta";
        CatalogueBuilder(SyntheticCatalogue::Make(films * 2, films, films / 2)).Save(path);
        indexes = std::make_shared<CKdCatIndexes>();
        catalogue = std::make_unique<CKdCatalogue>(indexes, path);
        indexes->Load(catalogue->Store());
        catalogue->LoadArrays();
    }
    ~Opened()
    {
        catalogue.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

Opened& OpenedOf(std::uint32_t films)
{
    static std::map<std::uint32_t, std::unique_ptr<Opened>> opened;
    auto& slot = opened[films];
    if (!slot)
        slot = std::make_unique<Opened>(films);
    return *slot;
}

// The films mode's tree on its first tab, the grid counting what it gets.
struct FilmsTree {
    views_test::MemoryTree widget;
    CountingGrid grid;
    CatalogueTree tree;

    explicit FilmsTree(std::uint32_t films) : tree(widget, *OpenedOf(films).catalogue, grid)
    {
        widget.onSelectionChanged = [this] { tree.OnSelChanged(); };
        tree.SwitchMode(CatalogueTree::kFilms, {});
    }
};

void BM_TreeLetterFilmList(benchmark::State& state)
{
    FilmsTree films(static_cast<std::uint32_t>(state.range(0)));
    views_test::MemoryTree& widget = films.widget;
    const CountingGrid& grid = films.grid;
    const TreeNode root = widget.GetFirstChild(TreeNode());
    const TreeNode letter = widget.FindChildByText(root, kd::Utf8ToCp1251("Ф"));
    for (auto _ : state) {
        widget.Select(root);
        widget.Select(letter);
        benchmark::DoNotOptimize(grid.listed);
    }
    state.counters["films_listed"] = static_cast<double>(grid.listed);
}

void BM_TreeSearchTitles(benchmark::State& state)
{
    FilmsTree films(static_cast<std::uint32_t>(state.range(0)));
    CatalogueTree& tree = films.tree;
    const CountingGrid& grid = films.grid;
    // Every tenth generated title holds this text.
    const std::string text = kd::Utf8ToCp1251("фабо");
    for (auto _ : state) {
        tree.Find(text);
        benchmark::DoNotOptimize(grid.listed);
    }
    state.counters["titles_found"] = static_cast<double>(grid.listed);
}

// What the search box waits for until the first title that holds a text
// comes up, scanning the title index in its order from the start.
void BM_TreeSearchFirstMatch(benchmark::State& state)
{
    const CKdCatIndexes& indexes = *OpenedOf(static_cast<std::uint32_t>(state.range(0))).indexes;
    const TitleTextIndex texts(indexes.Titles());
    // Held by a few generated titles in a hundred, spread over the index.
    const std::string text = kd::Utf8ToCp1251("НИРЕ");
    std::optional<std::uint32_t> first;
    for (auto _ : state) {
        first = texts.FindNext(text, 0);
        benchmark::DoNotOptimize(first);
    }
    state.counters["first_at"] = first ? static_cast<double>(*first) : -1.0;
    state.counters["titles_holding"] = static_cast<double>(texts.FindAll(text).size());
}

} // namespace

BENCHMARK(BM_TreeLetterFilmList)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeSearchTitles)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeSearchFirstMatch)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
