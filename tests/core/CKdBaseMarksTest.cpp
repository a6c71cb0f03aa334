/*
 * Checks how CKdBase gives programmes their marks: 1 for a reminder, 5 for a repeat of a reminded
 * programme and 6 for automatic selection. The tests go from single decisions on a film, a review
 * or a programme without a film up to a pass over the whole database, with a fake encyclopedia
 * answering what it has marked. Many are tables of cases, where each row changes a few flags or
 * lists and a fresh database keeps the rows apart. The last two compare the database's channels
 * with those of the kernel.
 */
#include "core/CKdBase.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdAusDirector.h"
#include "core/CKdAusMovie.h"
#include "core/CKdCategory.h"
#include "core/CKdChannel.h"
#include "core/CountryTable.h"
#include "core/ProgressSink.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/core/FakeCatalogue.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::AddMovie;
using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::FindBrokenInvariant;
using kd::test::W;

// The shift is unsigned and n must stay within 0 to 31; bit(4) is 0x10.
constexpr std::uint32_t bit(int n) { return 1u << n; }

// An encyclopedia whose own auto-selection marked some titles and directors.
class MarkingCatalogue : public kd::test::FakeCatalogue {
public:
    bool HasSelectedMovie(const std::vector<std::string>& titles, const std::vector<std::string>&) override
    {
        // The asked title is lowered before the comparison, so an entry of markedTitles with a
        // capital letter would not be found. The second argument is ignored.
        return std::any_of(titles.begin(), titles.end(), [this](const std::string& title) {
            return std::find(markedTitles.begin(), markedTitles.end(), kd::ToLower(title)) != markedTitles.end();
        });
    }
    bool HasSelectedDirector(const std::vector<std::string>& names) override
    {
        // Names are compared exactly as they stand, unlike titles.
        return std::any_of(names.begin(), names.end(), [this](const std::string& name) {
            return std::find(markedDirectors.begin(), markedDirectors.end(), name) != markedDirectors.end();
        });
    }
    std::vector<std::string> markedTitles; // lower case
    std::vector<std::string> markedDirectors;
};

class CountingProgress : public ProgressSink {
public:
    // The whole sequence of values is kept so that a test can check it, while for the count just
    // the last report matters.
    void SetProgress(int value) override { values.push_back(value); }
    void SetCount(long value) override { count = value; }
    std::vector<int> values;
    long count = 0;
};

// The first country code of a region class.
std::uint8_t CountryOfRegion(int region)
{
    for (const CountryRow& row : CountryTable::Rows()) {
        if (row.region == region)
            return row.code;
    }
    // ADD_FAILURE records the failure and lets the function go on, which it must, as ASSERT macros
    // cannot be used where a value is returned. The 0 only keeps the caller running.
    ADD_FAILURE() << "no country of region " << region;
    return 0;
}

class CKdBaseMarksTest : public ::testing::Test {
protected:
    // Order matters here: the day is computed in the zone and the clock is set from the day.
    kd::test::ScopedZone zone_{"Europe/Moscow"};
    const std::time_t day_ = DayOf(2024, 3, 13);
    kd::test::FixedClock clock_{At(day_, 12, 0)};
    CKdBase base_;
    std::vector<CKdTopic*> changed_;
};

// A reminder gives mark 5 to other showings on its channel that have the same film or the same
// title and lie at most 30 days away on either side. Removing the reminder takes those marks back.
TEST_F(CKdBaseMarksTest, ReminderMarksRepeatsWithinThirtyDaysAndTakesThemBack)
{
    CKdMovie* film = AddMovie(base_, W("Солярис"));
    // Each showing starts at 21:00 on a day counted from day_, so the distance from the reminded
    // programme is a whole number of days.
    const auto showing = [&](int days, std::uint16_t channel, const char* title, bool withFilm) {
        const std::time_t day = AddDays(day_, days);
        CKdTopic* topic = AddTopic(base_, day, At(day, 21, 0), channel, W(title));
        if (withFilm)
            topic->BindFilm(film);
        return topic;
    };
    CKdTopic* reminded = showing(0, 1, "Солярис", true);
    CKdTopic* in20 = showing(20, 1, "Солярис", true);
    // The limit itself counts: 30 days back is marked, while 31 days ahead is not.
    CKdTopic* back30 = showing(-30, 1, "Солярис", true);
    CKdTopic* in31 = showing(31, 1, "Солярис", true);
    CKdTopic* otherChannel = showing(20, 2, "Солярис", true);
    // Without a film the title decides: this one is marked, while the next programme, which shares
    // neither film nor title, stays at 0.
    CKdTopic* sameTitle = showing(3, 1, "Солярис", false);
    CKdTopic* otherFilmless = showing(4, 1, "Новости", false);
    CKdTopic* excluded = showing(5, 1, "Солярис", true);
    excluded->SetFlags(CKdTopic::kExcluded);
    CKdTopic* auto6 = showing(6, 1, "Солярис", true);
    // An automatic mark gives way to the repeat mark. When the reminder goes it falls to 0, not
    // back to 6.
    auto6->SetMark(6);
    CKdTopic* earlierReminder = AddTopic(base_, day_, At(day_, 20, 0), 3, W("Спорт"));

    ASSERT_TRUE(base_.SetMark(reminded, 1, changed_));
    ASSERT_TRUE(base_.SetMark(earlierReminder, 1, changed_));
    // The list is ordered by start and not by the order of marking: the programme at 20:00 was
    // added second but stands first.
    EXPECT_EQ(base_.Reminders(), (std::vector<CKdTopic*>{earlierReminder, reminded}));
    EXPECT_EQ(in20->GetMark(), 5);
    EXPECT_EQ(back30->GetMark(), 5);
    EXPECT_EQ(sameTitle->GetMark(), 5);
    EXPECT_EQ(auto6->GetMark(), 5);
    EXPECT_EQ(in31->GetMark(), 0);
    EXPECT_EQ(otherChannel->GetMark(), 0);
    EXPECT_EQ(otherFilmless->GetMark(), 0);
    EXPECT_EQ(excluded->GetMark(), 0);
    // The list of changes names the other programmes that were touched, not the one the caller
    // asked to mark.
    EXPECT_EQ(std::count(changed_.begin(), changed_.end(), reminded), 0);
    // Giving a programme the mark it already has changes nothing and is answered with false.
    EXPECT_FALSE(base_.SetMark(reminded, 1, changed_));

    changed_.clear();
    ASSERT_TRUE(base_.SetMark(reminded, 0, changed_));
    EXPECT_EQ(base_.Reminders(), std::vector<CKdTopic*>{earlierReminder});
    EXPECT_EQ(reminded->GetMark(), 0);
    EXPECT_EQ(in20->GetMark(), 0);
    EXPECT_EQ(auto6->GetMark(), 0);
    // The four are in20, back30, sameTitle and auto6.
    EXPECT_EQ(changed_.size(), 4u);
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseMarksTest, EpochAndRegionRestrictions)
{
    const std::uint32_t all = 0xFFFFFFFF;
    // Codes are looked up by region class, so the test does not depend on particular countries.
    const std::uint8_t region2 = CountryOfRegion(2);
    const std::uint8_t region8 = CountryOfRegion(8);
    const std::uint8_t region0 = CountryOfRegion(0);
    struct Case {
        const char* name;
        int year; // 0 unknown
        std::vector<std::uint8_t> countries;
        std::uint32_t flags;
        bool excluded;
    };
    // Bits 4 to 8 (0x1F0) stand for year bands and bits 9 to 16 (0x1FE00) for region classes,
    // class 2 using bit 10 and class 8 bit 16. A cleared bit excludes its band. For regions one
    // allowed class is enough: clearing just bit 10 leaves class 8 to let the film pass. An
    // unknown year or an empty country list excludes nothing.
    const Case cases[] = {
        {"1930 without its band", 1930, {}, all & ~bit(4), true},
        {"1931 in the next band", 1931, {}, all & ~bit(4), false},
        {"after 1990 without its band", 1991, {}, all & ~bit(8), true},
        {"unknown year", 0, {}, all & ~0x1F0u, false},
        {"one region of two allowed", 0, {region2, region8}, all & ~bit(10), false},
        {"neither region allowed", 0, {region2, region8}, all & ~bit(10) & ~bit(16), true},
        {"class 0 always passes", 0, {region0}, all & ~0x1FE00u, false},
        {"no countries", 0, {}, all & ~0x1FE00u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Years are held in one byte as the distance from 1800, so 1930 becomes 130 and 1991
        // becomes 191. Zero is kept for an unknown year.
        const std::uint8_t year = c.year == 0 ? 0 : static_cast<std::uint8_t>(c.year - 1800);
        EXPECT_EQ(CKdBase::IsExcludedByEpochOrRegion(year, c.countries, c.flags), c.excluded);
    }
}

TEST_F(CKdBaseMarksTest, FilmSelectionFollowsEachCriterionGroup)
{
    // Names the one thing that is set up to match the film, so each row shows the effect of a
    // single criterion.
    enum Source { kNone, kFilmList, kDirectorList, kPattern, kKeyword, kMarkedFilm, kMarkedDirector, kReview };
    struct Case {
        const char* name;
        Source source;
        std::uint32_t clear; // flags taken from the default
        std::uint32_t set;   // and added to it
        bool withReviews;
        bool selected;
    };
    const std::uint32_t oldFilms = bit(4); // the film is of 1925
    // A hit in the film or director list normally overrides the exclusion by year. Bit 21 takes
    // that privilege from the film list and bit 20 from the director list. Patterns, keywords and
    // the encyclopedia's marks have no such privilege: with bit 4 cleared, the film of 1925 is
    // refused.
    const Case cases[] = {
        {"nothing matches", kNone, 0, 0, true, false},
        {"listed film despite its year", kFilmList, oldFilms, 0, true, true},
        {"listed film restricted by its year", kFilmList, oldFilms, bit(21), true, false},
        {"listed film restricted but allowed", kFilmList, 0, bit(21), true, true},
        {"listed director despite the year", kDirectorList, oldFilms, 0, true, true},
        {"listed director restricted", kDirectorList, oldFilms, bit(20), true, false},
        {"pattern in capitals", kPattern, 0, 0, true, true},
        {"pattern of an excluded film", kPattern, oldFilms, 0, true, false},
        {"keyword in capitals", kKeyword, 0, 0, true, true},
        {"film the encyclopedia marked", kMarkedFilm, 0, 0, true, true},
        {"director the encyclopedia marked", kMarkedDirector, 0, 0, true, true},
        {"marked film, excluded", kMarkedFilm, oldFilms, 0, true, false},
        {"review text with a keyword", kReview, 0, 0, true, true},
        {"review text unasked", kReview, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKdBase base;
        // Flags are cleared first and set afterwards. For the third row this drops bit 4 and adds
        // bit 21, so the listed film is held to its year.
        base.SetAutoSelectFlags((CKdBase::kDefaultAutoSelectFlags & ~c.clear) | c.set);
        CKdMovie film;
        film.RussianTitles().push_back(W("Солярис"));
        film.RussianDirectors().push_back(W("Тарковский, Андрей"));
        // 125 stands for 1925, which lies in the band of bit 4.
        film.SetYear(125);
        film.Reviews().push_back(std::make_unique<CKdReview>(&film, 1, W("Обзор"), false));
        CKdFile text("r");
        text.SetText(W("Фильм о далёком космосе"));
        // The review just points to the file, which belongs to this pass of the loop.
        film.Reviews().back()->Files().push_back(&text);
        MarkingCatalogue catalogue;

        switch (c.source) {
        case kNone:
            break;
        case kFilmList: {
            auto listed = std::make_unique<CKdAusMovie>();
            listed->SetTitle(W("Солярис"));
            base.MovieIdx().Add(std::move(listed));
            // The index is rebuilt after an addition and before anything is looked up in it.
            base.MovieIdx().Rebuild();
            break;
        }
        case kDirectorList:
            base.DirectorIdx().Add(std::make_unique<CKdAusDirector>(W("Тарковский, Андрей")));
            base.DirectorIdx().Rebuild();
            break;
        case kPattern:
            // The pattern is part of the title in another case, so it matches inside a word and
            // ignores capitals.
            base.Patterns().push_back(W("СОЛЯР"));
            break;
        case kKeyword:
            base.Keywords().push_back(W("Солярис"));
            break;
        case kMarkedFilm:
            catalogue.markedTitles.push_back(W("солярис"));
            break;
        case kMarkedDirector:
            catalogue.markedDirectors.push_back(W("Тарковский, Андрей"));
            break;
        case kReview:
            // The word occurs neither in the film's titles nor in the review's title, only in the
            // text, as "космосе". That is why the same review selects nothing when reviews are not
            // asked for.
            base.Keywords().push_back(W("Космос"));
            break;
        }
        EXPECT_EQ(base.AutoSelectMovie(film, &catalogue, c.withReviews), c.selected);
    }
}

TEST_F(CKdBaseMarksTest, ReviewSelectsByItsOwnDataUnlessItsFilmIsExcluded)
{
    base_.Keywords().push_back(W("космос"));
    auto listed = std::make_unique<CKdAusMovie>();
    listed->SetTitle(W("Солярис"));
    base_.MovieIdx().Add(std::move(listed));
    base_.MovieIdx().Rebuild();
    // With bit 4 cleared, years such as 1925 are excluded, which the last check needs.
    base_.SetAutoSelectFlags(CKdBase::kDefaultAutoSelectFlags & ~bit(4));

    CKdMovie film;
    CKdReview titled(&film, 1, W("Обзор"), false);
    titled.RussianTitles().push_back(W("Солярис"));
    // The review's own title is in the film list, and that suffices without a text or an
    // encyclopedia.
    EXPECT_TRUE(base_.AutoSelectReview(titled, nullptr));

    // The text is read only when the review's data decide nothing.
    CKdFile text("r");
    text.SetText(W("Фильм о космосе"));
    CKdReview old(&film, 1, W("Обзор"), false);
    old.Files().push_back(&text);
    EXPECT_TRUE(base_.AutoSelectReview(old, nullptr));
    // The same review was just selected by its text. Now its own year, 1925, falls in the excluded
    // band and the text no longer counts. The film has been given no year.
    old.SetYear(125);
    EXPECT_FALSE(base_.AutoSelectReview(old, nullptr));
}

TEST_F(CKdBaseMarksTest, FilmlessProgrammeSelection)
{
    struct Case {
        const char* name;
        const char* title;
        bool listed, full, withCatalogue;
        std::uint32_t set;
        bool selected;
    };
    // The quick test looks at keywords in the title but uses neither the film list nor the
    // encyclopedia, so a listed or marked title passes only in the full test. Bit 21 makes no
    // difference here, as a bare programme has no year or countries to be excluded by.
    const Case cases[] = {
        {"listed title", "Солярис", true, true, false, 0, true},
        {"listed title, quick test", "Солярис", true, false, false, 0, false},
        {"listed title restricted", "Солярис", true, true, false, bit(21), true},
        {"keyword in the title", "Ночной КОСМОС", false, false, false, 0, true},
        {"marked by the encyclopedia", "Солярис", false, true, true, 0, true},
        {"encyclopedia not asked in the quick test", "Солярис", false, false, true, 0, false},
        {"no criterion", "Новости", false, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKdBase base;
        base.SetAutoSelectFlags(CKdBase::kDefaultAutoSelectFlags | c.set);
        // The keyword and the marked title below are present in each row. What differs is whether
        // the list is filled, whether the encyclopedia is passed and how full the test is.
        base.Keywords().push_back(W("Космос"));
        if (c.listed) {
            auto listed = std::make_unique<CKdAusMovie>();
            listed->SetTitle(W("Солярис"));
            base.MovieIdx().Add(std::move(listed));
            base.MovieIdx().Rebuild();
        }
        MarkingCatalogue catalogue;
        catalogue.markedTitles.push_back(W("солярис"));
        CKdTopic topic(day_, At(day_, 21, 0), 0, W(c.title), 1, 1, false, false);
        EXPECT_EQ(base.AutoSelectTopic(topic, c.withCatalogue ? &catalogue : nullptr, c.full), c.selected);
    }
}

TEST_F(CKdBaseMarksTest, SelectionPassMarksProgrammesOfSelectedCategories)
{
    std::vector<std::unique_ptr<CKdCategory>> categories;
    categories.push_back(std::make_unique<CKdCategory>(1, W("Фильм"), W("Фильмы"), W("х/ф"), ""));
    categories.push_back(std::make_unique<CKdCategory>(2, W("Новости"), W("Новости"), W("новости"), ""));
    categories.push_back(std::make_unique<CKdCategory>(5, W("Детям"), W("Детям"), W("мультфильм"), ""));
    categories.push_back(std::make_unique<CKdCategory>(CKdCategory::kUndefinedId, W("Прочее"), W("Прочее"), "", ""));
    // Categories 1 and 5 are selected and the news category is not.
    categories[0]->SetSelected(true);
    categories[2]->SetSelected(true);
    std::vector<std::unique_ptr<CKdChannel>> channels;
    channels.push_back(std::make_unique<CKdChannel>(1, 1, W("Кино"), std::vector<std::uint16_t>{}, 1, 1));
    channels.push_back(std::make_unique<CKdChannel>(2, 1, W("Детский"), std::vector<std::uint16_t>{}, 5, 1));
    // Channels carry only the number of their category, 1 and 5 here, and have to be resolved
    // against the list before the pass uses them.
    for (const auto& channel : channels)
        ASSERT_TRUE(channel->ResolveCategory(categories));
    MarkingCatalogue catalogue;
    catalogue.markedTitles.push_back(W("солярис"));

    CountingProgress silent;
    base_.AutoSelectAll(channels, categories, &catalogue, &silent);
    EXPECT_TRUE(silent.values.empty()); // nothing to go through

    CKdTopic* film = AddTopic(base_, day_, At(day_, 21, 0), 1, W("Солярис"));
    CKdTopic* news = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Новости"));
    // An automatic mark left from before: the pass must also take marks away, not only give them.
    // This title names the unselected news category and meets no criterion.
    news->SetMark(6);
    CKdTopic* reminded = AddTopic(base_, day_, At(day_, 22, 0), 1, W("Солярис"));
    reminded->SetMark(1);
    // The mark was set directly, so the reminder list has to be filled by hand to agree with it.
    base_.Reminders().push_back(reminded);
    CKdTopic* excluded = AddTopic(base_, day_, At(day_, 23, 0), 1, W("Новости"));
    excluded->SetMark(6);
    // An excluded programme is passed over, so its old mark 6 stays although its title would not
    // be selected.
    excluded->SetFlags(CKdTopic::kExcluded);
    // A channel of category 5 never asks the encyclopedia.
    CKdTopic* children = AddTopic(base_, day_, At(day_, 21, 0), 2, W("Солярис"));
    children->SetMark(6);

    CountingProgress progress;
    base_.AutoSelectAll(channels, categories, &catalogue, &progress);
    EXPECT_EQ(film->GetMark(), 6);
    EXPECT_EQ(news->GetMark(), 0);
    EXPECT_EQ(reminded->GetMark(), 1);
    EXPECT_EQ(excluded->GetMark(), 6);
    EXPECT_EQ(children->GetMark(), 0);
    // The reports end at 500 here; the pass does not close with 1000, as a merge does.
    EXPECT_EQ(progress.values, (std::vector<int>{0, 500}));
    // Film is the one programme that was given an automatic mark. The 6 kept by the excluded
    // programme is not counted.
    EXPECT_EQ(progress.count, 1);
}

TEST_F(CKdBaseMarksTest, KnowsAllChannelsOnlyWhenTheKernelListsEveryUsedOne)
{
    AddTopic(base_, day_, At(day_, 21, 0), 1, W("А"));
    AddTopic(base_, day_, At(day_, 21, 0), 7, W("Б"));
    const auto kernel = [](std::vector<std::uint16_t> ids) {
        std::vector<std::unique_ptr<CKdChannel>> channels;
        for (const std::uint16_t id : ids)
            channels.push_back(std::make_unique<CKdChannel>(id, 1, "", std::vector<std::uint16_t>{}, 0, 1));
        return channels;
    };
    EXPECT_FALSE(base_.KnowsAllChannels(kernel({})));
    // Channels 1 and 7 are used, so a list without 7 is not enough. The next check shows that
    // order and extra channels do not matter.
    EXPECT_FALSE(base_.KnowsAllChannels(kernel({1, 2})));
    EXPECT_TRUE(base_.KnowsAllChannels(kernel({7, 1, 3})));
    // An empty list is answered with false even when the database uses no channel at all.
    EXPECT_FALSE(CKdBase().KnowsAllChannels(kernel({})));
}

TEST_F(CKdBaseMarksTest, EntriesFollowTheKernelsChannels)
{
    const auto entry = [this](std::uint16_t id, const char* title, std::uint8_t flags) {
        // Entries are held by unique_ptr, so the returned pointers stay valid while the vector
        // grows.
        base_.Locales().push_back(std::make_unique<CKdLocale>(id, W(title), 0, false, id));
        base_.Locales().back()->SetFlags(flags);
        return base_.Locales().back().get();
    };
    CKdLocale* parent = entry(10, "Старое", 0);
    CKdLocale* subscribedChild = entry(11, "Один", CKdLocale::kSubscribed);
    CKdLocale* child = entry(12, "Два", 0);
    CKdLocale* named = entry(20, "Моё", CKdLocale::kUserTitle);
    // The flag is out of date: of this channel's children, 12 is not subscribed and 45 has no
    // entry, so the update has to clear it.
    CKdLocale* lonely = entry(30, "Три", CKdLocale::kChildSubscribed);
    // A parent that no kernel channel confirms; it must be gone afterwards.
    child->Parents().push_back(99);
    std::vector<std::unique_ptr<CKdChannel>> channels;
    channels.push_back(std::make_unique<CKdChannel>(10, 1, W("Новое"), std::vector<std::uint16_t>{11, 12}, 0, 1));
    channels.push_back(std::make_unique<CKdChannel>(20, 1, W("Кернел"), std::vector<std::uint16_t>{}, 0, 1));
    channels.push_back(std::make_unique<CKdChannel>(30, 1, W("Три"), std::vector<std::uint16_t>{12, 45}, 0, 1));

    base_.SyncLocales(channels);
    EXPECT_EQ(subscribedChild->Parents(), std::vector<std::uint16_t>{10});
    // Channels 10 and 30 both list 12, so it has two parents, in the order of the channels.
    EXPECT_EQ(child->Parents(), (std::vector<std::uint16_t>{10, 30}));
    EXPECT_TRUE(parent->Parents().empty());
    // Entry 11 is subscribed, and that alone raises the flag on its parent 10.
    EXPECT_NE(parent->GetFlags() & CKdLocale::kChildSubscribed, 0);
    EXPECT_EQ(lonely->GetFlags() & CKdLocale::kChildSubscribed, 0);
    // The kernel's title replaces the stored one unless the entry carries kUserTitle, as entry 20
    // does.
    EXPECT_EQ(parent->GetTitle(), W("Новое"));
    EXPECT_EQ(named->GetTitle(), W("Моё"));
}

} // namespace
