// The dossier pane's answer to a new grid selection: the tabs of a film
// programme built and its overview page written (the programme's XML through
// the default design's overview sheet), on a generated database; and, for
// scale, the same programme selected again, which changes nothing. The pane
// writes a page on every move of the selection, so a selection should stay
// far below what a user notices (milliseconds).

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdTopic.h"
#include "platform/text/Cp1251.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/views/DossierFakes.h"
#include "views/logic/DossierView.h"

namespace {

struct Fixture {
    kd::test::ScopedZone zone {"Europe/Moscow"};
    CKdBase base;
    CKdKernel kernel;
    views_test::RecordingDossierHost host;
    views_test::RecordingDossierWidget widget;
    DossierView view {widget};
    std::vector<CKdTopic*> films;

    Fixture()
    {
        kd::test::GeneratedShape shape;
        shape.firstDay = kd::test::DayOf(2024, 3, 11);
        kd::test::GenerateDatabase(base, shape);
        for (const auto& topic : base.Topics())
            if (topic->GetFilm() != nullptr)
                films.push_back(topic.get());
        const std::string design = kd::Utf8ToCp1251(KADRUM_DEFAULT_DESIGN);
        host.folders = {design, design, design, design};
        host.cache = "/tmp/";
        host.kernel = &kernel;
        host.database = &base;
        view.Attach(&host);
        view.OnInitialUpdate();
    }
};

void ShowFilmProgrammes(benchmark::State& state)
{
    Fixture fixture;
    std::size_t next = 0;
    for (auto _ : state) {
        fixture.view.ShowProgrammeDossier(fixture.films[next], nullptr);
        next = (next + 1) % fixture.films.size();
        benchmark::DoNotOptimize(fixture.widget.shownPage.html.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ShowFilmProgrammes)->Unit(benchmark::kMicrosecond);

void ShowTheSameProgrammeAgain(benchmark::State& state)
{
    Fixture fixture;
    fixture.view.ShowProgrammeDossier(fixture.films.front(), nullptr);
    for (auto _ : state) {
        fixture.view.ShowProgrammeDossier(fixture.films.front(), nullptr);
        benchmark::DoNotOptimize(fixture.widget.pagesShown);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ShowTheSameProgrammeAgain)->Unit(benchmark::kMicrosecond);

} // namespace
