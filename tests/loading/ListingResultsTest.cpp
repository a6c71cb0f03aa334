// Finishing blocks into the job's lists, beyond what the readers' tests show.
#include "loading/ListingResults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/ListingChannels.h"
#include "tests/loading/ListingTestSupport.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;

// Items of channel 101 on 13 March at the local times given (minutes past
// 13 March 00:00, running on past midnight), all verified.
ListingBlock Block(std::initializer_list<int> minutes, const char* title = "Новости")
{
    ListingBlock block;
    const std::time_t day = DayOf(2024, 3, 13);
    // The listed day stays 13 March even when a start passes midnight, so minute 2040 gives a
    // start of 14 March 10:00 under the day 13 March.
    for (const int minute : minutes)
        block.AddItem(day, At(day, 0, minute), 0, W(title), kFirst, 0, true, false, "");
    return block;
}

} // namespace

TEST(ListingResultsTest, DropsBlocksThatSpanMoreThanADayAndAHalfOnlyWhenCheckingPlausibility)
{
    for (const bool plausibility : {true, false}) {
        ListingWorld world;
        const ListingChannels channels(world.base, world.kernel);
        // From 06:00 to 18:01 on the next day the starts lie 36 hours and 1 minute apart, one
        // minute past the limit.
        ListingBlock longBlock = Block({6 * 60, 42 * 60 + 1});
        const std::string dropped = world.results.FinishBlock(longBlock, 10800, plausibility, channels);
        // Exactly 36 hours still passes, so the limit itself is allowed.
        ListingBlock fullBlock = Block({6 * 60, 42 * 60});
        EXPECT_EQ(world.results.FinishBlock(fullBlock, 10800, plausibility, channels), "");
        // With the check on, only the two items of the full block arrive; with it off both blocks
        // do, 2 + 2 = 4.
        EXPECT_EQ(world.Items().size(), plausibility ? 2u : 4u);
        EXPECT_EQ(U(dropped),
                  plausibility ? "Блок пропущен: канал 101, 13.03.2024 — передачи занимают больше 36 часов." : "");
        // Finishing empties a block whether it was taken or dropped, so its items can't be read
        // from it afterwards.
        EXPECT_TRUE(longBlock.items.empty() && fullBlock.items.empty());
    }
}

TEST(ListingResultsTest, MovesABlockListedADayLateBack)
{
    ListingWorld world;
    const ListingChannels channels(world.base, world.kernel);
    ListingBlock block = Block({24 * 60 + 10 * 60, 24 * 60 + 12 * 60});
    // The finish and the announcement hold times of their own, so both must move back by the same
    // 24 hours as the starts.
    block.items.back()->SetFinish(At(DayOf(2024, 3, 14), 13, 0));
    block.announcements.push_back(std::make_unique<CKdAnnounce>(block.items.back()->GetStart(), kFirst, "", "", 0));
    world.results.FinishBlock(block, 0, true, channels);
    EXPECT_EQ(world.Items(), (Texts{"101 13.03 13.03 10:00-- Новости", "101 13.03 13.03 12:00-13.03 13:00 Новости"}));
    EXPECT_EQ(world.Announcements(), (Texts{"101 13.03 12:00 : "}));
}

TEST(ListingResultsTest, UkrainianTitlesAndAnnouncementsDropTheBlockWithANote)
{
    ListingWorld world;
    const ListingChannels channels(world.base, world.kernel);
    ListingBlock block = Block({10 * 60});
    // The letter Ї occurs only in the announcement's text, yet the note quotes the title and the
    // programme is dropped along with it.
    block.announcements.push_back(
        std::make_unique<CKdAnnounce>(block.items.front()->GetStart(), kFirst, W("Новости"), W("Її новини"), 0));
    EXPECT_EQ(U(world.results.FinishBlock(block, 0, false, channels)),
              "Блок пропущен: канал 101, 13.03.2024 — украинская буква в анонсе \"Новости\".");
    ListingBlock titled = Block({10 * 60, 11 * 60}, "Генрих \u0406V");
    EXPECT_EQ(U(world.results.FinishBlock(titled, 0, false, channels)),
              "Блок пропущен: канал 101, 13.03.2024 — украинская буква в \"Генрих \u0406V\".");
    EXPECT_TRUE(world.Items().empty());
    EXPECT_TRUE(world.Announcements().empty());
}

TEST(ListingResultsTest, KeepsTheListInOrderWithLaterInsertionsAfterTheirEquals)
{
    ListingWorld world;
    const ListingChannels channels(world.base, world.kernel);
    ListingBlock first = Block({10 * 60, 12 * 60}, "Первый");
    world.results.FinishBlock(first, 0, false, channels);
    // This block starts earlier than the first and shares its 10:00, which shows both the
    // interleaving and the order among equal starts.
    ListingBlock second = Block({9 * 60, 10 * 60, 11 * 60}, "Второй");
    world.results.FinishBlock(second, 0, false, channels);
    EXPECT_EQ(world.Items(), (Texts{"101 13.03 13.03 09:00-- Второй", "101 13.03 13.03 10:00-- Первый",
                                    "101 13.03 13.03 10:00-- Второй", "101 13.03 13.03 11:00-- Второй",
                                    "101 13.03 13.03 12:00-- Первый"}));
    // What was put in order stays; new blocks merge into it.
    ListingBlock third = Block({10 * 60}, "Третий");
    world.results.FinishBlock(third, 0, false, channels);
    // Index 3 follows 09:00 and the two earlier 10:00 items, so the newest of the equals comes
    // last.
    EXPECT_EQ(world.Items()[3], "101 13.03 13.03 10:00-- Третий");
    EXPECT_EQ(world.results.GetListingCounter(), 3u);
}
