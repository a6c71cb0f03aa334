// Listings an hour off from better confirmed ones.
#include "loading/StartTimeCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/loading/DeliveryWorld.h"

namespace {

using namespace kd::test;
using Keys = std::vector<std::uint32_t>;

// The title is a borrowed pointer. It has to outlive the world's setup, which string literals do.
struct Programme {
    int hour;
    const char* title;
};

// One listing of a channel on Monday: its programmes, all from one source
// with the same confirmations.
void Listing(DeliveryWorld& world, std::uint32_t key, const std::vector<Programme>& programmes,
             std::uint32_t source, std::uint8_t confirmations, std::uint16_t channel = kFilmChannel)
{
    for (const Programme& programme : programmes) {
        // The group key is what ties programmes into one listing. Calling this twice with the same
        // key builds a single listing from different sources, as the cases with seven programmes
        // do.
        CKdTopic* topic = world.Stored(0, programme.hour, 0, channel, programme.title, source);
        topic->SetGroupKey(key);
        topic->SetConfirmations(confirmations);
    }
}

// Programmes every other hour from `first` on, titled by their position.
std::vector<Programme> EveryOtherHour(int first, int count, int titleShift = 0)
{
    // Static, because the returned programmes point to these literals. The position wraps after
    // nine titles. EveryOtherHour(6, 5) gives 6, 8, 10, 12 and 14 o'clock from "Первая" on; a
    // titleShift of 2 starts at "Третья".
    static const char* const kTitles[] = {"Первая", "Вторая", "Третья", "Четвёртая", "Пятая", "Шестая", "Седьмая",
                                          "Восьмая", "Девятая"};
    std::vector<Programme> out;
    for (int k = 0; k < count; ++k)
        out.push_back({first + 2 * k, kTitles[(k + titleShift) % 9]});
    return out;
}

struct CheckCase {
    const char* name;
    std::function<void(DeliveryWorld&)> setup;
    // The next key to be given out, so the keys below it are the ones to check. With 3 and nothing
    // checked before, these are 1 and 2.
    std::uint32_t counter;
    // Keys of listings that should start an hour later; the field after it holds those that should
    // start an hour earlier.
    Keys later;
    Keys earlier;
};

void PrintTo(const CheckCase& scenario, std::ostream* out) { *out << scenario.name; }

// In most cases listing 1 runs at even hours from 6 and listing 2 at odd hours from 7, so equal
// positions form pairs one hour apart with the same title. The weak side of enough such pairs is
// the one that moves.
const std::vector<CheckCase> kCheckCases = {
    {"a weak listing an hour before a strong one moves on; one confirmation still counts as weak",
     [](DeliveryWorld& w) {
         Listing(w, 1, EveryOtherHour(6, 5), kUnreliable, 1);
         Listing(w, 2, EveryOtherHour(7, 5), kReliable, 0);
     },
     3, {1}, {}},
    {"three confirmations make it strong: nothing moves",
     [](DeliveryWorld& w) {
         Listing(w, 1, EveryOtherHour(6, 5), kUnreliable, 3);
         Listing(w, 2, EveryOtherHour(7, 5), kReliable, 0);
     },
     3, {}, {}},
    {"a weak listing an hour after a strong one moves back",
     [](DeliveryWorld& w) {
         Listing(w, 1, EveryOtherHour(6, 5), kReliable, 0);
         Listing(w, 2, EveryOtherHour(7, 5), kUnreliable, 0);
     },
     3, {}, {2}},
    {"only the listings after the last checked key are checked",
     [](DeliveryWorld& w) {
         Listing(w, 1, EveryOtherHour(6, 5), kUnreliable, 0);
         Listing(w, 2, EveryOtherHour(7, 5), kReliable, 0);
         // Leaves the strong listing 2 as the one to check. The weak listing 1 is already behind
         // the mark and moves all the same, because it is found as the neighbour of a checked one.
         w.base.SetLastCheckedGroupKey(1);
     },
     3, {1}, {}},
    {"three pairs are too few",
     [](DeliveryWorld& w) {
         // The last case of this table shows that four pairs are enough.
         Listing(w, 1, EveryOtherHour(6, 3), kUnreliable, 0);
         Listing(w, 2, EveryOtherHour(7, 3), kReliable, 0);
     },
     3, {}, {}},
    {"of seven programmes four weak ones leave the listing well confirmed",
     [](DeliveryWorld& w) {
         const auto listing = EveryOtherHour(6, 7);
         // Four of seven, about 57 percent, are weak and the listing holds; five of seven, about
         // 71 percent, in the next case let it move. The limit lies between the two.
         Listing(w, 1, {listing.begin(), listing.begin() + 4}, kUnreliable, 0);
         Listing(w, 1, {listing.begin() + 4, listing.end()}, kReliable, 0);
         Listing(w, 2, EveryOtherHour(7, 7), kReliable, 0, kFilmChannel);
     },
     3, {}, {}},
    {"of seven programmes five weak ones make the listing weak",
     [](DeliveryWorld& w) {
         const auto listing = EveryOtherHour(6, 7);
         Listing(w, 1, {listing.begin(), listing.begin() + 5}, kUnreliable, 0);
         Listing(w, 1, {listing.begin() + 5, listing.end()}, kReliable, 0);
         Listing(w, 2, EveryOtherHour(7, 7), kReliable, 0);
     },
     3, {1}, {}},
    {"seven pairs of which four show the same programme are not enough",
     [](DeliveryWorld& w) {
         Listing(w, 1, EveryOtherHour(6, 7), kUnreliable, 0);
         auto later = EveryOtherHour(7, 7);
         // Positions 4 to 6 get another title, which leaves four equal pairs of seven. The next
         // case starts at 5 and leaves five, and that is enough.
         for (std::size_t k = 4; k < later.size(); ++k)
             later[k].title = "Другое";
         Listing(w, 2, later, kReliable, 0);
     },
     3, {}, {}},
    {"seven pairs of which five show the same programme are enough",
     [](DeliveryWorld& w) {
         Listing(w, 1, EveryOtherHour(6, 7), kUnreliable, 0);
         auto later = EveryOtherHour(7, 7);
         for (std::size_t k = 5; k < later.size(); ++k)
             later[k].title = "Другое";
         Listing(w, 2, later, kReliable, 0);
     },
     3, {1}, {}},
    {"weak programmes of two listings an hour after a strong one: the smaller key of equal counts moves",
     [](DeliveryWorld& w) {
         // The strong programmes stand at 6, 8, 10 and 12. Key 5 answers at 7 and 9, and key 4 at
         // 11 and 13, where the shift of 2 gives them the third and fourth title. That makes four
         // matching pairs and a count of two for either key, and the tie goes to 4 although 5 was
         // met first.
         Listing(w, 3, EveryOtherHour(6, 4), kReliable, 0);
         Listing(w, 5, EveryOtherHour(7, 2), kUnreliable, 0);
         Listing(w, 4, EveryOtherHour(11, 2, 2), kUnreliable, 0);
         w.base.SetLastCheckedGroupKey(2);
     },
     6, {}, {4}},
};

class StartTimeCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(StartTimeCheckTest, Corrects)
{
    const CheckCase& scenario = GetParam();
    DeliveryWorld world;
    scenario.setup(world);
    StartTimeCheck check(world.base, world.kernel);
    const auto corrections = check.CheckStartTimes(scenario.counter);
    // Has to stop the test on an empty result, since the lines below dereference it.
    ASSERT_TRUE(corrections.has_value());
    // The mark moves to the last key given out whether or not a listing was corrected.
    EXPECT_EQ(corrections->lastCheckedGroupKey, scenario.counter - 1);
    EXPECT_EQ(corrections->laterKeys, scenario.later);
    EXPECT_EQ(corrections->earlierKeys, scenario.earlier);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, StartTimeCheckTest, testing::ValuesIn(kCheckCases));

} // namespace

TEST(StartTimeCheckTest, RunsOnlyWhileListingsWait)
{
    DeliveryWorld world;
    world.base.SetLastCheckedGroupKey(4);
    StartTimeCheck check(world.base, world.kernel);
    // With key 4 checked, a counter of 5 means that no newer key exists, and a counter of 3 lies
    // behind the mark. Both give no result at all, which differs from the result with empty lists
    // that counter 6 gives for key 5.
    EXPECT_FALSE(check.CheckStartTimes(5).has_value());
    EXPECT_FALSE(check.CheckStartTimes(3).has_value());
    const auto corrections = check.CheckStartTimes(6);
    ASSERT_TRUE(corrections.has_value());
    EXPECT_EQ(corrections->lastCheckedGroupKey, 5u);
    EXPECT_TRUE(corrections->laterKeys.empty() && corrections->earlierKeys.empty());
}

TEST(StartTimeCheckTest, KeysOutsideTheUncheckedRangeIndexNothing)
{
    // An older file may carry keys far beyond the job's counter.
    DeliveryWorld world;
    // Counter 3 limits the check to keys 1 and 2, while this key is above four thousand million.
    // Using it as an index into a table sized by the counter would reach far outside.
    Listing(world, 0xFFFFFFF0u, EveryOtherHour(6, 5), kUnreliable, 0);
    Listing(world, 2, EveryOtherHour(7, 5), kReliable, 0);
    StartTimeCheck check(world.base, world.kernel);
    const auto corrections = check.CheckStartTimes(3);
    ASSERT_TRUE(corrections.has_value());
    // The strong listing is checked and the weak one an hour before it has
    // a key of its own: that key moves, however large.
    EXPECT_EQ(corrections->laterKeys, Keys{0xFFFFFFF0u});
    EXPECT_TRUE(corrections->earlierKeys.empty());
}

TEST(StartTimeCheckTest, CountsKeysAndWeakProgrammes)
{
    DeliveryWorld world;
    const auto make = [&](std::uint32_t key, std::uint32_t source, std::uint8_t confirmations) {
        CKdTopic* topic = world.Stored(0, 6, 0, kFilmChannel, "Передача", source);
        topic->SetGroupKey(key);
        topic->SetConfirmations(confirmations);
        return topic;
    };
    // Keys 9 and 7 occur twice each, and 7 wins as the smaller although 9 comes first. The weak
    // count covers all the items and not just those of the winning key: the unreliable ones with 0
    // and 1 confirmations make two, while two confirmations are already enough not to be weak.
    const std::vector<const CKdTopic*> items{make(9, kUnreliable, 0), make(7, kUnreliable, 1),
                                             make(9, kUnreliable, 2), make(7, kReliable, 0),
                                             make(8, kStranger, 0)};
    StartTimeCheck check(world.base, world.kernel);
    const auto counted = check.CountListKeys(items);
    EXPECT_TRUE(counted.any);
    EXPECT_EQ(counted.key, 7u);
    EXPECT_EQ(counted.count, 2u);
    EXPECT_EQ(counted.weak, 2u);
    // Without items there is no key to report; any tells this apart from a real result.
    EXPECT_FALSE(check.CountListKeys({}).any);
}
