// The first half of the preparation of a delivery: duplicates, new
// programmes meeting stored ones, announcements turned into reviews, and
// the reviews a parent channel lends its related channel.
#include "loading/DeliveryPreparation.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "loading/AnnouncementOrder.h"
#include "loading/TopicIdentity.h"
#include "loading/TopicIdentityCache.h"
#include "tests/loading/DeliveryWorld.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;

constexpr std::uint8_t kVerified = CKdTopic::kVerified;
constexpr std::uint8_t kCopy = CKdTopic::kCopied;
constexpr std::uint8_t kExcluded = CKdTopic::kExcluded;

// The expected lists describe the state right after PrepareMerge. Lists left out are empty and are
// compared as well, so an unexpected review, duplicate or leftover announcement fails the case.
struct PrepareCase {
    const char* name;
    std::function<void(DeliveryWorld&)> setup;
    Texts items;
    Texts confirmed;
    Texts reviews = {};
    Texts duplicates = {};
    Texts announcements = {};
    Texts films = {}; // the stored auto-selected films that got a review
};

// In the texts "v" stands for a verified programme, "+1" for the confirmations it has gathered and
// a trailing "c" for a copied announcement.
const std::vector<PrepareCase> kPrepareCases = {
    {"a copy loses to an own listing whatever the titles",
     [](DeliveryWorld& w) {
         // The copy comes first and has the longer title, yet it loses; the remaining listing
         // counts it as one confirmation.
         w.Item(0, 20, 0, kFilmChannel, "Х/ф Очень длинное название", kReliable, kCopy);
         w.Item(0, 20, 0, kFilmChannel, "Кино");
     },
     {"3 Mo 20:00 Кино +1"},
     {}},
    {"of two own listings the longer title stays, equal lengths keep the first, verified carries over",
     [](DeliveryWorld& w) {
         // At 09:00 the longer title wins and inherits the verified flag of the loser. At 10:00
         // the first two titles have five letters each, so the first stays; it collects two
         // confirmations and the flag of the second.
         w.Item(0, 9, 0, kFilmChannel, "Новости", kReliable, kVerified);
         w.Item(0, 9, 0, kFilmChannel, "Новости дня");
         w.Item(0, 10, 0, kFilmChannel, "Вести");
         w.Item(0, 10, 0, kFilmChannel, "Время", kReliable, kVerified);
         w.Item(0, 10, 0, kFilmChannel, "Утро");
     },
     {"3 Mo 09:00 Новости дня v +1", "3 Mo 10:00 Вести v +2"},
     {}},
    {"of two equal announcements the copy goes, of two own ones the later in the list",
     [](DeliveryWorld& w) {
         // Announcements compete only within one channel, start and source. The own one at 09:00
         // wins although the copy was listed first, and at 08:00 the one from kUnreliable survives
         // beside "первое" because its source differs.
         w.Announce(0, 9, 0, kFilmChannel, "копия", "a", kReliable, true);
         w.Announce(0, 9, 0, kFilmChannel, "своё", "b");
         w.Announce(0, 8, 0, kFilmChannel, "первое", "c");
         w.Announce(0, 8, 0, kFilmChannel, "второе", "d");
         w.Announce(0, 8, 0, kFilmChannel, "другой источник", "e", kUnreliable);
     },
     {},
     {},
     {},
     {},
     {"3 09:00 своё", "3 08:00 другой источник", "3 08:00 первое"}},
    {"an announcement from a source that already reviewed the stored film is dropped with nothing made",
     [](DeliveryWorld& w) {
         // The film already has a review from kReliable, so a different text from that source is
         // not taken. With its announcement gone the item has nothing new to offer and merely
         // confirms the stored programme.
         CKdMovie* film = w.Film("Солярис");
         w.Stored(0, 20, 0, kFilmChannel, "Солярис")->BindFilm(film);
         w.StoredReview(*film, kReliable, "старый текст", true);
         w.Item(0, 20, 0, kFilmChannel, "Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "новый текст");
     },
     {},
     {"3 Mo 20:00 Солярис =Солярис"}},
    {"an announcement repeating a stored review's text adds its source to that review",
     [](DeliveryWorld& w) {
         // No new review is made for a text the film already has. Each further source is recorded
         // as a duplicate that points to the stored review, one entry for each source.
         CKdMovie* film = w.Film("Солярис");
         w.Stored(0, 20, 0, kFilmChannel, "Солярис")->BindFilm(film);
         w.StoredReview(*film, kReliable, "тот же текст", false);
         w.Item(0, 20, 0, kFilmChannel, "Солярис", kUnreliable);
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "тот же текст", kUnreliable);
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "тот же текст", kStranger);
     },
     {},
     {"3 Mo 20:00 Солярис =Солярис"},
     {},
     {"Ненадёжный -> Солярис: Источник / тот же текст", "Анонс -> Солярис: Источник / тот же текст"}},
    {"an announcement becomes a review of the stored film; the item takes the film; a second source with the same "
     "text joins the review",
     [](DeliveryWorld& w) {
         // The stored programme carries mark 6, so its film is reported to the caller as one that
         // got a review. Unlike in the cases above, the item stays in the delivery, now with the
         // stored film.
         CKdMovie* film = w.Film("Солярис");
         CKdTopic* stored = w.Stored(0, 20, 0, kFilmChannel, "Солярис");
         stored->BindFilm(film);
         stored->SetMark(6);
         w.Item(0, 20, 0, kFilmChannel, "Солярис");
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "о фильме", kUnreliable);
         w.Announce(0, 20, 0, kFilmChannel, "Солярис", "о фильме", kCommon);
     },
     {"3 Mo 20:00 Солярис =Солярис"},
     {},
     {"Солярис: Общий / Ненадёжный / о фильме"},
     {},
     {},
     {"Солярис"}},
    {"an unconfirmed item with a shorter title only confirms the stored one, once per confirmation it carries, "
     "unless that one is excluded",
     [](DeliveryWorld& w) {
         // The first item carries two confirmations and counts once itself, so the stored
         // programme is listed three times. The excluded one at 10:00 gets no confirmation, and
         // its item disappears all the same.
         w.Stored(0, 9, 0, kFilmChannel, "Новости дня");
         w.Stored(0, 10, 0, kFilmChannel, "Новости дня", kReliable, kExcluded);
         w.Item(0, 9, 0, kFilmChannel, "Новости").SetConfirmations(2);
         w.Item(0, 10, 0, kFilmChannel, "Новости");
     },
     {},
     {"3 Mo 09:00 Новости дня", "3 Mo 09:00 Новости дня", "3 Mo 09:00 Новости дня"}},
    {"a better title stays unless it comes from an unreliable source facing a reliable one",
     [](DeliveryWorld& w) {
         // The same longer title is offered twice. At 09:00 a reliable source corrects an
         // unreliable one and the item stays; at 10:00 the sources are the other way round, so the
         // item only confirms.
         w.Stored(0, 9, 0, kFilmChannel, "Вести", kUnreliable);
         w.Stored(0, 10, 0, kFilmChannel, "Вести", kReliable);
         w.Item(0, 9, 0, kFilmChannel, "Вести недели", kReliable);
         w.Item(0, 10, 0, kFilmChannel, "Вести недели", kUnreliable);
     },
     {"3 Mo 09:00 Вести недели"},
     {"3 Mo 10:00 Вести"}},
    {"a confirmed item facing an unconfirmed stored one stays with a film, and without film or announcement only "
     "confirms it",
     [](DeliveryWorld& w) {
         // Both items are verified and both stored programmes are not. The first item stays
         // because the stored programme gives it a film; the second has neither film nor
         // announcement, so even its longer title does not keep it.
         CKdMovie* film = w.Film("Сталкер");
         w.Stored(0, 20, 0, kFilmChannel, "Сталкер")->BindFilm(film);
         w.Stored(0, 22, 0, kFilmChannel, "Сталкер");
         w.Item(0, 20, 0, kFilmChannel, "Сталкер", kReliable, kVerified);
         w.Item(0, 22, 0, kFilmChannel, "Х/ф Сталкер (СССР)", kReliable, kVerified);
     },
     {"3 Mo 20:00 Сталкер v =Сталкер"},
     {"3 Mo 22:00 Сталкер"}},
    {"a copy without a stored programme goes with its copied announcements",
     [](DeliveryWorld& w) {
         // Only the announcement flagged as copied leaves with the copy. The channel's own one,
         // from another source, must survive without its programme.
         w.Item(0, 20, 0, kChildChannel, "Солярис", kReliable, kCopy);
         w.Announce(0, 20, 0, kChildChannel, "Солярис", "копия", kReliable, true);
         w.Announce(0, 20, 0, kChildChannel, "Солярис", "своё", kUnreliable);
     },
     {},
     {},
     {},
     {},
     {"2 20:00 Солярис"}},
    {"a copy whose stored programme shows another film goes with its copied announcements",
     [](DeliveryWorld& w) {
         // The stored programme at the same start has another title, so the copy neither confirms
         // it nor stays, and its copied announcement goes too.
         w.Stored(0, 20, 0, kChildChannel, "Сталкер");
         w.Item(0, 20, 0, kChildChannel, "Солярис", kReliable, kCopy);
         w.Announce(0, 20, 0, kChildChannel, "Солярис", "копия", kReliable, true);
     },
     {},
     {}},
    {"a copy of the stored programme goes without confirming it, with a film or without",
     [](DeliveryWorld& w) {
         // Both copies match their stored programmes, yet the list of confirmations stays empty: a
         // copy is no independent evidence.
         w.Stored(0, 20, 0, kChildChannel, "Сталкер");
         w.Stored(0, 22, 0, kChildChannel, "Солярис")->BindFilm(w.Film("Солярис"));
         w.Item(0, 20, 0, kChildChannel, "Сталкер", kReliable, kCopy);
         w.Item(0, 22, 0, kChildChannel, "Солярис", kReliable, kCopy);
     },
     {},
     {}},
    {"announcements of an item whose stored programme has no film stay, but copies that show another film go",
     [](DeliveryWorld& w) {
         // Three announcements with two titles: the copied one that names another film goes, the
         // copied one with the item's title stays with its "c", and the channel's own one stays in
         // spite of the other title.
         w.Stored(0, 20, 0, kChildChannel, "Сталкер");
         w.Item(0, 20, 0, kChildChannel, "Сталкер");
         w.Announce(0, 20, 0, kChildChannel, "Солярис", "чужая копия", kReliable, true);
         w.Announce(0, 20, 0, kChildChannel, "Сталкер", "копия", kUnreliable, true);
         w.Announce(0, 20, 0, kChildChannel, "Солярис", "своё", kCommon);
     },
     {"2 Mo 20:00 Сталкер"},
     {},
     {},
     {},
     {"2 20:00 Сталкер c", "2 20:00 Солярис"}},
    {"a related channel's item borrows the parent's reviews and announcements when nothing is announced after it",
     [](DeliveryWorld& w) {
         // One announcement is made for each source of each review: one for the first review and
         // two for the second, which has a second source added. That makes three beside the own
         // announcement at 19:00, which does not prevent the borrowing because it lies before the
         // item.
         CKdMovie* film = w.Film("Солярис");
         w.Stored(0, 20, 0, kParentChannel, "Солярис")->BindFilm(film);
         w.StoredReview(*film, kUnreliable, "рецензия", false);
         w.StoredReview(*film, kCommon, "анонс", true)->SourceIds().push_back(kReliable);
         w.Item(0, 20, 0, kChildChannel, "Солярис");
         w.Announce(0, 19, 0, kChildChannel, "Раньше", "раньше");
     },
     {"2 Mo 20:00 Солярис"},
     {},
     {},
     {},
     {"2 20:00 Солярис", "2 20:00 Солярис", "2 20:00 Солярис", "2 19:00 Раньше"}},
    {"with an announcement after it the related channel's item borrows the parent's announcements only",
     [](DeliveryWorld& w) {
         // The own announcement at 21:00 lies after the item, so the plain review is not lent, and
         // only the one stored as an announcement is. The film channel's showing of the same film
         // must not add a second entry.
         CKdMovie* film = w.Film("Солярис");
         w.Stored(0, 20, 0, kParentChannel, "Солярис")->BindFilm(film);
         w.StoredReview(*film, kUnreliable, "рецензия", false);
         w.StoredReview(*film, kCommon, "анонс", true);
         w.Stored(0, 20, 0, kFilmChannel, "Солярис")->BindFilm(film); // not a parent of the item's channel
         w.Item(0, 20, 0, kChildChannel, "Солярис");
         w.Announce(0, 21, 0, kChildChannel, "Позже", "позже");
     },
     {"2 Mo 20:00 Солярис"},
     {},
     {},
     {},
     {"2 21:00 Позже", "2 20:00 Солярис"}},
};

void PrintTo(const PrepareCase& scenario, std::ostream* out) { *out << scenario.name; }

class PrepareMergeTest : public testing::TestWithParam<PrepareCase> {};

TEST_P(PrepareMergeTest, Settles)
{
    const PrepareCase& scenario = GetParam();
    DeliveryWorld world;
    scenario.setup(world);
    DeliveryPreparation preparation = world.Preparation();
    std::vector<CKdMovie*> films;
    // Only the first half runs, so announcements without a stored film to go to are still in the
    // list afterwards and can be compared.
    preparation.PrepareMerge(films);

    EXPECT_EQ(world.NewItems(), scenario.items);
    EXPECT_EQ(world.Confirmed(), scenario.confirmed);
    EXPECT_EQ(world.NewReviews(), scenario.reviews);
    EXPECT_EQ(world.Duplicates(), scenario.duplicates);
    EXPECT_EQ(world.Announcements(), scenario.announcements);
    Texts filmTitles;
    for (const CKdMovie* film : films)
        filmTitles.push_back(DeliveryWorld::FilmTitle(film));
    EXPECT_EQ(filmTitles, scenario.films);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PrepareMergeTest, testing::ValuesIn(kPrepareCases));

} // namespace

TEST(DeliveryPreparationTest, AnnouncementReviewCarriesTitlesCreditsAndItsOwnFile)
{
    DeliveryWorld world;
    world.Item(0, 20, 0, kFilmChannel, "Сталкер (СССР, 1979)");
    const CKdAnnounce& announcement =
        world.Announce(0, 20, 0, kFilmChannel, "Сталкер", "Режиссёр: Андрей Тарковский\nВ ролях: ...", kStranger);
    DeliveryPreparation preparation = world.Preparation();
    CKdMovie film;
    // The review is fed from two places: year and country stand only in the programme's title, the
    // director only in the announcement's text.
    auto review = preparation.CreateAnnounceReview(*world.delivery.newTopics[0], announcement, &film);

    EXPECT_TRUE(review->IsAnnouncement());
    EXPECT_EQ(review->GetFilm(), &film);
    EXPECT_EQ(review->SourceIds(), std::vector<std::uint32_t>{kStranger});
    EXPECT_EQ(U(review->GetSourceNames()), "Анонс");
    EXPECT_EQ(U(review->GetRussianTitles()), "Сталкер");
    // Years are kept as an offset from 1800, so 1979 becomes 179.
    EXPECT_EQ(review->GetYear(), 179);
    EXPECT_EQ(review->Countries().size(), 1u);
    EXPECT_FALSE(review->RussianDirectors().empty());
    ASSERT_EQ(review->Files().size(), 1u);
    ASSERT_EQ(world.delivery.newFiles.size(), 1u);
    // The delivery owns the file and the review only points to it, which its single reference
    // reflects. The file therefore has to live as long as the review uses it.
    EXPECT_EQ(review->Files()[0], world.delivery.newFiles[0].get());
    EXPECT_EQ(review->Files()[0]->GetReferences(), 1);
    EXPECT_EQ(review->Files()[0]->GetType(), "txt");
}

TEST(DeliveryPreparationTest, AnnouncementsRunLatestFirstByTimeChannelAndSource)
{
    // The base has time 100, channel 5 and source 7. Later times, then higher channels, then
    // higher sources come first, so each row changes one field and lets the lower-ranking ones
    // pull the other way.
    const CKdAnnounce base(100, 5, "", "", 7);
    const struct {
        CKdAnnounce other;
        int expected;
    } cases[] = {
        {CKdAnnounce(99, 9, "", "", 9), -1}, {CKdAnnounce(101, 1, "", "", 1), 1},
        {CKdAnnounce(100, 4, "", "", 9), -1}, {CKdAnnounce(100, 6, "", "", 1), 1},
        {CKdAnnounce(100, 5, "", "", 6), -1}, {CKdAnnounce(100, 5, "", "", 0xFFFFFFFFu), 1},
        {CKdAnnounce(100, 5, "x", "y", 7), 0},
    };
    // Comparing both ways round guards the ordering that sorting needs: swapping the arguments has
    // to flip the sign. The source 0xFFFFFFFF must rank as the largest number and not as -1, and
    // the row with differing texts gives 0 because texts do not count.
    for (const auto& c : cases) {
        EXPECT_EQ(CompareAnnounces(base, c.other), c.expected);
        EXPECT_EQ(CompareAnnounces(c.other, base), -c.expected);
    }
}

TEST(DeliveryPreparationTest, ProgrammesAreComparedByFilmElseByTitleWithoutTouchingStoredOnes)
{
    DeliveryWorld world;
    CKdMovie* film = world.Film("Солярис");
    CKdTopic* filmed = world.Stored(0, 20, 0, kFilmChannel, "Что-то другое");
    filmed->BindFilm(film);
    CKdTopic* titled = world.Stored(0, 22, 0, kFilmChannel, "Солярис (1972)");
    const CKdTopic plain(0, 0, 0, W("Солярис"), 1, 0, false, false);
    const CKdTopic other(0, 0, 0, W("Сталкер"), 1, 0, false, false);

    // The stored programme is titled differently, so this match comes from the title of its film;
    // the next one has no film and matches by its own title, the year in brackets being no
    // obstacle.
    EXPECT_TRUE(IsSameTopicFilm(plain, *filmed));
    EXPECT_TRUE(IsSameTopicFilm(plain, *titled));
    EXPECT_FALSE(IsSameTopicFilm(other, *filmed));
    EXPECT_EQ(titled->GetFlags() & CKdTopic::kTitleAnalysed, 0) << "a stored programme is only read";
    // Once the title is analysed on purpose, the identity contains the year: 1972 is kept as 172.
    titled->Analyse();
    FilmIdentity identity;
    FillTopicIdentity(*titled, identity);
    EXPECT_EQ(identity.year, 172);
}

TEST(DeliveryPreparationTest, TheCachedComparisonAnswersAsTheFullOne)
{
    DeliveryWorld world;
    // The two films agree in both titles and differ only in the year, 1972 against 2002, so an
    // answer that ignored the year would show up.
    CKdMovie* solaris = world.Film("Солярис", 172);
    solaris->OriginalTitles().push_back("Solaris");
    CKdMovie* remake = world.Film("Солярис", 202);
    remake->OriginalTitles().push_back("Solaris");
    CKdTopic* filmed = world.Stored(0, 20, 0, kFilmChannel, "Х/ф Солярис");
    filmed->BindFilm(solaris);
    CKdTopic* later = world.Stored(1, 20, 0, kFilmChannel, "Солярис");
    later->BindFilm(remake);
    CKdTopic* analysed = world.Stored(2, 20, 0, kFilmChannel, "Солярис / Solaris (1972)");
    // This programme enters the comparison already analysed while the others are not, so both
    // states are covered.
    analysed->Analyse();
    CKdTopic* original = world.Stored(3, 20, 0, kFilmChannel, "Solaris");
    CKdTopic* other = world.Stored(4, 20, 0, kFilmChannel, "Сталкер");
    CKdTopic* episode = world.Stored(5, 20, 0, kFilmChannel, "Т/с Солярис 2-я серия (1972)");
    // Not part of the database the cache is built on, as with a programme that is still being
    // delivered.
    const CKdTopic fresh(0, 0, 0, W("Солярис (1972)"), kFilmChannel, 0, false, false);

    const std::vector<const CKdTopic*> topics{filmed, later, analysed, original, other, episode, &fresh};
    // A single cache serves all comparisons, so answers given late in the loops may rest on what
    // earlier ones left in it and must still agree with the uncached function.
    TopicIdentityCache cache(world.base);
    int same = 0;
    // Runs through all 49 ordered pairs, including each programme with itself, so both argument
    // orders are checked.
    for (const CKdTopic* a : topics) {
        for (const CKdTopic* b : topics) {
            const bool expected = IsSameTopicFilm(*a, *b);
            EXPECT_EQ(cache.IsSameTopicFilm(*a, *b), expected) << U(a->GetTitle()) << " / " << U(b->GetTitle());
            same += expected ? 1 : 0;
        }
    }
    // Neither all nor none alike: the table says something.
    EXPECT_GT(same, static_cast<int>(topics.size()));
    EXPECT_LT(same, static_cast<int>(topics.size() * topics.size()));
}
