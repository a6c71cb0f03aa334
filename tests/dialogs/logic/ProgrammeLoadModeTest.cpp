/*
 * Checks which sources are offered as sites for loading programmes, and how the chosen load mode
 * changes the time before which a source is not tried again. Apply works on the kernel's experts
 * directly: it keeps the old times in a stored copy when it replaces them, and changes neither
 * when it cannot be applied. The site list is filtered, but the times are changed for every
 * source, including those not offered.
 */
#include "dialogs/logic/ProgrammeLoadMode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialogs/DialogKernel.h"

namespace {

using kd::test::DialogKernel;
using kd::test::SourceId;
using kd::test::TestSource;
using kd::test::U;

// The current time is passed to Apply, so a fixed value lets the results be compared exactly.
constexpr std::time_t kNow = 1710000000;

// "Бис" and "Альт" are online listing sources in use; "Вне" is offline,
// "Гость" not in use, "Рецензент" brings reviews only. Every source has
// its own next-try time.
class ProgrammeLoadModeTest : public ::testing::Test {
protected:
    ProgrammeLoadModeTest()
    {
        world.Source("BISS", "Бис", KD_DATA_PROGRAMS | KD_DATA_ONLINE).SetNotBefore(kNow + 100);
        world.Source("ALTT", "Альт", KD_DATA_ANNOUNCES | KD_DATA_ONLINE).SetNotBefore(kNow + 200);
        world.Source("VNEE", "Вне", KD_DATA_PROGRAMS | KD_DATA_OFFLINE).SetNotBefore(kNow + 300);
        TestSource& guest = world.Source("GOST", "Гость", KD_DATA_PROGRAMS | KD_DATA_ONLINE);
        // Both settings are needed to keep this source out of the list: either being needed or
        // being accepted would bring it in.
        guest.SetNeedsRun(0);
        guest.SetAutoLoad(0);
        world.Source("REVS", "Рецензент", KD_DATA_REVIEWS | KD_DATA_ONLINE).SetNotBefore(kNow + 500);
    }
    // The times come in the order in which the sources were added, which the expected lists below
    // rely on.
    std::vector<std::time_t> NextTries() const
    {
        std::vector<std::time_t> times;
        for (const auto& expert : world.kernel.GetExperts())
            times.push_back(expert->GetNotBefore());
        return times;
    }
    std::vector<std::time_t> Saved() const
    {
        std::vector<std::time_t> times;
        for (const auto& expert : world.kernel.GetExperts())
            times.push_back(expert->GetStoredNotBefore());
        return times;
    }

    DialogKernel world;
};

TEST_F(ProgrammeLoadModeTest, TheSitesAreOnlineListingSourcesInUseByTitle)
{
    std::vector<std::string> titles;
    for (const auto& site : ProgrammeLoadMode::Sites(world.kernel))
        titles.push_back(U(site.title));
    // Бис was added first, so this order shows the sorting by title.
    EXPECT_EQ(titles, (std::vector<std::string> {"Альт", "Бис"}));
    // Index 3 is "Гость", the fourth source added.
    world.kernel.GetExperts()[3]->SetAutoLoad(CKdExpert::kAutoLoadAccepted);
    EXPECT_EQ(ProgrammeLoadMode::Sites(world.kernel).size(), 3u) << "accepted although not needed";
}

TEST_F(ProgrammeLoadModeTest, EachModeSetsTheNextTryTimesOfEverySource)
{
    using Times = std::vector<std::time_t>;
    const Times before = NextTries();
    const std::time_t rest = kNow + ProgrammeLoadMode::kRest;
    struct Case {
        const char* what;
        ProgrammeLoadMode::Mode mode;
        std::optional<std::uint32_t> site;
        bool applied;
        Times nextTries;
        Times saved;
    };
    // Fast leaves the times alone and stores nothing. Thorough sets each time to 0, so no source
    // has to wait, and stores the old ones. One site does the same for the chosen source, at index
    // 1, and puts the others off until kNow + kRest. Without a chosen site Apply returns false and
    // touches nothing.
    const Case cases[] = {
        {"fast", ProgrammeLoadMode::Fast, std::nullopt, true, before, Times(5, 0)},
        {"thorough", ProgrammeLoadMode::Thorough, std::nullopt, true, Times(5, 0), before},
        {"one site", ProgrammeLoadMode::OneSite, SourceId("ALTT"), true, {rest, 0, rest, rest, rest}, before},
        {"one site, none chosen", ProgrammeLoadMode::OneSite, std::nullopt, false, before, Times(5, 0)},
    };
    for (const Case& c : cases) {
        // The cases share one kernel, so both times are put back first. The stored ones start at
        // 0, which makes an untouched copy visible.
        for (std::size_t i = 0; i < before.size(); ++i) {
            world.kernel.GetExperts()[i]->SetNotBefore(before[i]);
            world.kernel.GetExperts()[i]->SetStoredNotBefore(0);
        }
        EXPECT_EQ(ProgrammeLoadMode::Apply(world.kernel, c.mode, c.site, kNow), c.applied) << c.what;
        EXPECT_EQ(NextTries(), c.nextTries) << c.what;
        EXPECT_EQ(Saved(), c.saved) << c.what;
    }
}

} // namespace
