// The programme filter on a generated database of 200 channels x 14 days x
// 30 programmes (84 000) with the default view filters: every programme
// against all five filters, each filter alone, and the first pass over
// programmes whose category and title analysis are not yet derived. The
// counter "programme" is the time per programme.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/CKdAdvice.h"
#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/core/DatabaseFixture.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/DefaultFilters.h"

namespace {

using kd::test::W;

struct Fixture {
    kd::test::ScopedZone zone {"Europe/Moscow"};
    CKdBase base;
    CKdKernel kernel;
    std::vector<CKdFilter> filters;

    Fixture()
    {
        kd::test::GeneratedShape shape;
        shape.channels = 200;
        shape.days = 14;
        shape.perDay = 30;
        shape.firstDay = kd::test::DayOf(2024, 3, 11);
        shape.films = 8000;
        shape.reviewed = 2000;
        shape.queued = 200;
        GenerateDatabase(base, shape);
        // Some films also carry announcements and recommendations.
        for (std::size_t f = 0; f < base.Movies().size(); ++f) {
            CKdMovie& film = *base.Movies()[f];
            if (f % 7 == 0)
                film.Reviews().push_back(std::make_unique<CKdReview>(&film, kd::test::kFixtureExpert, "site", true));
            if (f % 11 == 0)
                film.Advices().push_back(std::make_unique<CKdAdvice>(&film, 7, 5, W("Смотреть")));
        }

        auto& categories = kernel.GetCategories();
        categories.push_back(std::make_unique<CKdCategory>(1, W("Кино"), W("Фильмы"), W("х/ф;фильм"), ""));
        categories.push_back(std::make_unique<CKdCategory>(3, W("Сериалы"), W("Сериалы"), W("т/с;сериал"), ""));
        categories.push_back(std::make_unique<CKdCategory>(4, W("Детям"), W("Детям"), W("мульт;сказк"), ""));
        categories.push_back(std::make_unique<CKdCategory>(10, W("Спорт"), W("Спорт"), W("футбол;хоккей"), ""));
        categories.push_back(std::make_unique<CKdCategory>(12, W("Новости"), W("Новости"), W("новости;вести"), ""));
        categories.push_back(std::make_unique<CKdCategory>(255, W("(неопределённая)"), "", "", ""));
        for (int c = 1; c <= shape.channels; ++c) {
            const std::uint8_t category = c % 10 == 0 ? 10 : c % 10 == 1 ? 1 : 0;
            kernel.GetChannels().push_back(std::make_unique<CKdChannel>(
                static_cast<std::uint16_t>(c), 1, W("Канал ") + std::to_string(c), std::vector<std::uint16_t> {},
                category, 1));
            kernel.GetChannels().back()->ResolveCategory(categories);
        }

        kd::MemorySettingsStore store;
        CreateDefaultViewFilters(store, &kernel, nullptr, nullptr);
        filters = CKdFilter::LoadListFromRegistry(store, CKdFilter::kViewSection);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Every programme against every default view filter, as the tabs would.
long MatchAll(Fixture& fixture)
{
    long passed = 0;
    for (const auto& topic : fixture.base.Topics()) {
        for (const CKdFilter& filter : fixture.filters)
            passed += filter.Match(*topic, fixture.kernel) ? 1 : 0;
    }
    return passed;
}

void CountProgrammes(benchmark::State& state, std::size_t programmes)
{
    state.counters["programme"] =
        benchmark::Counter(static_cast<double>(programmes), benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}

void BM_MatchAllViewFilters(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(MatchAll(fixture));
    CountProgrammes(state, fixture.base.Topics().size());
}
BENCHMARK(BM_MatchAllViewFilters)->Unit(benchmark::kMillisecond);

// One default view filter: 0 all, 1 marked, 2 recommendations, 3
// announcements, 4 feature films.
void BM_MatchOneViewFilter(benchmark::State& state)
{
    Fixture& fixture = Shared();
    const CKdFilter& filter = fixture.filters.at(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        long passed = 0;
        for (const auto& topic : fixture.base.Topics())
            passed += filter.Match(*topic, fixture.kernel) ? 1 : 0;
        benchmark::DoNotOptimize(passed);
    }
    CountProgrammes(state, fixture.base.Topics().size());
}
BENCHMARK(BM_MatchOneViewFilter)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The first pass after loading: the feature-film filter resolves every
// programme's category, which analyses its title.
void BM_MatchFirstPass(benchmark::State& state)
{
    Fixture& fixture = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& topic : fixture.base.Topics())
            topic->ClearFlags(CKdTopic::kDerivedFlags);
        state.ResumeTiming();
        benchmark::DoNotOptimize(MatchAll(fixture));
    }
    CountProgrammes(state, fixture.base.Topics().size());
}
BENCHMARK(BM_MatchFirstPass)->Unit(benchmark::kMillisecond);

} // namespace
