// The review search in the running program: a film waiting in the review
// queue is searched by the review plug-ins on the demo's review sites, served
// on the loopback address, soon after the program starts, and the dossier of
// the film gets its review tab; a picture of the window is left in the test
// output.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "loading/PausedProcesses.h"
#include "shell/ProcessControlCommands.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/TestText.h"
#include "tests/support/window/WindowScreenshot.h"
#include "tests/tools/server/RunningServer.h"
#include "tools/server/DemoReviewSites.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/CKdDossierView.h"

namespace {

using kd::test::RunningServer;
using kd::test::ShellFixture;
using kd::test::U;
using kd::test::W;

class ReviewSearchWindowTest : public ShellFixture {
protected:
    ReviewSearchWindowTest()
    {
        kd::test::ClearProxyVariables();
        std::filesystem::create_directories(temp_.Path() / "server");
        // Each plug-in finds its site on the test's server, without the pause
        // between requests.
        const std::string host = server_.Server().RootUrl().substr(std::string("http://").size());
        for (const char* plugin : {"orvelo", "kinorev", "screenlog", "lexikor"}) {
            const std::string site = host + plugin;
            kd::test::WriteFile(Folder() / "Libs" / (std::string(plugin) + ".site"),
                                "Host=" + site + "\nSecondHost=" + site + "\nPause=0\n");
        }
    }

    DemoReviewSites reviews_ {std::filesystem::path(KADRUM_SOURCE_DIR) / "data" / "reviews"};
    RunningServer server_ {temp_.Path() / "server", nullptr, &reviews_};
};

TEST_F(ReviewSearchWindowTest, AQueuedFilmGetsItsReviewsInItsDossierSoonAfterTheStart)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdBase& database = *shell_->GetDocument().GetDatabase();
    CKdTopic* solaris = nullptr;
    for (const auto& topic : database.Topics()) {
        if (topic->GetFilm() != nullptr && U(topic->GetFilm()->RussianTitles().front()) == "Солярис")
            solaris = topic.get();
    }
    ASSERT_NE(solaris, nullptr);
    CKdMovie& film = *solaris->GetFilm();
    {
        // As the demo database queues it.
        ProcessControlCommands processes(shell_->GetProcesses());
        const PausedProcesses paused(processes);
        film.SetSearchState(CKdMovie::kSearchQueued, true);
        database.ReviewQueue().push_back(&film);
    }
    shell_->GetViews().ShowProgramme(solaris);

    // The scheduler's tick every two seconds starts the job; it ends within
    // a minute with the reviews of the demo pages.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (film.GetSearchState() != CKdMovie::kSearchFound && std::chrono::steady_clock::now() < limit) {
        wxYield();
        Pump();
        wxMilliSleep(20);
    }
    ASSERT_EQ(film.GetSearchState(), CKdMovie::kSearchFound);
    ASSERT_FALSE(film.Reviews().empty());
    const TabStrip& tabs = *shell_->GetFrame()->GetDossierView()->GetTabs();
    std::vector<std::string> titles;
    for (int i = 0; i < tabs.GetTabCount(); ++i)
        titles.push_back(FromWx(tabs.GetTabTitle(i)));
    EXPECT_NE(std::find(titles.begin(), titles.end(), film.Reviews().front()->GetSourceNames()), titles.end())
        << U(film.Reviews().front()->GetSourceNames());
    LetItPaint();
    kd::test::WriteWindowScreenshot(*shell_->GetFrame(), "reviews-of-a-queued-film");
}

} // namespace
