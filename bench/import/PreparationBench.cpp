// The preparation of a delivery on a generated week of 84 000 programme
// items made in memory (400 channels x 7 days x 30) against a database of
// 84 000 (the week before it and the first three days of this one, where the
// items meet the stored programmes), with the demo kernel's categories and
// the demo encyclopedia; then the merge and the start-time check. Half of the
// channels come from a reliable source with confirmed times, the other half
// from an unreliable one; every fifth programme is announced. (ImportBench
// runs the same steps on items recognised from an XMLTV file.)
//
// BM_PrepareSteps reports each step's time (ms) and the most heap it took
// beyond what was held before it (MB); BM_PrepareWhole runs the steps in one
// heap scope and reports the whole import's time and peak.

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/import/DeliverySteps.h"
#include "bench/import/StepFigures.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/TvDate.h"
#include "encyclopedia/CKdCatalogue.h"
#include "loading/DeliveryImport.h"
#include "loading/DeliveryPreparation.h"
#include "loading/ListingResults.h"
#include "tests/core/DatabaseFixture.h"
#include "tools/recognise/ProgramEncyclopedia.h"

namespace {

constexpr int kChannels = 400;
constexpr int kDays = 7;
constexpr int kPerDay = 30;
constexpr int kProgrammes = kChannels * kDays * kPerDay;
// The week delivered starts this many days after the stored one.
constexpr int kOverlapStart = 4;

using kd::bench::Figures;
using kd::bench::Measure;
using kd::bench::Megabytes;
using kd::bench::StepFigures;
using kd::test::W;

constexpr std::uint32_t kReliable = kd::test::PackExpert("RELI");
constexpr std::uint32_t kUnreliable = kd::test::PackExpert("UNRE");

class Source : public CKdExpert {
public:
    Source(std::uint32_t id, std::int32_t reliable) : id_(id) { SetReliable(reliable); }
    std::uint32_t GetId() const override { return id_; }
    std::string GetTitle() const override { return "source"; }

private:
    std::uint32_t id_;
};

struct World {
    kd::test::ScopedZone zone{"Europe/Moscow"};
    std::time_t firstDay = kd::test::DayOf(2024, 3, 4);
    kd::test::FixedClock clock{kd::test::At(kd::test::DayOf(2024, 3, 13), 12, 0)};
    std::unique_ptr<CKdKernel> kernel;
    std::unique_ptr<ProgramEncyclopedia> encyclopedia;

    World()
    {
        const std::filesystem::path data(KADRUM_DEMO_DATA);
        kernel = CKdKernel::ReadFile(data / "Kadrum.krn");
        if (kernel == nullptr)
            kernel = std::make_unique<CKdKernel>();
        for (const auto& category : kernel->GetCategories())
            category->SetSelected(true);
        // The demo kernel's categories on generated channels; every tenth
        // channel carries the next one as its related channel.
        static const std::uint8_t kChannelCategories[] = {1, 2, 3, 0, 4, 6, 5, 8};
        kernel->GetChannels().clear();
        for (int c = 1; c <= kChannels; ++c) {
            std::vector<std::uint16_t> children;
            if (c % 10 == 1)
                children.push_back(static_cast<std::uint16_t>(c + 1));
            kernel->GetChannels().push_back(std::make_unique<CKdChannel>(
                static_cast<std::uint16_t>(c), 1, "channel", std::move(children), kChannelCategories[c % 8], 1));
            kernel->GetChannels().back()->ResolveCategory(kernel->GetCategories());
        }
        kernel->GetExperts().clear();
        kernel->GetExperts().push_back(std::make_shared<Source>(kReliable, 1));
        kernel->GetExperts().push_back(std::make_shared<Source>(kUnreliable, 0));

        encyclopedia = std::make_unique<ProgramEncyclopedia>(data / CKdCatalogue::kFileName);
    }
};

World& Shared()
{
    static World world;
    return world;
}

// The database and the cycle's lists of one run.
struct Run {
    CKdBase base;
    DeliveryPreparation::TopicList items;
    DeliveryPreparation::AnnounceList announcements;
    std::uint32_t counter = 0;

    explicit Run(const World& world)
    {
        kd::test::GeneratedShape shape;
        shape.channels = kChannels;
        shape.days = kDays;
        shape.perDay = kPerDay;
        shape.firstDay = world.firstDay;
        shape.films = 3000;
        shape.reviewed = 300;
        shape.queued = 20;
        kd::test::GenerateDatabase(base, shape);
        counter = FirstListingKey(base);

        const int period = 23 * 60 / kPerDay;
        long serial = 0;
        items.reserve(kProgrammes);
        for (int d = kOverlapStart; d < kOverlapStart + kDays; ++d) {
            const std::time_t day = AddDays(world.firstDay, d);
            for (int c = 1; c <= kChannels; ++c) {
                const auto channel = static_cast<std::uint16_t>(c);
                const bool reliable = c % 2 == 0;
                const CKdUnit* unit = base.FindUnit(day, channel);
                const std::uint32_t key = counter++;
                for (int k = 0; k < kPerDay; ++k, ++serial) {
                    const std::time_t start = kd::test::At(day, 5, 30 + k * period);
                    std::string title;
                    if (unit != nullptr && static_cast<std::size_t>(k) < unit->Topics().size())
                        title = unit->Topics()[static_cast<std::size_t>(k)]->GetTitle();
                    else if (serial % 3 == 0)
                        title = W("Х/ф Фильм ") + std::to_string((serial / 3) % 3000);
                    else
                        title = W("Передача ") + std::to_string(serial % 500);
                    auto item = std::make_unique<CKdTopic>(day, start, 0, std::move(title), channel,
                                                           reliable ? kReliable : kUnreliable, reliable, false);
                    item->SetGroupKey(key);
                    if (serial % 5 == 0)
                        announcements.push_back(std::make_unique<CKdAnnounce>(
                            start, channel, item->GetTitle(),
                            W("Описание передачи ") + std::to_string(serial % 2000) + W(", первая строка"),
                            item->GetSource()));
                    items.push_back(std::move(item));
                }
            }
        }
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return CKdBase::CompareTopics(*a, *b); });
    }
};

void BM_PrepareSteps(benchmark::State& state)
{
    World& world = Shared();
    Figures figures;
    std::size_t delivered = 0;
    std::size_t added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(world);
        const double held = Megabytes(mallinfo2().uordblks);
        state.ResumeTiming();

        const kd::bench::DeliverySteps steps = kd::bench::RunDeliverySteps(
            run->items, run->announcements, run->counter, run->base, *world.kernel, &world.encyclopedia->Lookup());

        state.PauseTiming();
        steps.AddTo(figures);
        figures.Add("held_before_MB", held);
        delivered = steps.delivered;
        added = steps.added;
        run.reset();
        state.ResumeTiming();
    }
    figures.Report(state);
    state.counters["delivered"] = static_cast<double>(delivered);
    state.counters["added"] = static_cast<double>(added);
}
BENCHMARK(BM_PrepareSteps)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PrepareWhole(benchmark::State& state)
{
    World& world = Shared();
    Figures figures;
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>(world);
        ListingResults results(run->counter);
        results.Topics() = std::move(run->items);
        results.Announcements() = std::move(run->announcements);
        state.ResumeTiming();

        const StepFigures whole = Measure(
            [&] {
                const DeliveryImportOutcome outcome =
                    ImportDelivery(results, nullptr, run->base, *world.kernel, &world.encyclopedia->Lookup());
                benchmark::DoNotOptimize(outcome.added);
            },
            true);

        state.PauseTiming();
        figures.Add("import", whole);
        figures.Add("programmes_after", static_cast<double>(run->base.Topics().size()));
        run.reset();
        state.ResumeTiming();
    }
    figures.Report(state);
}
BENCHMARK(BM_PrepareWhole)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
