// Analysis of generated listing titles: the title split with the normaliser,
// and the genre detection. The "per_title" counter is the time per title.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/TitleAnalysis.h"
#include "platform/text/Cp1251.h"

namespace {

// Both counters rest on this number: SetPerTitle assumes that one iteration goes through the whole
// list once.
constexpr std::size_t kTitles = 100000;

// The literals are UTF-8 in the source and become Cp1251 here, so the titles joined from them are
// Cp1251 throughout.
std::vector<std::string> Words(std::initializer_list<const char*> utf8) {
    std::vector<std::string> words;
    for (const char* word : utf8)
        words.push_back(kd::Utf8ToCp1251(word));
    return words;
}

// Returns a reference into the list, which must outlive its use and must not be empty: with no
// words, size() - 1 would wrap round to the largest size_t. The distribution includes both its
// bounds, hence the - 1.
const std::string& Pick(const std::vector<std::string>& words, std::mt19937& random) {
    return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
}

// Names wrapped the way listings wrap them: type words, quotes, presenter
// text, genre phrases, countries and year, series numbers, premiere marks.
const std::vector<std::string>& Titles() {
    // Built once, on the first call, and shared by both benchmarks. They call Titles() ahead of
    // their loops, so the generation is not timed.
    static const std::vector<std::string> titles = [] {
        const auto names = Words({"Война и мир", "Иван Васильевич меняет профессию", "Приключения Шерлока Холмса",
                                  "Москва слезам не верит", "Белое солнце пустыни", "Служебный роман",
                                  "Кавказская пленница", "Ирония судьбы", "Бриллиантовая рука", "Титаник",
                                  "Матрица", "Крёстный отец", "Каменская", "Улицы разбитых фонарей"});
        const auto originals = Words({"The Godfather", "The Matrix", "Titanic", "Green Card"});
        // The empty entry stands twice to give it double weight: 2 of 10 picks leave a title
        // without a prefix, and 2 of 11 without a suffix.
        const auto prefixes = Words({"", "", "Х/ф ", "Т/с ", "Премьера. ", "Наше кино. ", "Мультфильм ",
                                     "Комедия ", "Леонид Гайдай представляет: ", "Ален Делон в криминальной драме "});
        const auto countries = Words({"США", "Франция", "СССР", "Россия", "Италия", "Великобритания", "Германия"});
        const auto suffixes = Words({"", "", ". Премьера", " (повтор)", ". 15-я серия", ", 2-я серия", ", ч. 1",
                                     ". Комедия", " 2", ". Фильм рассказывает о любви", ". Режиссер И. Петров"});
        // A fixed seed gives the same titles on every run with the same standard library, which
        // keeps the times comparable.
        std::mt19937 random(1);
        // Draws 0 to 3, so "!= 0" holds three times in four and "== 0" once in four.
        std::uniform_int_distribution<int> coin(0, 3);
        std::uniform_int_distribution<int> years(1930, 2010);
        std::vector<std::string> list;
        list.reserve(kTitles);
        for (std::size_t i = 0; i < kTitles; ++i) {
            std::string title = Pick(prefixes, random);
            const bool quoted = coin(random) != 0;
            title += quoted ? "\"" + Pick(names, random) + "\"" : Pick(names, random);
            if (coin(random) == 0)
                title += " (" + Pick(originals, random) + ")";
            if (coin(random) != 0) {
                title += " (" + Pick(countries, random);
                // The second country is drawn independently and may repeat the first.
                if (coin(random) == 0)
                    title += "-" + Pick(countries, random);
                title += ", " + std::to_string(years(random)) + ")";
            }
            title += Pick(suffixes, random);
            list.push_back(std::move(title));
        }
        return list;
    }();
    return titles;
}

void SetPerTitle(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kTitles));
    // The rate flag multiplies the titles by the iterations and divides by the elapsed time;
    // kInvert turns titles per second into seconds per title. An iteration of 50 ms gives 50 ms /
    // 100000 = 500 ns.
    state.counters["per_title"] = benchmark::Counter(static_cast<double>(kTitles),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void BM_AnalyseTitles(benchmark::State& state) {
    const auto& titles = Titles();
    // Declared outside the loop, so constructing and destroying the results is not timed.
    ParsedTitle parsed;
    std::vector<std::uint8_t> genres;
    for (auto _ : state) {
        for (const std::string& title : titles) {
            ParseProgrammeTitle(title, parsed);
            DetectProgrammeGenres(title, genres);
            // Without these the compiler could treat the results as unused and drop work that
            // should be measured.
            benchmark::DoNotOptimize(parsed);
            benchmark::DoNotOptimize(genres);
        }
    }
    SetPerTitle(state);
}
BENCHMARK(BM_AnalyseTitles)->Unit(benchmark::kMillisecond);

// The title split alone; subtracting its time from that of BM_AnalyseTitles leaves roughly the
// cost of the genre detection.
void BM_ParseTitles(benchmark::State& state) {
    const auto& titles = Titles();
    ParsedTitle parsed;
    for (auto _ : state) {
        for (const std::string& title : titles) {
            ParseProgrammeTitle(title, parsed);
            benchmark::DoNotOptimize(parsed);
        }
    }
    SetPerTitle(state);
}
BENCHMARK(BM_ParseTitles)->Unit(benchmark::kMillisecond);

} // namespace
