// Time per call of the two key makers on generated Russian titles and names,
// the title key beside its floor: a plain table copy of the same titles.

#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/PersonMatching.h"
#include "core/TitleMatching.h"
#include "platform/text/Cp1251.h"

namespace {

// Measures the key makers on two lists of samples that are built once, on first use, and then only
// read. Words turns the literals into the one-byte code page, and Pick draws from them to make up
// Titles and Names. Each benchmark fetches its list before its loop, so the building is not timed,
// and then walks it round and round, one sample an iteration. The title benchmark and its floor
// share the list and the loop, so they differ only in the work done on the copy.
constexpr std::size_t kSamples = 100000;

std::vector<std::string> Words(std::initializer_list<const char*> utf8) {
    std::vector<std::string> words;
    for (const char* word : utf8)
        words.push_back(kd::Utf8ToCp1251(word));
    return words;
}

// The words must not be empty: the upper bound is inclusive, and size() - 1 would wrap round. The
// generator is passed by reference so that each draw moves it on.
std::string Pick(const std::vector<std::string>& words, std::mt19937& random) {
    return words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(random)];
}

const std::vector<std::string>& Titles() {
    static const std::vector<std::string> titles = [] {
        const auto words = Words({"Война", "и", "мир", "Иван", "Васильевич", "меняет", "профессию",
                                  "Приключения", "Шерлока", "Холмса", "доктора", "Ватсона", "Москва",
                                  "слезам", "не", "верит", "Ёлки-палки!", "Белое", "солнце", "пустыни",
                                  "Анна-Мария", "Операция", "«Ы»", "и", "другие", "приключения", "Шурика",
                                  "Служебный", "роман", "Кавказская", "пленница,", "или", "Новые"});
        // The fixed seed repeats the same titles from run to run. The standard fixes the
        // generator's numbers but not the distributions', so another library may give another
        // list.
        std::mt19937 random(1);
        std::vector<std::string> list;
        list.reserve(kSamples);
        for (std::size_t i = 0; i < kSamples; ++i) {
            std::string title = Pick(words, random);
            // Zero to four words follow the first, so a title has one to five.
            const int more = std::uniform_int_distribution<int>(0, 4)(random);
            for (int w = 0; w < more; ++w)
                title += ' ' + Pick(words, random);
            list.push_back(std::move(title));
        }
        return list;
    }();
    return titles;
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        const auto first = Words({"Иван", "Джон", "Уильям", "Роберт", "Майкл", "Дж.", "Леонардо", "Пётр",
                                  "Стивен", "Александр", "Жан-Пьер", "Хью", "Б.", "Дэвид"});
        const auto last = Words({"Иванов", "Смит", "ДиКаприо", "Штайн", "Спилберг", "Кончаловский",
                                 "Маккиннон", "Бельмондо", "Де Ниро", "Тарковский", "Ли", "Грант"});
        std::mt19937 random(2);
        std::vector<std::string> list;
        list.reserve(kSamples);
        for (std::size_t i = 0; i < kSamples; ++i) {
            // The three orders are equally likely: "Иван Смит", "Смит, Иван" and "Смит Иван". Some
            // parts hold a space, a hyphen or a full stop themselves, so a name is not always two
            // plain words.
            switch (std::uniform_int_distribution<int>(0, 2)(random)) {
            case 0: list.push_back(Pick(first, random) + ' ' + Pick(last, random)); break;
            case 1: list.push_back(Pick(last, random) + ", " + Pick(first, random)); break;
            default: list.push_back(Pick(last, random) + ' ' + Pick(first, random)); break;
            }
        }
        return list;
    }();
    return names;
}

void BM_MakeTitleKey(benchmark::State& state) {
    const auto& titles = Titles();
    std::size_t i = 0;
    std::string key;
    for (auto _ : state) {
        // MakeTitleKey works on the string it is given, so each pass starts from a fresh copy. The
        // copy is in the measured time, and the floor below makes the same one.
        key = titles[i];
        MakeTitleKey(key);
        benchmark::DoNotOptimize(key.data());
        i = (i + 1) % titles.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_MakeTitleKey);

// The floor of the title key: the same titles copied through a plain table
// of 256 bytes (the code page's lower case), as BM_MakeTitleKey copies them.
void BM_TitleTableCopyFloor(benchmark::State& state) {
    const auto& titles = Titles();
    std::array<char, 256> lower{};
    // The table is filled before the loop, which leaves kd::ToLower out of the floor's time.
    for (int b = 0; b < 256; ++b)
        lower[static_cast<std::size_t>(b)] = kd::ToLower(static_cast<char>(b));
    std::size_t i = 0;
    std::string key;
    for (auto _ : state) {
        key = titles[i];
        // The index goes through unsigned char because a plain char may be signed: the byte 0xC0
        // would be -64 and not 192, outside the table.
        for (char& c : key)
            c = lower[static_cast<unsigned char>(c)];
        benchmark::DoNotOptimize(key.data());
        i = (i + 1) % titles.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TitleTableCopyFloor);

void BM_MakePersonKeys(benchmark::State& state) {
    const auto& names = Names();
    std::size_t i = 0;
    std::vector<std::string> keys;
    for (auto _ : state) {
        // The name is passed straight from the list, with no copy in the loop. The one vector goes
        // to every call and is not emptied here between them.
        MakePersonKeys(names[i], keys);
        benchmark::DoNotOptimize(keys.data());
        i = (i + 1) % names.size();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_MakePersonKeys);

} // namespace
