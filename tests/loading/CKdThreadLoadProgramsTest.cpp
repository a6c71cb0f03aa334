// The programme job end to end without outside network: a site's pages on
// the loopback server, the stand-in recognition module, the job, the
// delivery merged by the test's window.
#include "loading/CKdThreadLoadPrograms.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "core/CKdUnit.h"
#include "tests/loading/DownloadWorld.h"

namespace {

using namespace kd::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The week of the pinned clock: Monday 11 to Sunday 17 March 2024.
std::map<std::string, int> WholeWeek()
{
    // Keys look like "101 13.03", channel and then date. Seven dates for two channels make 14
    // entries, each holding a full day's programme count.
    std::map<std::string, int> days;
    for (int date = 11; date <= 17; ++date)
        for (const char* channel : {"101", "106"})
            days[kd::Format("%s %02d.03", channel, date)] = DownloadWorld::kProgrammesPerDay;
    return days;
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(CKdThreadLoadProgramsTest, DownloadsTheWeekMergesItAndThenDownloadsNothingNew)
{
    DownloadWorld world;
    world.AddSite();
    const auto job = world.MakeJob();
    job->Prepare();

    world.RunPass(*job);
    // One request for each channel-day, 7 x 2. The two addresses checked next show that the
    // channels use different address forms and date formats, and that a blank in a name is sent as
    // %20.
    EXPECT_EQ(world.ListingRequests().size(), 14u);
    EXPECT_TRUE(Contains(world.ListingRequests(), "/x/20240311/first%20one.xml"));
    EXPECT_TRUE(Contains(world.ListingRequests(), "/t/17-03-2024/106.txt"));
    EXPECT_EQ(world.StoredDays(), WholeWeek());
    EXPECT_EQ(world.window.deliveries, 1);
    EXPECT_EQ(world.window.finished, std::vector<std::int32_t>{0});
    EXPECT_TRUE(Contains(world.window.statuses, "Идёт загрузка программ: Site..."));
    ASSERT_FALSE(world.window.results.empty());
    EXPECT_EQ(world.window.results.front(), 0);
    EXPECT_EQ(FindBrokenInvariant(world.base), "");
    // What the site delivered is its, for every channel-day of the week.
    const CKdUnit* unit = world.base.FindUnit(DayOf(2024, 3, 13), kShifted);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->HasSource(kSiteExpert, true));
    // Once merged, the downloads leave neither files in the incoming folder nor records in the
    // job. Leftovers would be taken up again by a later pass.
    EXPECT_TRUE(IncomingWorld::Files(world.folders.incomingCache).empty());
    EXPECT_TRUE(job->GetLoadedRecords().empty());

    world.RunPass(*job);
    // The server's request list grows over both passes, so an unchanged 14 means that the second
    // pass fetched no listing.
    EXPECT_EQ(world.ListingRequests().size(), 14u);
    EXPECT_EQ(world.StoredDays(), WholeWeek());
    EXPECT_TRUE(Contains(world.window.statuses, "...новые телепрограммы не обнаружены!"));
    // The window adds one code per pass, and a pass that finds nothing new still ends with 0.
    EXPECT_EQ(world.window.finished, (std::vector<std::int32_t>{0, 0}));
}

TEST(CKdThreadLoadProgramsTest, AServerThatStopsMidTransferLeavesThatDayForTheNextPass)
{
    DownloadWorld world;
    world.AddSite();
    const std::string cut = "/x/20240313/first%20one.xml";
    world.replies[cut] = Reply::Cut(DownloadWorld::Xmltv(DayOf(2024, 3, 13)), 300);
    const auto job = world.MakeJob();
    job->Prepare();

    world.RunPass(*job);
    std::map<std::string, int> expected = WholeWeek();
    // Only channel 101 loses 13 March. Channel 106 has its own file for that date and keeps it.
    expected.erase("101 13.03");
    EXPECT_EQ(world.StoredDays(), expected);
    EXPECT_TRUE(IncomingWorld::Files(world.folders.incomingCache).empty());

    world.RunPass(*job);
    const std::vector<std::string> requests = world.ListingRequests();
    // 14 requests from the first pass and one more for the day that was cut off. The 13 days
    // already stored are not asked for again.
    ASSERT_EQ(requests.size(), 15u);
    EXPECT_EQ(requests.back(), cut);
    EXPECT_EQ(world.StoredDays(), WholeWeek());
}

TEST(CKdThreadLoadProgramsTest, ADownloadWhoseFileWaitsKeepsItsSourceUntilTheFileIsRead)
{
    DownloadWorld world;
    world.AddSite();
    const auto job = world.MakeJob();
    job->Prepare();
    // The pass is stepped by hand from here, because the test has to act between the download and
    // the reading, which RunPass would run through in one go.
    world.requested = true;
    world.Cycle(*job); // downloads
    ASSERT_EQ(IncomingWorld::Files(world.folders.incomingCache).size(), 14u);
    // Another program still writes one of the files: it is left for later.
    const fs::path waiting = world.folders.incomingCache / "site_101_20240315.xml";
    ASSERT_TRUE(fs::exists(waiting));
    // The open stream is what makes the file count as still being written. Append mode leaves its
    // content intact, and the pointer lets the test close it at a chosen moment.
    auto writer = std::make_unique<std::ofstream>(waiting, std::ios::app);
    world.Cycle(*job); // reads the others
    world.Cycle(*job); // ends the pass, and delivers nothing
    // One waiting file does not hold up the end of the pass: the finish is reported while 15 March
    // is still absent for channel 101.
    ASSERT_EQ(world.window.finished.size(), 1u);
    EXPECT_EQ(world.StoredDays().count("101 15.03"), 0u);
    writer.reset();

    // No new pass was requested, yet this cycle picks up the file just closed. The source has to
    // survive the end of the pass that downloaded it, or the day would be stored without its
    // expert.
    world.Cycle(*job);
    EXPECT_EQ(world.StoredDays(), WholeWeek());
    const CKdUnit* unit = world.base.FindUnit(DayOf(2024, 3, 15), kFirst);
    ASSERT_NE(unit, nullptr);
    EXPECT_TRUE(unit->HasSource(kSiteExpert, true));
    EXPECT_EQ(unit->Topics().front()->GetSource(), kSiteExpert);
    world.RunPass(*job);
    // The late file counts as downloaded too: a further pass leaves the total at 14 instead of
    // fetching that day again.
    EXPECT_EQ(world.ListingRequests().size(), 14u);
}

TEST(CKdThreadLoadProgramsTest, AnExpertAnotherJobCallsIsLeftForTheNextPass)
{
    DownloadWorld world;
    world.AddSite();
    const auto job = world.MakeJob();
    job->Prepare();
    {
        // Holding the lock named after the expert's module plays the other job. The block's end
        // releases it, so the second pass finds the expert free.
        const auto busy = kd::NamedLock::TryLock(world.locks, "site.kds");
        ASSERT_TRUE(busy);
        world.RunPass(*job);
        EXPECT_TRUE(world.ListingRequests().empty());
        // A skipped expert is no failure: the pass ends with 0, just without requests.
        EXPECT_EQ(world.window.finished, std::vector<std::int32_t>{0});
    }
    world.RunPass(*job);
    EXPECT_EQ(world.StoredDays(), WholeWeek());
}

TEST(CKdThreadLoadProgramsTest, CancelDuringADownloadEmptiesTheIncomingFolderAndEndsTheJob)
{
    DownloadWorld world;
    world.AddSite();
    world.replies["/x/20240314/first%20one.xml"] = Reply::Stall(DownloadWorld::Xmltv(DayOf(2024, 3, 14)), 100);
    const auto job = world.MakeJob();
    world.requested = true;
    ASSERT_TRUE(job->Start());
    // Waiting for the stall puts the cancel in the middle of a transfer. Cancelling straight after
    // Start could hit the job before it had downloaded anything.
    ASSERT_TRUE(world.server.WaitForStall(10s));
    EXPECT_EQ(job->GetCurrentExpert()->GetId(), kSiteExpert);
    job->Cancel();
    // Up to 200 x 50 ms, ten seconds. Nothing is pumped meanwhile, so the job has to end without
    // the window taking a message.
    for (int wait = 0; wait < 200 && !job->HasEnded(); ++wait)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(job->HasEnded());
    // The status texts are still queued, so they are pumped to the window before the bridge shuts
    // down; the thread is joined last.
    world.bridge.Pump();
    world.bridge.ShutDown();
    world.runner.JoinAll();

    EXPECT_TRUE(IncomingWorld::Files(world.folders.incomingCache).empty());
    EXPECT_TRUE(world.base.Topics().empty());
    // A cancelled programme job sends no finishing message and merges nothing, even though days
    // before the stalled one may have arrived complete.
    EXPECT_TRUE(world.window.finished.empty());
    ASSERT_FALSE(world.window.statuses.empty());
    EXPECT_EQ(world.window.statuses.back(), "<0>");
}

} // namespace
