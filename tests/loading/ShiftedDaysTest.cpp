// Programmes a listing put a day early or late, moved onto the confirmed
// showing of the adjacent day.
#include "loading/DeliveryPreparation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/loading/DeliveryWorld.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;

constexpr std::uint8_t kVerified = CKdTopic::kVerified;

// One scenario: setup fills a fresh world, and the lists hold the texts expected after Prepare. A
// stored programme that ought to move appears as text in determinations, while a new item moves
// itself and shows its new day in items.
struct ShiftCase {
    const char* name;
    std::function<void(DeliveryWorld&)> setup;
    Texts items;
    Texts determinations;
    // Defaults to empty, so a case that leaves it out still asserts that no stored programme was
    // reported as confirmed.
    Texts confirmed = {};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the scenario's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ShiftCase& scenario, std::ostream* out) { *out << scenario.name; }

// The channel without a category keeps the binding out of the way: its
// titles fall into no film-like category.
const std::vector<ShiftCase> kShiftCases = {
    {"an unconfirmed new item passes its film to the confirmed new item of the next day and goes",
     [](DeliveryWorld& w) {
         // The first argument counts days from Monday, so -1 reads d-1 and 0 reads Mo in the
         // expected texts. Two items go in and one comes out: the d-1 item is dropped and the
         // Monday one gains its confirmation, the +1.
         w.Item(-1, 20, 0, kPlainChannel, "Солярис");
         w.Item(0, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified);
     },
     {"5 Mo 20:00 Солярис v +1"},
     {}},
    {"an unconfirmed new item of one source moves onto the showing another source confirmed on the next day",
     [](DeliveryWorld& w) {
         w.Stored(0, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified);
         // Here the confirmed showing is stored, not new, so the item survives. It takes over
         // Monday and the v mark, and no +1 is counted.
         w.Item(-1, 20, 0, kPlainChannel, "Солярис", kUnreliable);
     },
     {"5 Mo 20:00 Солярис v"},
     {}},
    {"an unconfirmed new item moves back onto the confirmed stored showing of the day before",
     [](DeliveryWorld& w) {
         w.Stored(-1, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified);
         // Added before the film but expected after it: the film moved back to d-1 20:00 must
         // stand ahead of the 21:00 news.
         w.Item(-1, 21, 0, kPlainChannel, "Новости");
         w.Item(0, 20, 0, kPlainChannel, "Солярис");
     },
     {"5 d-1 20:00 Солярис v", "5 d-1 21:00 Новости"},
     {}},
    {"an unconfirmed stored programme is to move onto the confirmed new item of the day before",
     [](DeliveryWorld& w) {
         // A stored programme is not changed here. The expected determination names its old place
         // and the new one, and the new item stays as it was.
         w.Stored(0, 20, 0, kPlainChannel, "Солярис");
         w.Item(-1, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified);
     },
     {"5 d-1 20:00 Солярис v"},
     {"5 Mo 20:00 Солярис -> d-1 20:00"}},
    {"two days apart, five minutes off, another channel or another film: nothing moves",
     [](DeliveryWorld& w) {
         w.Stored(0, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified);
         // Each of the four new items misses the stored showing by one condition: the day
         // distance, the minute, the channel (4 instead of 5) and the title, in this order.
         w.Item(-2, 20, 0, kPlainChannel, "Солярис");
         w.Item(-1, 20, 5, kPlainChannel, "Солярис");
         w.Item(-1, 20, 0, kNewsChannel, "Солярис");
         w.Item(1, 20, 0, kPlainChannel, "Сталкер");
     },
     {"5 d-2 20:00 Солярис", "4 d-1 20:00 Солярис", "5 d-1 20:05 Солярис", "5 Tu 20:00 Сталкер"},
     {}},
    {"a confirmed new item that confirms its own stored programme moves no stored programme of the next day",
     [](DeliveryWorld& w) {
         CKdMovie* film = w.Film("Солярис");
         w.Stored(0, 20, 0, kPlainChannel, "Солярис")->BindFilm(film);
         // The showing on the next day would match the verified item by channel, time and title.
         // It must stay out of the determinations, because the item already has its own stored
         // counterpart on Monday, from which it also takes the film.
         w.Stored(1, 20, 0, kPlainChannel, "Солярис")->BindFilm(film);
         w.Item(0, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified);
     },
     {"5 Mo 20:00 Солярис v =Солярис"},
     {}},
    {"an unconfirmed new item whose own stored programme is confirmed confirms it and stays",
     [](DeliveryWorld& w) {
         CKdMovie* film = w.Film("Солярис");
         w.Stored(0, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified)->BindFilm(film);
         w.Stored(1, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified)->BindFilm(film);
         // The title differs from the stored one, yet the item is matched to it and bound to its
         // film. Its confirmation count stays 1 and it gets no v, which tells confirming a
         // programme from moving onto it.
         w.Item(0, 20, 0, kPlainChannel, "Солярис, фильм").SetConfirmations(1);
     },
     {"5 Mo 20:00 Солярис, фильм +1 =Солярис"},
     {},
     {"5 Mo 20:00 Солярис v =Солярис", "5 Mo 20:00 Солярис v =Солярис"}},
    {"moves and deletions one after another leave no programme unvisited",
     [](DeliveryWorld& w) {
         // Six new items end as four. The 20:00 and 21:00 items of d-1 merge into Monday's
         // verified ones, the 22:00 item moves forward onto a stored showing, and Monday's 23:00
         // item moves back to d-1. Removing or moving an entry changes the list being walked, so a
         // step that skipped the next entry would leave one of these behind.
         w.Stored(-1, 23, 0, kPlainChannel, "Жертвоприношение", kReliable, kVerified);
         w.Stored(0, 22, 0, kPlainChannel, "Зеркало", kReliable, kVerified);
         w.Item(-1, 20, 0, kPlainChannel, "Солярис");
         w.Item(-1, 21, 0, kPlainChannel, "Сталкер");
         w.Item(-1, 22, 0, kPlainChannel, "Зеркало");
         w.Item(0, 20, 0, kPlainChannel, "Солярис", kReliable, kVerified);
         w.Item(0, 21, 0, kPlainChannel, "Сталкер", kReliable, kVerified);
         w.Item(0, 23, 0, kPlainChannel, "Жертвоприношение");
     },
     {"5 d-1 23:00 Жертвоприношение v", "5 Mo 20:00 Солярис v +1", "5 Mo 21:00 Сталкер v +1",
      "5 Mo 22:00 Зеркало v"},
     {}},
};

class CorrectShiftedDaysTest : public testing::TestWithParam<ShiftCase> {};

TEST_P(CorrectShiftedDaysTest, Corrects)
{
    const ShiftCase& scenario = GetParam();
    DeliveryWorld world;
    // The setup must be complete before Prepare, which runs once; the three checks below all read
    // the state it leaves.
    scenario.setup(world);
    world.Prepare();

    EXPECT_EQ(world.NewItems(), scenario.items);
    EXPECT_EQ(world.Determinations(), scenario.determinations);
    EXPECT_EQ(world.Confirmed(), scenario.confirmed);
}

// The prefix registers these as Scenarios/CorrectShiftedDaysTest, which keeps them apart from the
// plain TEST below that uses the same suite name.
INSTANTIATE_TEST_SUITE_P(Scenarios, CorrectShiftedDaysTest, testing::ValuesIn(kShiftCases));

TEST(CorrectShiftedDaysTest, StoredProgrammesAreOnlyDescribed)
{
    DeliveryWorld world;
    DeliveryPreparation preparation = world.Preparation();
    // The stored programmes are passed as the list to correct, with null as the last argument. No
    // programme was added to the world, so the exception has to come from the arguments and not
    // from a shift that was found.
    EXPECT_THROW(preparation.CorrectShiftedDays(world.base.Topics(), world.delivery.newTopics, nullptr),
                 std::invalid_argument);
}

} // namespace
