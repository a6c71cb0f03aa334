// A prepared delivery merged into the database, as the tools import
// listings: the database keeps its invariants, and importing the same
// listings again changes no programme.
#include "loading/DeliveryImport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loading/CKdLoaded.h"
#include "loading/ListingResults.h"
#include "tests/loading/DeliveryWorld.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;

constexpr std::uint8_t kVerified = CKdTopic::kVerified;
constexpr std::uint8_t kCopy = CKdTopic::kCopied;

// A stored week with a reviewed film.
void FillStored(DeliveryWorld& w)
{
    // Each of these programmes plays a part in the import: the film takes a review, "Сталкер" on
    // Tuesday meets the listing that is a day early, the news is repeated exactly, and "Зеркало"
    // has no counterpart and must stay as it is.
    CKdMovie* solaris = w.Film("Солярис");
    w.Stored(0, 20, 0, kFilmChannel, "Х/ф Солярис", kReliable, kVerified)->BindFilm(solaris);
    w.StoredReview(*solaris, kCommon, "рецензия", false);
    w.Stored(1, 21, 0, kPlainChannel, "Сталкер", kReliable, kVerified);
    w.Stored(1, 9, 0, kNewsChannel, "Новости");
    w.Stored(2, 19, 0, kParentChannel, "Зеркало", kReliable, kVerified);
}

// The listings of a cycle: a duplicate pair, a related channel's copy, an
// announced film the database has, an announced new film, a programme a day
// early and the repeat of a stored one.
void FillListings(DeliveryWorld& w, std::uint32_t key)
{
    // The keys run from key to key + 6; the copy and the own listing of the child channel share
    // key + 3. A caller has to reserve seven keys for one filling.
    w.Item(0, 20, 0, kFilmChannel, "Х/ф Солярис", kUnreliable, 0, key);
    w.Announce(0, 20, 0, kFilmChannel, "Солярис", "анонс фильма", kUnreliable);
    w.Item(0, 8, 0, kNewsChannel, "Новости", kReliable, 0, key + 1);
    w.Item(0, 8, 0, kNewsChannel, "Новости утра", kUnreliable, kVerified, key + 2);
    w.Item(0, 21, 0, kChildChannel, "Х/ф Сталкер", kReliable, kCopy, key + 3);
    w.Item(0, 21, 0, kChildChannel, "Сталкер", kReliable, 0, key + 3);
    w.Item(3, 22, 0, kParentChannel, "Х/ф Жертвоприношение", kReliable, kVerified, key + 4);
    w.Announce(3, 22, 0, kParentChannel, "Жертвоприношение", "новый фильм");
    w.Item(0, 21, 0, kPlainChannel, "Сталкер", kUnreliable, 0, key + 5);
    w.Item(1, 9, 0, kNewsChannel, "Новости", kReliable, 0, key + 6);
}

class DeliveryImportTest : public testing::TestWithParam<const char*> {};

TEST_P(DeliveryImportTest, MergesAPreparedDeliveryAndKeepsTheDatabaseSound)
{
    DeliveryWorld world(GetParam());
    const std::uint32_t key = FirstListingKey(world.base);
    // The key is taken while the database is still empty, hence the 1.
    EXPECT_EQ(key, 1u);
    FillStored(world);
    FillListings(world, key);
    // The listings are filled in out of time order, with day 3 before the last ones of days 0 and
    // 1, so they are sorted before they are handed over.
    world.SortItems();
    // Keys up to key + 6 are in use, so the results continue at key + 7.
    ListingResults results(key + 7);
    results.Topics() = std::move(world.items);
    results.Announcements() = std::move(world.announcements);
    std::vector<std::unique_ptr<CKdLoaded>> loaded;
    loaded.push_back(std::make_unique<CKdLoaded>(kUnreliable, world.Day(0), world.Day(3), 0, 0, "listing.txt",
                                                 std::vector<std::uint16_t>{kFilmChannel, 3}));
    loaded.back()->SetPeriodCovered();

    const DeliveryImportOutcome outcome = ImportDelivery(results, &loaded, world.base, world.kernel, nullptr);
    EXPECT_TRUE(outcome.merged);
    EXPECT_EQ(FindBrokenInvariant(world.base), "");
    EXPECT_TRUE(results.Topics().empty());
    EXPECT_TRUE(results.Announcements().empty());

    Texts stored;
    for (const auto& topic : world.base.Topics())
        stored.push_back(world.Text(*topic));
    // Eight listings come in. The news pair and the child channel's pair shrink to one each,
    // leaving six; three of these fold into stored programmes, and the other three join the four
    // stored ones, which gives seven. "Сталкер" of Monday on channel 5 is counted as a
    // confirmation of Tuesday's showing.
    const Texts expected{
        "4 Mo 08:00 Новости утра v +1",
        "3 Mo 20:00 Х/ф Солярис v +2 =Солярис",
        "2 Mo 21:00 Сталкер +1",
        "4 Tu 09:00 Новости +1",
        "5 Tu 21:00 Сталкер v +1",
        "1 We 19:00 Зеркало v",
        "1 Th 22:00 Х/ф Жертвоприношение v =Жертвоприношение",
    };
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(outcome.added, 3u);
    EXPECT_EQ(outcome.newFilms, 1u);
    // Counts the review added to the stored film; the one that arrives with the new film is not
    // included.
    EXPECT_EQ(outcome.newReviews, 1u);
    const CKdMovie& solaris = *world.base.Movies().front();
    ASSERT_EQ(solaris.Reviews().size(), 2u);
    EXPECT_EQ(U(solaris.Reviews()[1]->GetSourceNames()), "Ненадёжный");
    EXPECT_TRUE(world.base.FindUnit(world.Day(0), kFilmChannel)->HasSource(kUnreliable, false));
    EXPECT_TRUE(outcome.checked);
    // The highest key used by the listings is remembered as the last one checked.
    EXPECT_EQ(world.base.GetLastCheckedGroupKey(), static_cast<std::int32_t>(key + 6));

    // The same listings once more fold into what is there.
    DeliveryWorld again(GetParam());
    // A second world only supplies the same listings under fresh keys; they are imported into the
    // first world's database, where each has to find its counterpart.
    FillListings(again, key + 7);
    again.SortItems();
    ListingResults repeat(key + 14);
    repeat.Topics() = std::move(again.items);
    repeat.Announcements() = std::move(again.announcements);
    const std::size_t films = world.base.Movies().size();
    const std::size_t files = world.base.Files().size();
    ImportDelivery(repeat, nullptr, world.base, world.kernel, nullptr);
    EXPECT_EQ(FindBrokenInvariant(world.base), "");
    EXPECT_EQ(world.base.Topics().size(), expected.size());
    EXPECT_EQ(world.base.Movies().size(), films);
    // The repeated announcements must not leave further text files behind either.
    EXPECT_EQ(world.base.Files().size(), files);
}

INSTANTIATE_TEST_SUITE_P(Zones, DeliveryImportTest, testing::Values("Europe/Moscow", "Europe/Berlin"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the zone string with its slash cannot serve. A third zone
                             // would need a name of its own here, as duplicate names are rejected.
                             return info.index == 0 ? std::string("Moscow") : std::string("Berlin");
                         });

} // namespace
