// What the programme job asks an expert for: the window of 63 days and the
// status byte of every wanted channel-day.
#include "loading/RequestMatrix.h"

#include <gtest/gtest.h>

#include "core/TvDate.h"
#include "tests/loading/ListingTestSupport.h"

namespace {

using namespace kd::test;

TEST(RequestMatrixTest, TheWindowStartsOnTheMondayOfTheWeekFourWeeksBack)
{
    const ScopedZone zone("Europe/Moscow");
    const struct {
        std::time_t now;
        std::time_t start;
    } cases[] = {
        {At(DayOf(2024, 3, 11), 0, 30), DayOf(2024, 2, 12)},  // a Monday: 28 days back
        {At(DayOf(2024, 3, 13), 12, 0), DayOf(2024, 2, 12)},
        {At(DayOf(2024, 3, 17), 23, 59), DayOf(2024, 2, 12)}, // a Sunday: 34 days back
        {At(DayOf(2024, 3, 18), 4, 0), DayOf(2024, 2, 19)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RequestMatrix::WindowStart(c.now), c.start) << c.now;
}

class RequestMatrixBuildTest : public testing::Test {
protected:
    RequestMatrixBuildTest()
    {
        expert_ = world_.AddExpert(7, "", {kFirst, kParent, kDerived, kIgnored, kUnavailable, kBlocked, kRelated,
                                           kDerivedChild});
        world_.base.SyncLocales(world_.kernel.GetChannels());
    }

    RequestMatrix Build() const { return RequestMatrix::Build(world_.base, world_.kernel, *expert_, CurrentTime()); }
    // The day of the current week (Monday 11 March 2024 is day 28).
    static std::int32_t Index(int dayOfMarch) { return 28 + dayOfMarch - 11; }
    void Fill(std::uint16_t channel, int dayOfMarch, int count, std::uint8_t confirmations)
    {
        const std::time_t day = DayOf(2024, 3, dayOfMarch);
        for (int i = 0; i < count; ++i)
            AddTopic(world_.base, day, At(day, 6 + i, 0), channel, "programme", kStranger)
                ->SetConfirmations(confirmations);
    }

    static constexpr std::uint32_t kStranger = PackExpert("ELSE");
    ListingWorld world_;
    std::shared_ptr<CKdScriptExpert> expert_;
};

TEST_F(RequestMatrixBuildTest, WantsTheTakenChannelsItServesOverSixtyThreeDays)
{
    const RequestMatrix matrix = Build();
    // Not the unsubscribed, the unavailable and the blocked channel; the
    // derived one for this reliable expert.
    EXPECT_EQ(matrix.channels, (std::vector<std::uint16_t>{kFirst, kParent, kDerived, kRelated, kDerivedChild}));
    EXPECT_EQ(matrix.firstDay, DayOf(2024, 2, 12));
    EXPECT_EQ(matrix.dayCount, 63);
    ASSERT_EQ(matrix.status.size(), 63u * 5u);
    // Channels whose related channels are taken are not loaded on days the
    // database does not hold for them.
    for (const std::int32_t day : {0, 30, 62}) {
        EXPECT_EQ(matrix.At(day, kFirst), 0) << day;
        EXPECT_EQ(matrix.At(day, kDerived), 3) << day;
        EXPECT_EQ(matrix.At(day, kParent), 3) << day;
    }

    expert_->SetReliable(0);
    const RequestMatrix unreliable = Build();
    EXPECT_EQ(unreliable.channels, (std::vector<std::uint16_t>{kFirst, kParent, kRelated, kDerivedChild}));
    EXPECT_EQ(unreliable.At(30, kParent), 0);

    const auto other = world_.AddExpert(7, "", {kIgnored});
    EXPECT_TRUE(RequestMatrix::Build(world_.base, world_.kernel, *other, CurrentTime()).Empty());
}

TEST_F(RequestMatrixBuildTest, MarksWhatTheDatabaseHasAlready)
{
    Fill(kFirst, 11, 9, 1);   // full
    Fill(kRelated, 11, 8, 1); // one short of full
    Fill(kFirst, 12, 9, 0);   // full, but nothing confirmed
    Fill(kDerivedChild, 13, 9, 1);
    world_.base.MarkDelivered(kTestExpert, DayOf(2024, 3, 14), DayOf(2024, 3, 14), {kRelated, 1, kFirst, 2});

    RequestMatrix matrix = Build();
    EXPECT_EQ(matrix.At(Index(11), kFirst), 1);
    EXPECT_EQ(matrix.At(Index(11), kRelated), 0);
    EXPECT_EQ(matrix.At(Index(12), kFirst), 0);
    // A full related channel asks only the announcements of its parent.
    EXPECT_EQ(matrix.At(Index(13), kDerived), 1);
    EXPECT_EQ(matrix.At(Index(12), kDerived), 3);
    EXPECT_EQ(matrix.At(Index(14), kRelated), 1);
    EXPECT_EQ(matrix.At(Index(14), kFirst), 2);

    expert_->SetReliable(0);
    matrix = Build();
    EXPECT_EQ(matrix.At(Index(12), kFirst), 1);

    // Weeks older than the archive keeps are not wanted.
    world_.base.SetArchiveSize(1);
    matrix = Build();
    for (const std::uint16_t channel : matrix.channels) {
        EXPECT_EQ(matrix.At(20, channel), 3);
        EXPECT_EQ(matrix.At(21, channel), 0);
    }
}

} // namespace
