/*
 * Checks which films, persons and keywords an automatic selection marks in a small catalogue, and
 * the limit check behind it. Festivals, topics and the criteria for hits, voted films and classics
 * bring films in, while the colour, sound, epoch and region criteria only hold films back, and do
 * not apply to topics. A test calls Mark and then reads the marks back from the catalogue's index
 * tables as sets, so order plays no part in the comparisons.
 */
#include <gtest/gtest.h>

#include <set>

#include "encyclopedia/AutoSelectCriteria.h"
#include "encyclopedia/CatalogueFlags.h"
#include "tests/encyclopedia/TinyCatalogue.h"
#include "tests/support/TestText.h"

namespace {

using namespace enc_test;
using namespace tiny;
using kd::test::W;
using namespace AutoSelect;

// Lifts the limits but asks for no films by itself: without a festival, a topic or a criterion
// such as kHits, nothing is marked.
constexpr std::uint32_t kEverythingAllowed = kBlackWhite | kSilent | kEpochsAndRegions;
constexpr std::uint16_t kCannes = 7;
constexpr std::uint16_t kBerlin = 3;

TEST(CheckMovieLimits, ColourSoundEpochsAndRegions)
{
    using namespace MovieFlag;
    // A limit works only on what is known: a film without colour, sound, epoch or region flags
    // passes even with criteria 0. Colour and sound fail only when the known bit is set without
    // its partner, and every region of a film must be allowed. Hit and voted flags play no part
    // here.
    const struct {
        std::uint32_t flags;
        std::uint32_t criteria;
        bool passes;
    } cases[] = {
        {0, 0, true},
        {kColourKnown, 0, false},                       // black and white
        {kColourKnown, kBlackWhite, true},
        {kColourKnown | kColour, 0, true},
        {kColour, 0, true},                             // colour unknown
        {kSoundKnown, 0, false},                        // silent
        {kSoundKnown, kSilent, true},
        {kSoundKnown | kSound, 0, true},
        {kYears1951To1970, kYears1971To1990, false},
        {kYears1951To1970, kYears1951To1970, true},
        {kRegionUssr | kRegionWestEurope, kRegionUssr, false}, // any region not allowed fails
        {kRegionUssr | kRegionWestEurope, kRegionUssr | kRegionWestEurope, true},
        {kHit | MovieFlag::kVoted, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckMovieLimits(c.flags, c.criteria), c.passes) << std::hex << c.flags << " " << c.criteria;
    // The upper year of an epoch belongs to it: 1930 is still in the first, 1931 opens the next.
    EXPECT_EQ(EpochBit(1930), kYearsTo1930);
    EXPECT_EQ(EpochBit(1931), kYears1931To1950);
    EXPECT_EQ(EpochBit(1991), kYearsFrom1991);
    EXPECT_EQ(RegionBit(1), kRegionUssr);
    EXPECT_EQ(RegionBit(8), kRegionWestEurope);
    // Region 0 gives no bit, and a film without region bits cannot fail the region limit.
    EXPECT_EQ(RegionBit(0), 0u);
}

class AutoSelectionTest : public ::testing::Test {
protected:
    // catalogue_ refers into opened_, so opened_ has to stay declared first: members are
    // initialised in order of declaration.
    AutoSelectionTest() : opened_(Open(TinyCatalogue::Get().Path())), catalogue_(*opened_.catalogue) {}

    // The topics are taken by value because they are converted in place with W before the call;
    // MarkedKeywords turns names back with U.
    void Mark(std::vector<std::uint16_t> festivals, std::uint32_t criteria, std::vector<std::string> topics = {})
    {
        for (auto& topic : topics)
            topic = W(topic);
        catalogue_.MarkAutoSelection(festivals, criteria, topics);
    }
    // Films whose first (Russian) title is marked.
    std::set<std::uint32_t> MarkedFilms() const
    {
        std::set<std::uint32_t> films;
        // Relies on the film ids running without gaps from Solaris to Twelve. A film added outside
        // that range would go unnoticed by the tests.
        for (std::uint32_t f = Solaris; f <= Twelve; ++f)
            if (opened_.indexes->Titles()[TinyCatalogue::Get().TitlePosition(Film(f))].IsAutoSelected())
                films.insert(f);
        return films;
    }
    std::set<std::uint32_t> MarkedPersons() const
    {
        std::set<std::uint32_t> persons;
        // The same holds for the person ids between Tarkovsky and Goddard.
        for (std::uint32_t p = Tarkovsky; p <= Goddard; ++p)
            if (opened_.indexes->Persons()[TinyCatalogue::Get().PersonPosition(Person(p))].IsAutoSelected())
                persons.insert(p);
        return persons;
    }
    std::set<std::string> MarkedKeywords() const
    {
        std::set<std::string> keywords;
        const auto& table = opened_.indexes->Keywords();
        for (std::size_t k = 0; k < table.size(); ++k)
            if (table[k].Autoselect())
                keywords.insert(kd::test::U(table[k].Name()));
        return keywords;
    }

    OpenedCatalogue opened_;
    CKdCatalogue& catalogue_;
};

using Set = std::set<std::uint32_t>;

TEST_F(AutoSelectionTest, EmptySettingsMarkNothing)
{
    Mark({}, 0);
    EXPECT_EQ(MarkedFilms(), Set{});
    EXPECT_EQ(MarkedPersons(), Set{});
    Mark({kCannes, kBerlin}, kEverythingAllowed);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Rublev, Burnt, Angry}));
    // What is left of the default criteria are limits without a source of films. The call before
    // it left four films marked, so this also shows that old marks go.
    Mark({}, kDefaultCriteria & ~(kAllWorks | kHits | kVoted | kClassical));
    EXPECT_EQ(MarkedFilms(), Set{});
}

TEST_F(AutoSelectionTest, TopicsMarkTheirFilmsWhateverTheLimits)
{
    // Criteria 0 allow no black and white, no silent films and no epoch or region, yet the topic's
    // three films are marked.
    Mark({}, 0, {"космос"});
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Solaris1968, Stalker}));
    EXPECT_EQ(MarkedKeywords(), std::set<std::string>{"космос"});
    EXPECT_EQ(MarkedPersons(), Set{});
    // Compared byte for byte with the lower-cased keyword.
    Mark({}, 0, {"Космос", "космос ", "суды"});
    EXPECT_EQ(MarkedFilms(), Set{});
    EXPECT_EQ(MarkedKeywords(), std::set<std::string>{});
    // Several topics add up: the result is the union of their films.
    Mark({}, 0, {"суд", "новый год"});
    EXPECT_EQ(MarkedFilms(), (Set{Irony, Angry, Twelve}));
}

TEST_F(AutoSelectionTest, FestivalWinnersWithinTheLimitsAndNomineesOnRequest)
{
    Mark({kCannes}, kEverythingAllowed);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Rublev, Burnt}));
    // Taking away one permission removes just the film it held: Rublev here, Burnt when Western
    // Europe is barred.
    Mark({kCannes}, kEverythingAllowed & ~kBlackWhite);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Burnt}));
    Mark({kCannes}, kEverythingAllowed & ~kRegionWestEurope);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Rublev}));
    Mark({kCannes}, kEverythingAllowed | kNominations);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Rublev, Burnt, Eyes}));
    // Without kAllWorks the directors stay unmarked.
    EXPECT_EQ(MarkedPersons(), Set{});
    // Festivals are chosen by id, not by position.
    Mark({1}, kEverythingAllowed | kNominations);
    EXPECT_EQ(MarkedFilms(), Set{});
    Mark({kBerlin}, kEverythingAllowed);
    EXPECT_EQ(MarkedFilms(), Set{Angry});
}

TEST_F(AutoSelectionTest, AllWorksOfTheFestivalsDirectors)
{
    // Adds Stalker, Eyes and Twelve to the three winners, through their directors. Eyes comes in
    // here without kNominations.
    Mark({kCannes}, kEverythingAllowed | kAllWorks);
    EXPECT_EQ(MarkedPersons(), (Set{Tarkovsky, Mikhalkov}));
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Stalker, Rublev, Burnt, Eyes, Twelve}));
    // The limits hold for winners and for the directors' other works alike: Burnt and Twelve both
    // go.
    Mark({kCannes}, (kEverythingAllowed | kAllWorks) & ~kYearsFrom1991);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Stalker, Rublev, Eyes}));
    // With no festival there are no directors to start from, so kAllWorks alone marks nothing.
    Mark({}, kEverythingAllowed | kAllWorks);
    EXPECT_EQ(MarkedFilms(), Set{});
}

TEST_F(AutoSelectionTest, HitsVotedAndClassics)
{
    Mark({}, kEverythingAllowed | kHits);
    EXPECT_EQ(MarkedFilms(), Set{Irony});
    Mark({}, kEverythingAllowed | kVoted);
    EXPECT_EQ(MarkedFilms(), (Set{Irony, Modern}));
    // Voted films still have to pass the limits, and Modern fails without kBlackWhite.
    Mark({}, (kEverythingAllowed | kVoted) & ~kBlackWhite);
    EXPECT_EQ(MarkedFilms(), Set{Irony});

    // Classic directors are marked as persons; their films through the
    // titles' own flag.
    Mark({}, kEverythingAllowed | kClassical);
    EXPECT_EQ(MarkedPersons(), (Set{Tarkovsky, Chaplin}));
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Stalker, Rublev, GoldRush, Modern}));
    // GoldRush is the one to go, both here and without the years to 1930; Modern passes both
    // times.
    Mark({}, (kEverythingAllowed | kClassical) & ~kSilent);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Stalker, Rublev, Modern}));
    Mark({}, (kEverythingAllowed | kClassical) & ~kYearsTo1930);
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Stalker, Rublev, Modern}));

    // The classic directors are not taken for the directors' films.
    Mark({kBerlin}, kEverythingAllowed | kClassical | kAllWorks);
    EXPECT_EQ(MarkedPersons(), (Set{Tarkovsky, Chaplin, Lumet}));
    EXPECT_EQ(MarkedFilms(), (Set{Solaris, Stalker, Rublev, GoldRush, Modern, Angry}));
}

TEST_F(AutoSelectionTest, MarkingAgainStartsFromNothing)
{
    Mark({kCannes}, kEverythingAllowed | kAllWorks | kClassical | kHits, {"космос"});
    EXPECT_FALSE(MarkedFilms().empty());
    Mark({}, 0);
    EXPECT_EQ(MarkedFilms(), Set{});
    EXPECT_EQ(MarkedPersons(), Set{});
    EXPECT_EQ(MarkedKeywords(), std::set<std::string>{});
    // The stored flags survive the marks.
    const auto& entry = opened_.indexes->Titles()[TinyCatalogue::Get().TitlePosition(Irony)];
    EXPECT_EQ(entry.Flags() & (MovieFlag::kHit | MovieFlag::kRussianTitle),
              MovieFlag::kHit | MovieFlag::kRussianTitle);
}

} // namespace
