// The second half of the preparation of a delivery: new programmes bound to
// new, reused or stored films, their auto-selection, stored programmes to
// rebind and re-test.
#include "loading/DeliveryPreparation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/CKdAusMovie.h"
#include "loading/AnnouncementOrder.h"
#include "tests/loading/DeliveryWorld.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;

constexpr std::uint8_t kVerified = CKdTopic::kVerified;

// The encyclopedia-free auto-selection chooses this title.
void SelectTitle(DeliveryWorld& world, const char* title)
{
    // Ownership of the favourite passes to the index, which is rebuilt after the addition and
    // before the preparation runs. The film carries nothing but a title, so the selection seen as
    // "m6" in the scenarios rests on the title alone.
    auto favourite = std::make_unique<CKdAusMovie>();
    favourite->SetTitle(W(title));
    world.base.MovieIdx().Add(std::move(favourite));
    world.base.MovieIdx().Rebuild();
}

// The lists after the setup are the expected results in text form. Those left out default to
// empty, and since the test compares each of them, an omitted list asserts that nothing of that
// kind was produced.
struct BindCase {
    const char* name;
    std::function<void(DeliveryWorld&)> setup;
    Texts items;
    Texts films;
    Texts reviews = {};
    Texts bindings = {};
    Texts retested = {};
};

// GoogleTest finds this overload by argument-dependent lookup and prints the scenario's name with
// a failure. The generated tests are numbered only, so without it a failing case would be hard to
// identify.
void PrintTo(const BindCase& scenario, std::ostream* out) { *out << scenario.name; }

// A programme reads as channel, day, time, title, then "=" with its film and "m" with its mark.
// Day 0 is a Monday; days outside that week are written as offsets, such as d14 or d-29. A binding
// puts the film after "->".
const std::vector<BindCase> kBindCases = {
    {"two announced items of one film two weeks apart share one new film",
     [](DeliveryWorld& w) {
         // The second item lies 14 days after the first and has no stored showing to lean on, so
         // it can only get its film from the first item. Both announcements then end up as
         // separate reviews of that one film, as their texts differ.
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "первый");
         w.Item(14, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(14, 20, 0, kFilmChannel, "Солярис", "второй", kUnreliable);
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис", "3 d14 20:00 Х/ф Солярис =Солярис"},
     {"Солярис: [Солярис: Надёжный / первый] [Солярис: Ненадёжный / второй]"}},
    {"an announcement with the text of the film's review adds its source to it",
     [](DeliveryWorld& w) {
         // Both announcements carry the same text, so one review results with both source names
         // joined; kCommon's name comes first although it was announced second.
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "текст");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "текст", kCommon);
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис"},
     {"Солярис: [Солярис: Общий / Надёжный / текст]"}},
    {"the film of a stored programme 20 days earlier takes the new film's reviews from new sources",
     [](DeliveryWorld& w) {
         // The stored film already has a review from kReliable, the source Announce uses when none
         // is given. So "а" brings nothing new and is dropped, while "б" from kUnreliable is
         // delivered as a review of the stored film, and no new film is made.
         CKdMovie* film = w.Film("Солярис");
         w.Stored(-20, 20, 0, kFilmChannel, "Х/ф Солярис")->BindFilm(film);
         w.StoredReview(*film, kReliable, "старое", true);
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "а");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "б", kUnreliable);
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис"},
     {},
     {"Солярис: Ненадёжный / б"}},
    {"a stored programme 31 days earlier is out of reach: the new film is delivered",
     [](DeliveryWorld& w) {
         // One showing at day -31 is too far away to lend its film, whereas day -20 above is near
         // enough. The title match alone therefore does not prevent a second film of the same
         // name.
         CKdMovie* film = w.Film("Солярис");
         w.Stored(-31, 20, 0, kFilmChannel, "Х/ф Солярис")->BindFilm(film);
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "а");
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис"},
     {"Солярис: [Солярис: Надёжный / а]"}},
    {"an item without announcements takes the film of a stored showing ten days later, re-tested when the item was "
     "selected",
     [](DeliveryWorld& w) {
         // The item has no announcement, so no review or film is delivered; it takes the stored
         // film and gets mark 6 through the favourite. The stored showing has no mark yet, which
         // is why it is listed for a new test.
         SelectTitle(w, "Солярис");
         w.Stored(10, 20, 0, kFilmChannel, "Х/ф Солярис")->BindFilm(w.Film("Солярис"));
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис m6"},
     {},
     {},
     {},
     {"3 d10 20:00 Х/ф Солярис =Солярис"}},
    {"a stored showing without film within reach is rebound to the new film, and re-tested when auto-selected",
     [](DeliveryWorld& w) {
         // Three stored showings without a film: the one on day 5 matches and has mark 6, so it is
         // rebound and re-tested; the one on day 6 has another title and stays alone; the one on
         // day -29 is still within reach and is rebound, but without a mark it is not re-tested.
         w.Stored(5, 20, 0, kFilmChannel, "Солярис")->SetMark(6);
         w.Stored(6, 20, 0, kFilmChannel, "Сталкер");
         w.Stored(-29, 21, 0, kFilmChannel, "Солярис");
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "а");
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис"},
     {"Солярис: [Солярис: Надёжный / а]"},
     {},
     {"3 Sa 20:00 Солярис m6 -> Солярис", "3 d-29 21:00 Солярис -> Солярис"},
     {"3 Sa 20:00 Солярис m6"}},
    {"an item of an unselected category is not tested; a later item takes an earlier new film with its mark",
     [](DeliveryWorld& w) {
         // With the series category switched off, the item on day 2 still shows m6, because the
         // mark comes along with the film of day 0. The item on the news channel gets neither film
         // nor mark despite the same title.
         SelectTitle(w, "Солярис");
         w.kernel.GetCategories()[DeliveryWorld::kSeries]->SetSelected(false);
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "а");
         w.Item(2, 20, 0, kFilmChannel, "Т/с Солярис");
         w.Item(3, 20, 0, kNewsChannel, "Т/с Солярис");
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис m6", "3 We 20:00 Т/с Солярис =Солярис m6", "4 Th 20:00 Т/с Солярис"},
     {"Солярис: [Солярис: Надёжный / а]"}},
    {"a new review of an auto-selected stored film re-tests its showings of a selected category on film channels",
     [](DeliveryWorld& w) {
         // Of the film's four stored showings two are re-tested: the marked twin on the film
         // channel and the unmarked one on the parent channel. The news channel's showing and the
         // one of the switched-off series category are left out, although both hold the same film.
         w.kernel.GetCategories()[DeliveryWorld::kSeries]->SetSelected(false);
         CKdMovie* film = w.Film("Солярис");
         CKdTopic* twin = w.Stored(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         twin->BindFilm(film);
         twin->SetMark(6);
         w.Stored(2, 20, 0, kParentChannel, "Х/ф Солярис")->BindFilm(film);
         w.Stored(3, 20, 0, kNewsChannel, "Х/ф Солярис")->BindFilm(film);
         w.Stored(4, 20, 0, kFilmChannel, "Т/с Солярис")->BindFilm(film);
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "а");
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис"},
     {},
     {"Солярис: Надёжный / а"},
     {},
     {"3 Mo 20:00 Х/ф Солярис =Солярис m6", "1 We 20:00 Х/ф Солярис =Солярис"}},
};

class BindTopicsTest : public testing::TestWithParam<BindCase> {};

TEST_P(BindTopicsTest, Binds)
{
    const BindCase& scenario = GetParam();
    DeliveryWorld world;
    scenario.setup(world);
    world.Prepare();

    EXPECT_EQ(world.NewItems(), scenario.items);
    EXPECT_EQ(world.NewFilms(), scenario.films);
    EXPECT_EQ(world.NewReviews(), scenario.reviews);
    EXPECT_EQ(world.Bindings(), scenario.bindings);
    EXPECT_EQ(world.Retested(), scenario.retested);
    // No scenario of this table leaves an announcement over or merely confirms a stored programme,
    // so both are checked here for all of them instead of in the table.
    EXPECT_TRUE(world.announcements.empty());
    EXPECT_TRUE(world.delivery.confirmedTopics.empty());
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BindTopicsTest, testing::ValuesIn(kBindCases));

// Items that come to the binding with announcements the first step has not
// seen: announced programmes of categories that are not film-like use the
// stored programme of their own start.
struct TwinCase {
    const char* name;
    std::function<void(DeliveryWorld&)> setup;
    // Unlike BindCase these lists have no defaults, so a case spells out each one, empty or not.
    // Re-tested programmes have no list because the test does not compare them.
    Texts items;
    Texts films;
    Texts reviews;
    Texts bindings;
};

void PrintTo(const TwinCase& scenario, std::ostream* out) { *out << scenario.name; }

const std::vector<TwinCase> kTwinCases = {
    {"a stored twin with a film takes the new film's reviews",
     [](DeliveryWorld& w) {
         // The stored twin at the same start already has a film, so the film made from the
         // announcement is merged into it: the item points to the stored film and only the review
         // is delivered.
         w.Stored(0, 9, 0, kNewsChannel, "Новости")->BindFilm(w.Film("Новости"));
         w.Item(0, 9, 0, kNewsChannel, "Новости");
         w.Announce(0, 9, 0, kNewsChannel, "Новости", "выпуск", kUnreliable);
     },
     {"4 Mo 09:00 Новости =Новости"},
     {},
     {"Новости: Ненадёжный / выпуск"},
     {}},
    {"a stored twin without film is rebound to the delivered new film",
     [](DeliveryWorld& w) {
         // Here the twin has no film to merge into, so the new film itself is delivered and the
         // twin is listed for rebinding to it.
         w.Stored(0, 9, 0, kNewsChannel, "Новости");
         w.Item(0, 9, 0, kNewsChannel, "Новости");
         w.Announce(0, 9, 0, kNewsChannel, "Новости", "выпуск");
     },
     {"4 Mo 09:00 Новости =Новости"},
     {"Новости: [Новости: Надёжный / выпуск]"},
     {},
     {"4 Mo 09:00 Новости -> Новости"}},
    {"a programme on a channel the kernel does not know keeps its new film without a category",
     [](DeliveryWorld& w) {
         // Failing to find the channel must not cost the programme its film: the announcement is
         // still turned into a review of a new film.
         w.Item(0, 20, 0, kUnknownChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kUnknownChannel, "Солярис", "а");
     },
     {"77 Mo 20:00 Х/ф Солярис =Солярис"},
     {"Солярис: [Солярис: Надёжный / а]"},
     {},
     {}},
    {"a new film another programme already holds follows it into the stored film it merges into",
     [](DeliveryWorld& w) {
         // The item on day 0 makes a new film with review "а", and the item on day 1 reuses it and
         // adds "б". The stored twin of day 1 shows another film, which absorbs the new one. The
         // first item must be redirected too, or it would keep pointing to a film that is no
         // longer delivered.
         w.Stored(1, 20, 0, kPlainChannel, "Зеркало")->BindFilm(w.Film("Зеркало"));
         w.Item(0, 20, 0, kPlainChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kPlainChannel, "Солярис", "а");
         w.Item(1, 20, 0, kPlainChannel, "Солярис");
         w.Announce(1, 20, 0, kPlainChannel, "Солярис", "б", kUnreliable);
     },
     {"5 Mo 20:00 Х/ф Солярис =Зеркало", "5 Tu 20:00 Солярис =Зеркало"},
     {},
     {"Зеркало: Надёжный / а", "Зеркало: Ненадёжный / б"},
     {}},
    // The walk and the search of the call's new films visit only showings
    // and items that can match: these hold that they still find the same.
    {"a stored showing at the item's start shows its film whatever its title",
     [](DeliveryWorld& w) {
         // Without an announcement the item trusts the stored showing at its own start, so it gets
         // that showing's film even though the titles differ.
         w.Stored(0, 20, 0, kFilmChannel, "Зеркало")->BindFilm(w.Film("Зеркало"));
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
     },
     {"3 Mo 20:00 Х/ф Солярис =Зеркало"},
     {},
     {},
     {}},
    {"the first showing of the film in channel-day order wins over a later one at the item's start",
     [](DeliveryWorld& w) {
         // Two rules compete: the showing on day -3 matches by title, the one on day 0 by start
         // time. The earlier showing decides, so the item ends up with the film of its own title.
         w.Stored(-3, 21, 0, kFilmChannel, "Х/ф Солярис")->BindFilm(w.Film("Солярис"));
         w.Stored(0, 20, 0, kFilmChannel, "Зеркало")->BindFilm(w.Film("Зеркало"));
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
     },
     {"3 Mo 20:00 Х/ф Солярис =Солярис"},
     {},
     {},
     {}},
    {"a new film merged into a stored one is found by the stored film's title",
     [](DeliveryWorld& w) {
         // As in the merge scenario above, the film of the item on day 0 is replaced by the stored
         // one. The added item on day -30 is 31 days from the stored showing but 30 from that
         // first item, so it can find the film only through the item, and only by the title the
         // film has after the merge.
         w.Stored(1, 20, 0, kPlainChannel, "Зеркало")->BindFilm(w.Film("Зеркало"));
         w.Item(0, 20, 0, kPlainChannel, "Х/ф Солярис");
         w.Announce(0, 20, 0, kPlainChannel, "Солярис", "а");
         w.Item(1, 20, 0, kPlainChannel, "Солярис");
         w.Announce(1, 20, 0, kPlainChannel, "Солярис", "б", kUnreliable);
         // Out of the walk's reach of the stored showing, not of the first item.
         w.Item(-30, 20, 0, kPlainChannel, "Т/с Зеркало");
     },
     {"5 d-30 20:00 Т/с Зеркало =Зеркало", "5 Mo 20:00 Х/ф Солярис =Зеркало", "5 Tu 20:00 Солярис =Зеркало"},
     {},
     {"Зеркало: Надёжный / а", "Зеркало: Ненадёжный / б"},
     {}},
};

class BindToTwinTest : public testing::TestWithParam<TwinCase> {};

TEST_P(BindToTwinTest, Binds)
{
    const TwinCase& scenario = GetParam();
    DeliveryWorld world;
    scenario.setup(world);
    // Only the second half runs here. The announcements therefore have to be put into the
    // latest-first order of CompareAnnounces by the test itself, before BindTopics reads them.
    DeliveryPreparation preparation = world.Preparation();
    std::stable_sort(world.announcements.begin(), world.announcements.end(),
                     [](const auto& a, const auto& b) { return CompareAnnounces(*a, *b) < 0; });
    preparation.BindTopics({});

    EXPECT_EQ(world.NewItems(), scenario.items);
    EXPECT_EQ(world.NewFilms(), scenario.films);
    EXPECT_EQ(world.NewReviews(), scenario.reviews);
    EXPECT_EQ(world.Bindings(), scenario.bindings);
    EXPECT_TRUE(world.announcements.empty());
    // Every film a programme holds is delivered or stored.
    for (const auto& item : world.delivery.newTopics) {
        const CKdMovie* film = item->GetFilm();
        // Each scenario of this table gives all its items a film, so a missing one ends the test
        // before the searches below.
        ASSERT_NE(film, nullptr);
        // The search compares addresses and does not read the film. An item still pointing to a
        // new film that was merged away would be found in neither list.
        const bool delivered = std::any_of(world.delivery.newFilms.begin(), world.delivery.newFilms.end(),
                                           [film](const auto& made) { return made.get() == film; });
        const bool stored = std::any_of(world.base.Movies().begin(), world.base.Movies().end(),
                                        [film](const auto& held) { return held.get() == film; });
        EXPECT_TRUE(delivered || stored);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, BindToTwinTest, testing::ValuesIn(kTwinCases));

} // namespace

TEST(DeliveryBindingTest, UnknownChannelGivesNoCategory)
{
    DeliveryWorld world;
    world.Item(0, 20, 0, kUnknownChannel, "Х/ф Солярис (СССР, 1972)");
    world.Prepare();
    // Stops the test before the lines below index an empty list.
    ASSERT_EQ(world.delivery.newTopics.size(), 1u);
    // The flag is set although the category is -1: the lookup was done and found nothing, which
    // differs from a lookup still to be done.
    EXPECT_NE(world.delivery.newTopics[0]->GetFlags() & CKdTopic::kCategoryResolved, 0);
    EXPECT_EQ(world.delivery.newTopics[0]->GetCategory(), -1);
}

TEST(DeliveryBindingTest, AnOldAnnouncementNobodyTakesDoesNotBlockTheOthers)
{
    DeliveryWorld world;
    // No item stands at this start on this channel, so nothing can use the announcement. It has to
    // remain in the world's list, printed as channel, time and title, while the later one is still
    // turned into a film.
    world.Announce(-3, 8, 0, kPlainChannel, "Вчерашнее", "осталось от прошлого раза");
    world.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис");
    world.Announce(0, 20, 0, kFilmChannel, "Солярис", "а");
    world.Prepare();
    EXPECT_EQ(world.NewFilms(), Texts{"Солярис: [Солярис: Надёжный / а]"});
    EXPECT_EQ(world.Announcements(), Texts{"5 08:00 Вчерашнее"});
}

// A programme that reuses the call's film after that film went into a
// stored one hands its announcement to the stored film through the
// delivery: the binding leaves the database's film as it was, and the merge
// gives it the review. The programme is selected as the film will be, with
// the review.
TEST(DeliveryBindingTest, AnAnnouncementForAStoredFilmReachesItThroughTheMerge)
{
    DeliveryWorld world;
    // The keyword occurs only in the third programme's announcement, so the m6 expected for that
    // programme shows that its selection already took the new review into account.
    world.base.Keywords().push_back(W("шедевр"));
    CKdMovie* stored = world.Film("Зеркало");
    world.Stored(1, 20, 0, kPlainChannel, "Зеркало")->BindFilm(stored);
    world.Item(0, 20, 0, kPlainChannel, "Х/ф Солярис");
    world.Announce(0, 20, 0, kPlainChannel, "Солярис", "а");
    world.Item(1, 20, 0, kPlainChannel, "Солярис");
    world.Announce(1, 20, 0, kPlainChannel, "Солярис", "б", kUnreliable);
    // Finds the first item, whose film is the stored one by now.
    world.Item(2, 20, 0, kPlainChannel, "Х/ф Зеркало");
    // Equal text from two sources has to arrive as one review with both names joined.
    world.Announce(2, 20, 0, kPlainChannel, "Зеркало", "в: шедевр", kCommon);
    world.Announce(2, 20, 0, kPlainChannel, "Зеркало", "в: шедевр", kStranger);
    DeliveryPreparation preparation = world.Preparation();
    std::stable_sort(world.announcements.begin(), world.announcements.end(),
                     [](const auto& a, const auto& b) { return CompareAnnounces(*a, *b) < 0; });
    preparation.BindTopics({});

    // Until MergeLoaded runs, the stored film must not change; what is meant for it waits in the
    // delivery as new reviews.
    EXPECT_TRUE(stored->Reviews().empty());
    EXPECT_EQ(world.NewItems(), (Texts{"5 Mo 20:00 Х/ф Солярис =Зеркало", "5 Tu 20:00 Солярис =Зеркало",
                                       "5 We 20:00 Х/ф Зеркало =Зеркало m6"}));
    EXPECT_EQ(world.NewReviews(),
              (Texts{"Зеркало: Надёжный / а", "Зеркало: Ненадёжный / б", "Зеркало: Общий / Анонс / в: шедевр"}));
    EXPECT_TRUE(world.NewFilms().empty());

    std::vector<std::unique_ptr<CKdUpdate>> updates;
    std::vector<CKdUnit*> touched;
    // After the merge the stored film has to hold the three reviews in the order they were
    // delivered, so the list compared below equals the one checked before the merge.
    ASSERT_TRUE(world.base.MergeLoaded(world.delivery, updates, touched, nullptr, nullptr));
    Texts reviews;
    for (const auto& review : stored->Reviews())
        reviews.push_back(DeliveryWorld::ReviewText(*review));
    EXPECT_EQ(reviews, (Texts{"Зеркало: Надёжный / а", "Зеркало: Ненадёжный / б", "Зеркало: Общий / Анонс / в: шедевр"}));
}

// The same reuse by a programme whose stored twin shows the stored film:
// the binding merges no film of the database into itself, which would
// delete the film's own review; the delivery brings the new ones.
TEST(DeliveryBindingTest, AProgrammeOfAStoredFilmLeavesItsStoredTwinsFilmAlone)
{
    DeliveryWorld world;
    CKdMovie* stored = world.Film("Зеркало");
    // The old review comes from kReliable and the three announcements below from other sources, so
    // none of them is dropped as already reviewed. It serves as the witness: it would vanish if
    // the film were merged into itself.
    world.StoredReview(*stored, kReliable, "старый", true);
    world.Stored(1, 20, 0, kPlainChannel, "Зеркало")->BindFilm(stored);
    // This second showing is the twin of the third item. That item reaches the stored film through
    // the first item as well, so the film found and the twin's film are one and the same object.
    world.Stored(2, 20, 0, kPlainChannel, "Зеркало")->BindFilm(stored);
    world.Item(0, 20, 0, kPlainChannel, "Х/ф Солярис");
    world.Announce(0, 20, 0, kPlainChannel, "Солярис", "а", kCommon);
    world.Item(1, 20, 0, kPlainChannel, "Солярис");
    world.Announce(1, 20, 0, kPlainChannel, "Солярис", "б", kStranger);
    world.Item(2, 20, 0, kPlainChannel, "Зеркало");
    world.Announce(2, 20, 0, kPlainChannel, "Зеркало", "в", kUnreliable);
    DeliveryPreparation preparation = world.Preparation();
    std::stable_sort(world.announcements.begin(), world.announcements.end(),
                     [](const auto& a, const auto& b) { return CompareAnnounces(*a, *b) < 0; });
    preparation.BindTopics({});

    // Asserted rather than expected, because the next line takes the front of the list, which must
    // not be empty.
    ASSERT_EQ(stored->Reviews().size(), 1u);
    EXPECT_EQ(DeliveryWorld::ReviewText(*stored->Reviews().front()), "Зеркало: Источник / старый");
    // The new reviews come one for each programme, in the order of their starts, and are delivered
    // separately from the film's own.
    EXPECT_EQ(world.NewReviews(), (Texts{"Зеркало: Общий / а", "Зеркало: Анонс / б", "Зеркало: Ненадёжный / в"}));
}
