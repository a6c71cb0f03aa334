/*
 * Feeds prepared deliveries of programmes, films, reviews and recommendations into CKdBase and
 * checks what is added, folded into stored data or dropped. A programme test fills delivery_ and
 * the stored side, calls Merge and then reads three things: the database, the lists the merge
 * leaves in the delivery, and the notices and touched channel-days it hands back. Ownership moves
 * during a merge, so pointers taken beforehand are looked up by address to see who survived.
 * Further tests refuse deliveries that a deletion has outdated, and the last group shifts the
 * start times of whole programme groups.
 */
#include "core/CKdBase.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/AdvicesDelivery.h"
#include "core/CKdAusMovie.h"
#include "core/ProgramsDelivery.h"
#include "core/ProgressSink.h"
#include "core/ReviewsDelivery.h"
#include "core/StartTimeCorrections.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/core/FakeCatalogue.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::AddMovie;
using kd::test::AddReview;
using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::FindBrokenInvariant;
using kd::test::kFixtureExpert;
using kd::test::W;

// Differs from the fixture's expert, so the source of a programme or review tells whether it was
// stored or delivered.
constexpr std::uint32_t kNewExpert = kd::test::PackExpert("NEWS");

class RecordingProgress : public ProgressSink {
public:
    void SetProgress(int value) override { values.push_back(value); }
    std::vector<int> values;
};

class StampedCatalogue : public kd::test::FakeCatalogue {
public:
    // A value a test can recognise when the merge copies it into the database.
    double Stamp() const override { return 41000.5; }
};

bool Holds(const CKdBase& base, const CKdTopic* topic)
{
    // Only addresses are compared and the pointer is not followed, so it may belong to a programme
    // that the merge has already destroyed.
    return std::any_of(base.Topics().begin(), base.Topics().end(),
                       [topic](const std::unique_ptr<CKdTopic>& held) { return held.get() == topic; });
}

bool Holds(const CKdBase& base, const CKdMovie* film)
{
    return std::any_of(base.Movies().begin(), base.Movies().end(),
                       [film](const std::unique_ptr<CKdMovie>& held) { return held.get() == film; });
}

class CKdBaseMergeTest : public ::testing::Test {
protected:
    // A delivered programme; its pointer stays usable while the database
    // holds it.
    CKdTopic* Deliver(std::time_t day, std::time_t start, std::uint16_t channel, const std::string& title,
                      std::uint32_t source = kNewExpert)
    {
        // Programmes are appended in the order of the calls. The two tests that deliver them in
        // another order sort the list with CompareTopics before merging.
        delivery_.newTopics.push_back(
            std::make_unique<CKdTopic>(day, start, 0, title, channel, source, false, false));
        return delivery_.newTopics.back().get();
    }

    bool Merge(CatalogueLookup* catalogue = nullptr, ProgressSink* progress = nullptr)
    {
        // The results collect in the fixture's own lists, so a test that merges more than once has
        // to clear the ones it checks.
        return base_.MergeLoaded(delivery_, updates_, touched_, catalogue, progress);
    }

    kd::test::ScopedZone zone_{"Europe/Moscow"};
    const std::time_t day_ = DayOf(2024, 3, 13);
    kd::test::FixedClock clock_{At(day_, 12, 0)};
    CKdBase base_;
    // Declared after the database, the delivery is destroyed before it, while the objects it may
    // still point to are alive.
    ProgramsDelivery delivery_;
    std::vector<std::unique_ptr<CKdUpdate>> updates_;
    std::vector<CKdUnit*> touched_;
};

TEST_F(CKdBaseMergeTest, ProgrammeOfAStoredStartFoldsIntoIt)
{
    struct Case {
        const char* name;
        const char* storedTitle;
        const char* newTitle;
        int storedConfirmations, newConfirmations;
        std::uint8_t storedMark, newMark;
        bool newVerified;
        const char* title;
        int confirmations;
        std::uint8_t mark;
    };
    // Folding adds the delivered confirmations plus one for the delivery itself, as long as the
    // sum fits in a byte: 250 + 4 + 1 = 255 is stored, while 250 + 5 + 1 = 256 leaves 250. Titles
    // in Latin script lose to Russian ones whatever their length, so "Кино" replaces "Titanic";
    // between two Russian titles the longer wins. A delivered mark 6 replaces 5 but not the
    // reminder's 1.
    const Case cases[] = {
        {"sum below 256 is added", "Время", "Вести", 250, 4, 0, 0, false, "Время", 255, 0},
        {"sum of 256 is not", "Время", "Вести", 250, 5, 0, 0, false, "Время", 250, 0},
        {"longer plain title wins", "Новости", "Новости дня", 0, 0, 0, 0, false, "Новости дня", 1, 0},
        {"plain title beats a shorter one with the letters", "Titanic", "Кино", 0, 0, 0, 0, false, "Кино", 1, 0},
        {"title with the letters never beats a plain one", "Кино", "Kino in the city", 0, 0, 0, 0, false, "Кино", 1,
         0},
        {"empty title never wins", "Titanic", "", 3, 0, 1, 0, false, "Titanic", 4, 1},
        {"automatic mark is taken", "Кино", "Кино", 0, 0, 5, 6, true, "Кино", 1, 6},
        {"a reminder stays", "Кино", "Кино", 0, 0, 1, 6, false, "Кино", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The database and the lists belong to the fixture and would otherwise carry one row's
        // programmes into the next.
        base_.DeleteContents();
        delivery_ = ProgramsDelivery{};
        updates_.clear();
        touched_.clear();
        CKdTopic* stored = AddTopic(base_, day_, At(day_, 20, 0), 1, W(c.storedTitle));
        stored->SetConfirmations(static_cast<std::uint8_t>(c.storedConfirmations));
        std::vector<CKdTopic*> changed;
        // Going through the database instead of the programme also enters mark 1 in the reminder
        // list, which is checked after the merge.
        base_.SetMark(stored, c.storedMark, changed);

        CKdTopic* delivered = Deliver(day_, At(day_, 20, 0), 1, W(c.newTitle));
        delivered->SetConfirmations(static_cast<std::uint8_t>(c.newConfirmations));
        delivered->SetMark(c.newMark);
        delivered->SetFlags(c.newVerified ? CKdTopic::kVerified : 0);
        // A recognisable key: it must reach the stored programme only together with the title.
        delivered->SetGroupKey(42);
        // A second programme of the day touches the channel-day.
        CKdTopic* next = Deliver(day_, At(day_, 21, 0), 1, W("Спорт"));

        ASSERT_TRUE(Merge());
        ASSERT_TRUE(Holds(base_, stored));
        EXPECT_EQ(kd::test::U(stored->GetTitle()), c.title);
        EXPECT_EQ(stored->GetConfirmations(), c.confirmations);
        EXPECT_EQ(stored->GetMark(), c.mark);
        EXPECT_EQ((stored->GetFlags() & CKdTopic::kVerified) != 0, c.newVerified);
        const bool newTitleWon = std::string(c.title) != c.storedTitle;
        // Source and group key follow the title. If the stored title stays, so do the fixture's
        // expert and key 0.
        EXPECT_EQ(stored->GetSource(), newTitleWon ? kNewExpert : kFixtureExpert);
        EXPECT_EQ(stored->GetGroupKey(), newTitleWon ? 42u : 0u);
        // Compares two truths: the reminder list holds exactly this programme when its mark was 1
        // and differs from that otherwise.
        EXPECT_EQ(c.storedMark == 1, base_.Reminders() == std::vector<CKdTopic*>{stored});

        // The folded programme is not destroyed but handed to mergedTopics, so its pointer is
        // still valid there. The one that found no counterpart is listed in addedTopics and
        // belongs to the database.
        ASSERT_EQ(delivery_.mergedTopics.size(), 1u);
        EXPECT_EQ(delivery_.mergedTopics.front().get(), delivered);
        EXPECT_EQ(delivery_.addedTopics, std::vector<CKdTopic*>{next});
        EXPECT_TRUE(delivery_.newTopics.empty());
        // One channel-day was touched, so there is one notice, although two programmes arrived.
        EXPECT_EQ(updates_.size(), 1u);
        EXPECT_EQ(FindBrokenInvariant(base_), "");
    }
}

TEST_F(CKdBaseMergeTest, FoldedProgrammeHandsOverItsFilmOrLetsItGo)
{
    for (const bool storedHasFilm : {false, true}) {
        SCOPED_TRACE(storedHasFilm);
        base_.DeleteContents();
        delivery_ = ProgramsDelivery{};
        CKdTopic* stored = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
        CKdMovie* storedFilm = storedHasFilm ? AddMovie(base_, W("Солярис")) : nullptr;
        // A null film is allowed and means the programme has none.
        stored->BindFilm(storedFilm);

        delivery_.newFilms.push_back(std::make_unique<CKdMovie>());
        CKdMovie* newFilm = delivery_.newFilms.back().get();
        Deliver(day_, At(day_, 20, 0), 1, W("Солярис"))->BindFilm(newFilm);

        ASSERT_TRUE(Merge());
        // A stored film is kept in preference to the delivered one. The delivered film then has no
        // programme left to show it and does not enter the database; otherwise it moves over to
        // the stored programme.
        EXPECT_EQ(stored->GetFilm(), storedHasFilm ? storedFilm : newFilm);
        EXPECT_EQ(Holds(base_, newFilm), !storedHasFilm);
        // The folded programme no longer refers to a film, whichever of the two was kept.
        EXPECT_EQ(delivery_.mergedTopics.front()->GetFilm(), nullptr);
        EXPECT_EQ(FindBrokenInvariant(base_), "");
    }
}

// Each stored film knows only its Russian title; what it lacks comes from
// the title of the programme folded into its own, titles repeated in a
// delivery included.
TEST_F(CKdBaseMergeTest, FoldedTitlesFillWhatTheirFilmsLack)
{
    struct Case {
        const char* title;
        const char* original;
        std::vector<std::uint8_t> countries;
        int year; // 0: none
        std::uint16_t series;
    };
    // Country codes are expected in the order in which the title names them, and the year is the
    // one inside the brackets. The third row repeats the first on another channel: the second film
    // with this title must be filled just like the first.
    const Case cases[] = {
        {"Вид на жительство (Green Card) (Франция-Австралия-США, 1990)", "Green Card", {4, 24, 6}, 1990, 0},
        {"Матрица (США, 1999). Премьера", "", {6}, 1999, 0},
        {"Вид на жительство (Green Card) (Франция-Австралия-США, 1990)", "Green Card", {4, 24, 6}, 1990, 0},
        {"Имя, 2-я серия", "", {}, 0, 2},
    };
    std::vector<CKdMovie*> films;
    // Channels count from 1, so each row gets a channel and a film of its own, and channel - 1
    // leads back to the row.
    for (std::uint16_t channel = 1; channel <= std::size(cases); ++channel) {
        CKdTopic* stored = AddTopic(base_, day_, At(day_, 20, 0), channel, W("Фильм"));
        films.push_back(AddMovie(base_, W("Фильм ") + std::to_string(channel)));
        stored->BindFilm(films.back());
        Deliver(day_, At(day_, 20, 0), channel, W(cases[channel - 1].title));
    }

    ASSERT_TRUE(Merge());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.title);
        const CKdMovie& film = *films[i];
        // What the film already has is left alone: the Russian part of the delivered title neither
        // replaces its title nor is added to it.
        EXPECT_EQ(film.RussianTitles(), std::vector<std::string>{W("Фильм ") + std::to_string(i + 1)});
        EXPECT_EQ(film.OriginalTitles(),
                  *c.original ? std::vector<std::string>{c.original} : std::vector<std::string>{});
        EXPECT_EQ(film.Countries(), c.countries);
        // The year is held as the distance from 1800, so 1990 is expected as 190, and 0 where the
        // title gives none.
        EXPECT_EQ(film.GetYear(), c.year == 0 ? 0 : c.year - 1800);
        EXPECT_EQ(film.GetSeries(), c.series);
    }
    EXPECT_EQ(delivery_.mergedTopics.size(), std::size(cases));
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseMergeTest, DeliveryThatFoldsCompletelyStillGivesOneNoticePerChannelAndDay)
{
    const std::time_t tomorrow = AddDays(day_, 1);
    // Two days, two channels and two starts make eight programmes, each with a stored counterpart
    // at the same start, so nothing is left to add.
    for (const std::time_t day : {day_, tomorrow})
        for (const std::uint16_t channel : {1, 2})
            for (const int hour : {10, 12}) {
                AddTopic(base_, day, At(day, hour, 0), channel, W("Новости"));
                Deliver(day, At(day, hour, 0), channel, W("Новости"));
            }
    // The loops run through one channel after the other, which is not the order the database
    // keeps, so the delivery is sorted with the database's own comparison.
    std::stable_sort(delivery_.newTopics.begin(), delivery_.newTopics.end(),
                     [](const auto& a, const auto& b) { return CKdBase::CompareTopics(*a, *b); });

    ASSERT_TRUE(Merge());
    EXPECT_TRUE(delivery_.addedTopics.empty());
    EXPECT_EQ(delivery_.mergedTopics.size(), 8u);
    // Folding counts as a change: eight folded programmes on four channel-days give four notices,
    // ordered by day and then by channel.
    ASSERT_EQ(updates_.size(), 4u);
    std::vector<std::pair<std::time_t, std::uint16_t>> notices;
    for (const auto& update : updates_)
        notices.emplace_back(update->GetDay(), update->GetChannel());
    EXPECT_EQ(notices, (std::vector<std::pair<std::time_t, std::uint16_t>>{
                           {day_, 1}, {day_, 2}, {tomorrow, 1}, {tomorrow, 2}}));
    EXPECT_EQ(base_.Topics().size(), 8u);
}

TEST_F(CKdBaseMergeTest, FollowingStartWithinFourHoursEndsTheProgramme)
{
    struct Case {
        const char* name;
        bool firstStored;
        int gapMinutes;
        bool ended;
    };
    // Four hours are 240 minutes and the limit is included: a start at 14:00 ends the programme of
    // 10:00, one at 14:01 does not.
    const Case cases[] = {
        {"new programmes 240 minutes apart", false, 240, true},
        {"new programmes 241 minutes apart", false, 241, false},
        {"stored then new, 240 minutes", true, 240, true},
        {"stored then new, 241 minutes", true, 241, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base_.DeleteContents();
        delivery_ = ProgramsDelivery{};
        const std::time_t start = At(day_, 10, 0);
        // The programme already has an end, 10:30. A following start within the limit replaces
        // even a known end, and beyond it 10:30 must remain.
        const std::time_t known = start + 30 * 60;
        CKdTopic* first = c.firstStored ? AddTopic(base_, day_, start, 1, W("Утро")) : Deliver(day_, start, 1, W("Утро"));
        first->SetFinish(known);
        const std::time_t following = start + c.gapMinutes * 60;
        Deliver(day_, following, 1, W("День"));

        ASSERT_TRUE(Merge());
        EXPECT_EQ(first->GetFinish(), c.ended ? following : known);
    }
}

TEST_F(CKdBaseMergeTest, ExpertBecomesSourceOfAChannelDayFromEightProgrammes)
{
    // The smallest number of programmes that makes the expert a source, and one less.
    for (const int delivered : {7, 8}) {
        SCOPED_TRACE(delivered);
        base_.DeleteContents();
        delivery_ = ProgramsDelivery{};
        // The list holds plain pointers to channel-days that DeleteContents has just destroyed, so
        // it is emptied before the next merge.
        touched_.clear();
        for (int k = 0; k < delivered; ++k)
            Deliver(day_, At(day_, 6 + k, 0), 3, W("Передача ") + std::to_string(k));

        ASSERT_TRUE(Merge());
        ASSERT_EQ(touched_.size(), 1u);
        // The second argument chooses the list: true asks about the source of programmes, not of
        // announcements.
        EXPECT_EQ(touched_.front()->HasSource(kNewExpert, true), delivered >= 8);
        EXPECT_EQ(touched_.front(), base_.FindUnit(day_, 3));
    }
}

TEST_F(CKdBaseMergeTest, UntitledNewProgrammesAreDroppedAndStoredOnesKept)
{
    // A missing title is a reason to refuse a delivered programme, but not to delete one that is
    // already stored.
    CKdTopic* storedUntitled = AddTopic(base_, day_, At(day_, 8, 0), 1, "");
    delivery_.newFilms.push_back(std::make_unique<CKdMovie>());
    CKdMovie* film = delivery_.newFilms.back().get();
    CKdTopic* morning = Deliver(day_, At(day_, 10, 0), 1, W("Утро"));
    CKdTopic* untitled = Deliver(day_, At(day_, 12, 0), 1, "");
    // Nothing else shows this film, so it has to disappear along with the dropped programme.
    untitled->BindFilm(film);
    // A channel-day of its own, made for it alone.
    Deliver(AddDays(day_, 1), At(AddDays(day_, 1), 12, 0), 2, "");

    ASSERT_TRUE(Merge());
    EXPECT_TRUE(Holds(base_, storedUntitled));
    EXPECT_EQ(morning->GetFinish(), At(day_, 12, 0)); // the dropped start still ends it
    EXPECT_EQ(delivery_.addedTopics, std::vector<CKdTopic*>{morning});
    // The stored untitled programme and the morning one remain; both delivered programmes without
    // a title are gone.
    EXPECT_EQ(base_.Topics().size(), 2u);
    EXPECT_FALSE(Holds(base_, film));
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseMergeTest, StoredProgrammeListsAreApplied)
{
    auto favourite = std::make_unique<CKdAusMovie>();
    favourite->SetTitle(W("Солярис"));
    base_.MovieIdx().Add(std::move(favourite));
    base_.MovieIdx().Rebuild();

    // Two neighbouring films lose their last programmes.
    CKdMovie* first = AddMovie(base_, W("Первый"));
    CKdMovie* second = AddMovie(base_, W("Второй"));
    CKdMovie* liked = AddMovie(base_, W("Солярис"));
    CKdMovie* plain = AddMovie(base_, W("Другое"));
    CKdTopic* a = AddTopic(base_, day_, At(day_, 10, 0), 1, W("А"));
    CKdTopic* b = AddTopic(base_, day_, At(day_, 11, 0), 1, W("Б"));
    a->BindFilm(first);
    b->BindFilm(second);
    // The first pair takes the film away from its programme and the second replaces one film with
    // another. Afterwards nobody shows the first two films, and both must leave the database.
    delivery_.bindings = {{a, nullptr}, {b, liked}};

    // 254 becomes 255, while a programme already at 255 stays there instead of wrapping round to
    // 0.
    CKdTopic* almostFull = AddTopic(base_, day_, At(day_, 12, 0), 1, W("В"));
    almostFull->SetConfirmations(254);
    CKdTopic* full = AddTopic(base_, day_, At(day_, 13, 0), 1, W("Г"));
    full->SetConfirmations(255);
    delivery_.confirmedTopics = {almostFull, full};

    CKdTopic* toSelect = b;
    CKdTopic* toDrop = AddTopic(base_, day_, At(day_, 14, 0), 1, W("Д"));
    toDrop->BindFilm(plain);
    CKdTopic* reminded = AddTopic(base_, day_, At(day_, 15, 0), 1, W("Е"));
    reminded->BindFilm(plain);
    std::vector<CKdTopic*> changed;
    base_.SetMark(reminded, 1, changed);
    // Written after the reminder on purpose of order: both programmes show the same film on one
    // channel and day, so marking the other as a reminder gives this one mark 5, which is replaced
    // by 6 here.
    toDrop->SetMark(6);
    // The new bindings must be in force before the retest: b is selected because its film is now
    // the listed one. The second programme's film meets no criterion, so its 6 is taken back, and
    // the reminder is left as it is.
    delivery_.retestTopics = {toSelect, toDrop, reminded};

    ASSERT_TRUE(Merge());
    EXPECT_FALSE(Holds(base_, first));
    EXPECT_FALSE(Holds(base_, second));
    EXPECT_EQ(b->GetFilm(), liked);
    EXPECT_EQ(almostFull->GetConfirmations(), 255);
    EXPECT_EQ(full->GetConfirmations(), 255);
    EXPECT_EQ(toSelect->GetMark(), 6);
    EXPECT_EQ(toDrop->GetMark(), 0);
    EXPECT_EQ(reminded->GetMark(), 1);
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

// A job prepares its delivery under the read lock, then the window may
// delete what the delivery names before the merge comes.
TEST_F(CKdBaseMergeTest, DeliveryPreparedBeforeADeletionIsNotMerged)
{
    struct Case {
        const char* what;
        std::function<void(CKdBase&, CKdTopic*)> change;
        bool merged;
    };
    const Case cases[] = {
        {"nothing deleted", [](CKdBase&, CKdTopic*) {}, true},
        {"the bound programme deleted", [](CKdBase& base, CKdTopic* topic) { base.DeleteTopic(topic); }, false},
        {"the bound film removed", [](CKdBase& base, CKdTopic* topic) { base.RemoveMovie(topic->GetFilm(), nullptr); },
         false},
        {"every programme deleted", [](CKdBase& base, CKdTopic*) { base.DeleteTopics([](const CKdTopic&) { return true; }); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CKdBase base;
        CKdTopic* stored = AddTopic(base, day_, At(day_, 10, 0), 1, W("А"));
        stored->BindFilm(AddMovie(base, W("Первый")));
        CKdMovie* other = AddMovie(base, W("Второй"));
        ProgramsDelivery delivery;
        // The stamp is taken before the change. Removing something gives the database another
        // stamp, which is how the merge can tell that the plain pointers in this delivery may lead
        // nowhere.
        delivery.baseStamp = base.GetRemovalStamp();
        delivery.bindings = {{stored, other}};
        delivery.confirmedTopics = {stored};
        delivery.newTopics.push_back(
            std::make_unique<CKdTopic>(day_, At(day_, 12, 0), 0, W("Б"), 1, kNewExpert, false, false));

        c.change(base, stored);
        // Counted after the deletion, so the last check shows what the merge alone did: one more
        // programme, or none when it was refused.
        const std::size_t before = base.Topics().size();
        EXPECT_EQ(base.IsStale(delivery), !c.merged);
        EXPECT_EQ(base.MergeLoaded(delivery, updates_, touched_, nullptr, nullptr), c.merged);
        EXPECT_EQ(base.Topics().size(), c.merged ? before + 1 : before);
        EXPECT_EQ(FindBrokenInvariant(base), "");
    }
    // Another database never holds the stamp of the first.
    ProgramsDelivery prepared;
    prepared.baseStamp = base_.GetRemovalStamp();
    const CKdBase other;
    // Both databases are new and nothing was removed from either, yet their stamps differ, so a
    // delivery cannot be merged into the wrong one.
    EXPECT_TRUE(other.IsStale(prepared));
}

TEST_F(CKdBaseMergeTest, DeliveredReviewsAndFilmsJoinWithTheirFiles)
{
    CKdMovie* stored = AddMovie(base_, W("Солярис"));
    AddTopic(base_, day_, At(day_, 10, 0), 1, W("Солярис"))->BindFilm(stored);
    // The file belongs to the delivery, while the review only points to it and is counted by a
    // reference. Both steps are needed for the count to agree with the users of the file.
    const auto attach = [this](CKdReview& review, const std::string& name) {
        delivery_.newFiles.push_back(std::make_unique<CKdFile>(name));
        CKdFile* file = delivery_.newFiles.back().get();
        file->SetText(W("Анонс"));
        review.Files().push_back(file);
        file->AddReference();
        return file;
    };

    // This review stands in the delivery's own list and finds its film through the pointer given
    // to it. The two further below already hang on films that are delivered with them.
    delivery_.newReviews.push_back(std::make_unique<CKdReview>(stored, kNewExpert, W("Анонсы"), true));
    CKdReview* review = delivery_.newReviews.back().get();
    CKdFile* reviewFile = attach(*review, "a1");

    delivery_.newFilms.push_back(std::make_unique<CKdMovie>());
    CKdMovie* shown = delivery_.newFilms.back().get();
    shown->Reviews().push_back(std::make_unique<CKdReview>(shown, kNewExpert, W("Анонсы"), true));
    CKdFile* shownFile = attach(*shown->Reviews().back(), "a2");
    Deliver(day_, At(day_, 12, 0), 1, W("Кино"))->BindFilm(shown);

    delivery_.newFilms.push_back(std::make_unique<CKdMovie>());
    CKdMovie* unshown = delivery_.newFilms.back().get();
    unshown->Reviews().push_back(std::make_unique<CKdReview>(unshown, kNewExpert, W("Анонсы"), true));
    attach(*unshown->Reviews().back(), "a3");

    ASSERT_TRUE(Merge());
    ASSERT_EQ(stored->Reviews().size(), 1u);
    EXPECT_EQ(stored->Reviews().front().get(), review);
    EXPECT_TRUE(Holds(base_, shown));
    EXPECT_FALSE(Holds(base_, unshown)); // no programme shows it
    // Plain pointers are collected so that the check covers which file objects were kept and in
    // what order, not just how many.
    std::vector<const CKdFile*> files;
    for (const auto& file : base_.Files())
        files.push_back(file.get());
    // The file of the film nobody shows went with it.
    EXPECT_EQ(files, (std::vector<const CKdFile*>{reviewFile, shownFile}));
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseMergeTest, TimeCorrectionsMoveOrMergeEachProgrammeOnce)
{
    CKdTopic* late = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Кино"));
    CKdTopic* survivor = AddTopic(base_, day_, At(day_, 21, 0), 1, W("Спорт"));
    CKdTopic* doubled = AddTopic(base_, day_, At(day_, 22, 0), 1, W("Спорт"));
    // Corrections are applied in the order of the list. The first moves a programme from 20:00 to
    // 20:10 and marks it as verified. The second moves one from 22:00 onto the start of another,
    // so it is folded into that one.
    delivery_.determinations = {
        {late, day_, At(day_, 20, 10)},
        {doubled, day_, At(day_, 21, 0)}, // lands on another programme
        {doubled, day_, At(day_, 23, 0)}, // that programme is gone by now
        {survivor, day_, At(day_, 21, 0)}, // already there
    };

    ASSERT_TRUE(Merge());
    EXPECT_EQ(late->GetStart(), At(day_, 20, 10));
    EXPECT_NE(late->GetFlags() & CKdTopic::kVerified, 0);
    EXPECT_EQ(survivor->GetStart(), At(day_, 21, 0));
    // The fold counts as one confirmation. The last correction names the start the programme
    // already has, so it adds neither a confirmation nor the verified flag.
    EXPECT_EQ(survivor->GetConfirmations(), 1);
    EXPECT_EQ(survivor->GetFlags() & CKdTopic::kVerified, 0);
    EXPECT_EQ(base_.Topics().size(), 2u);
    // The merge empties the list, whose pointers may by now name programmes that are gone.
    EXPECT_TRUE(delivery_.determinations.empty());
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseMergeTest, RepeatedReviewGainsTheExpertAsSourceOnce)
{
    CKdMovie* film = AddMovie(base_, W("Солярис"));
    // Films that no programme shows are dropped in a merge, as seen above, so this one is given a
    // programme.
    AddTopic(base_, day_, At(day_, 10, 0), 1, W("Солярис"))->BindFilm(film);
    CKdReview* review = AddReview(base_, *film, kFixtureExpert, "r", W("Рецензия"));
    // The expected sources are built from what the fixture made, so the test does not depend on
    // how many there are at first.
    std::vector<std::uint32_t> sources = review->SourceIds();
    sources.push_back(kNewExpert);
    const std::size_t names = review->SourceNames().size() + 1;
    // The first entry adds the new expert, the second repeats it, and the third names an expert
    // who is already a source. One identifier and one name must be added in all.
    delivery_.duplicateReviews = {{review, kNewExpert, W("Новости")},
                                  {review, kNewExpert, W("Новости")},
                                  {review, kFixtureExpert, W("Тест")}};

    ASSERT_TRUE(Merge());
    EXPECT_EQ(review->SourceIds(), sources);
    ASSERT_EQ(review->SourceNames().size(), names);
    EXPECT_EQ(review->SourceNames().back(), W("Новости"));
    EXPECT_TRUE(delivery_.duplicateReviews.empty());
}

TEST_F(CKdBaseMergeTest, ProgressRunsFromZeroToThousandAndTheStampIsTaken)
{
    for (int k = 0; k < 5; ++k) {
        AddTopic(base_, day_, At(day_, 6 + 2 * k, 0), 1, W("Старое"));
        // Even k hits the stored start and folds; odd k lands an hour later and is added. Stored
        // starts are 6, 8, 10, 12 and 14, delivered ones 6, 9, 10, 13 and 14, so the progress
        // covers three folds and two additions.
        Deliver(day_, At(day_, 6 + 2 * k + k % 2, 0), 1, W("Новое"));
    }
    StampedCatalogue catalogue;
    RecordingProgress progress;

    ASSERT_TRUE(Merge(&catalogue, &progress));
    EXPECT_EQ(base_.GetCatalogueStamp(), 41000.5);
    // At least one report must come between the first and the last.
    ASSERT_GE(progress.values.size(), 3u);
    EXPECT_EQ(progress.values.front(), 0);
    EXPECT_EQ(progress.values.back(), 1000);
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
}

TEST_F(CKdBaseMergeTest, MergeIntoAGeneratedDatabaseKeepsEveryInvariant)
{
    kd::test::GeneratedShape shape;
    shape.firstDay = day_;
    shape.channels = 4;
    shape.days = 3;
    GenerateDatabase(base_, shape);
    const std::size_t before = base_.Topics().size();

    // Every half hour over the stored days and the next: channels 2 and 3
    // meet some stored starts, channel 7 has no channel-days yet; every
    // eleventh programme is untitled.
    int serial = 0;
    for (int d = 0; d < 4; ++d) {
        const std::time_t day = AddDays(day_, d);
        for (int k = 0; k < 40; ++k) {
            for (const std::uint16_t channel : {2, 3, 7}) {
                // Minutes run past 59 and carry over into hours: the last one, k = 39, is 5:00
                // plus 1200 minutes, which is 01:00 of the next date and still the same broadcast
                // day.
                const std::time_t start = At(day, 5, 30 + k * 30);
                // The serial number counts across channels, so the untitled programmes fall on all
                // of them in turn: 43 of the 480 delivered.
                const std::string title = ++serial % 11 == 0 ? std::string() : W("Выпуск ") + std::to_string(k);
                delivery_.newTopics.push_back(
                    std::make_unique<CKdTopic>(day, start, 0, title, channel, kNewExpert, false, false));
            }
        }
    }
    std::stable_sort(delivery_.newTopics.begin(), delivery_.newTopics.end(),
                     [](const auto& a, const auto& b) { return CKdBase::CompareTopics(*a, *b); });
    const std::size_t delivered = delivery_.newTopics.size();

    ASSERT_TRUE(Merge());
    EXPECT_EQ(FindBrokenInvariant(base_), "");
    // Folding must not change the number of stored programmes, so the growth equals the list of
    // added ones.
    EXPECT_EQ(base_.Topics().size(), before + delivery_.addedTopics.size());
    EXPECT_GE(delivery_.mergedTopics.size(), 6u);
    EXPECT_LT(delivery_.addedTopics.size() + delivery_.mergedTopics.size(), delivered); // untitled ones dropped
    for (const CKdTopic* topic : delivery_.addedTopics)
        EXPECT_FALSE(topic->GetTitle().empty());
}

TEST_F(CKdBaseMergeTest, DeliveredDaysAreRecordedForSubscribedChannels)
{
    base_.Locales().push_back(std::make_unique<CKdLocale>(1, W("Первый"), 0, true, 1));
    base_.Locales().push_back(std::make_unique<CKdLocale>(2, W("Второй"), 0, false, 2));
    base_.Locales().push_back(std::make_unique<CKdLocale>(5, W("Пятый"), 0, true, 3));
    AddTopic(base_, day_, At(day_, 10, 0), 5, W("Новости"));
    CKdUnit* existing = base_.FindUnit(day_, 5);
    const std::time_t last = AddDays(day_, 1);
    // Channel and flags alternate in one flat list. Bit 0 says that programmes were delivered, bit
    // 1 announcements: channel 5 has programmes, channel 1 announcements, channel 2 both and
    // channel 9 programmes.
    const std::vector<std::uint16_t> pairs = {5, 0x01, 2, 0x03, 1, 0x02, 9, 0x01};

    ASSERT_TRUE(base_.MarkDelivered(kNewExpert, day_, last, pairs));
    ASSERT_TRUE(base_.MarkDelivered(kNewExpert, day_, last, pairs)); // nothing doubles
    EXPECT_EQ(base_.FindUnit(day_, 2), nullptr);   // not subscribed
    EXPECT_EQ(base_.FindUnit(day_, 9), nullptr);   // no entry
    // Channels 5 and 1 are subscribed and the period has two days, its last day included, which
    // gives four channel-days. The one that existed already is used again and not doubled.
    ASSERT_EQ(base_.Units().size(), 4u);
    EXPECT_EQ(existing->TopicSources(), std::vector<std::uint32_t>{kNewExpert});
    EXPECT_TRUE(existing->AnnouncementSources().empty());
    // The channel-days are made although no programme belongs to them; they exist to record who
    // delivered.
    for (const std::time_t day : {day_, last}) {
        const CKdUnit* made = base_.FindUnit(day, 1);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(made->Topics().empty());
        EXPECT_TRUE(made->TopicSources().empty());
        EXPECT_EQ(made->AnnouncementSources(), std::vector<std::uint32_t>{kNewExpert});
    }
    EXPECT_EQ(FindBrokenInvariant(base_), "");

    // A period without a first day records nothing.
    ASSERT_TRUE(base_.MarkDelivered(kd::test::PackExpert("LATE"), 0, last, pairs));
    EXPECT_EQ(base_.Units().size(), 4u);
}

TEST_F(CKdBaseMergeTest, RecommendationsJoinTheirFilmsAndBindProgrammes)
{
    CKdMovie* stored = AddMovie(base_, W("Солярис"));
    AddTopic(base_, day_, At(day_, 10, 0), 1, W("Солярис"))->BindFilm(stored);
    CKdTopic* filmless = AddTopic(base_, day_, At(day_, 12, 0), 1, W("Сталкер"));
    AdvicesDelivery advices;
    // This recommendation names a stored film and has to be attached by the merge; the other one
    // already belongs to a film that arrives with it.
    advices.newAdvices.push_back(std::make_unique<CKdAdvice>(stored, 7, 5, W("Смотреть")));
    advices.newFilms.push_back(std::make_unique<CKdMovie>());
    CKdMovie* made = advices.newFilms.back().get();
    made->Advices().push_back(std::make_unique<CKdAdvice>(made, 7, 4, W("Тоже")));
    advices.bindings = {{filmless, made}};

    ASSERT_TRUE(base_.MergeAdvices(advices));
    ASSERT_EQ(stored->Advices().size(), 1u);
    EXPECT_EQ(stored->Advices().front()->GetBody(), W("Смотреть"));
    EXPECT_EQ(filmless->GetFilm(), made);
    // The new film stays because the binding gave it a programme.
    EXPECT_TRUE(Holds(base_, made));
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

TEST_F(CKdBaseMergeTest, ReviewsOfOneExpertJoinTheFilmAndRetestItsProgrammes)
{
    base_.Patterns().push_back(W("рецензия"));
    CKdMovie* film = AddMovie(base_, W("Солярис"));
    CKdTopic* plain = AddTopic(base_, day_, At(day_, 10, 0), 1, W("Солярис"));
    CKdTopic* reminded = AddTopic(base_, day_, At(day_, 12, 0), 1, W("Солярис"));
    plain->BindFilm(film);
    reminded->BindFilm(film);
    // Set directly and not through the database, which would also have given mark 5 to the other
    // showing of this film. That one has to start without a mark.
    reminded->SetMark(1);
    base_.Reminders().push_back(reminded);

    ReviewsDelivery reviews;
    reviews.film = film;
    reviews.expertId = kNewExpert;
    reviews.result = 0;
    reviews.reviews.push_back(std::make_unique<CKdReview>(film, kNewExpert, W("Обзор"), false));
    reviews.reviews.back()->RussianTitles().push_back(W("Солярис"));
    // The job's own page, a picture the database holds, and one that has
    // gone since the delivery was posted.
    reviews.newFiles.push_back(std::make_unique<CKdFile>("r1"));
    reviews.newFiles.back()->SetText(W("Рецензия на фильм"));
    reviews.newFiles.back()->AddReference();
    base_.Files().push_back(std::make_unique<CKdFile>("http://site/a.gif"));
    CKdFile* held = base_.Files().back().get();
    const auto gone = std::make_unique<CKdFile>("http://site/b.gif");
    // Neither picture carries a reference from this delivery yet; the merge must count one for the
    // file the database still holds.
    reviews.reviews.back()->Files() = {reviews.newFiles.back().get(), held, gone.get()};
    // Each pointer travels with the name of its file, because a file that has been destroyed could
    // no longer be asked for it.
    reviews.storedFiles = {{held, held->GetName()}, {gone.get(), gone->GetName()}};
    reviews.topics = {plain, reminded};

    ASSERT_TRUE(base_.MergeReviews(reviews, nullptr));
    // The film remembers which expert has been asked about it.
    EXPECT_EQ(film->AskedExperts(), std::vector<std::uint32_t>{kNewExpert});
    ASSERT_EQ(film->Reviews().size(), 1u);
    const std::vector<CKdFile*>& files = film->Reviews().front()->Files();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0]->GetName(), "r1");
    EXPECT_EQ(files[1], held);
    EXPECT_EQ(held->GetReferences(), 1);
    EXPECT_EQ(files[2]->GetName(), "http://site/b.gif");
    // In place of the lost picture the database gets a new file object of the same name, and the
    // review points to that. With the page and the held picture this makes three files.
    EXPECT_NE(files[2], gone.get());
    EXPECT_EQ(base_.Files().size(), 3u);
    EXPECT_EQ(plain->GetMark(), 6); // selected by the pattern in the review's text
    EXPECT_EQ(reminded->GetMark(), 1);
    EXPECT_EQ(FindBrokenInvariant(base_), "");

    // A film that left the database meanwhile is not touched.
    CKdMovie outside;
    // The film was never in the database, so the whole delivery is refused with false.
    ReviewsDelivery late;
    late.film = &outside;
    late.reviews.push_back(std::make_unique<CKdReview>(nullptr, kNewExpert, W("Обзор"), false));
    EXPECT_FALSE(base_.MergeReviews(late, nullptr));
}

class CKdBaseShiftTest : public ::testing::TestWithParam<const char*> {
protected:
    kd::test::ScopedZone zone_{GetParam()};
    const std::time_t day_ = DayOf(2024, 3, 13);
    CKdBase base_;
};

TEST_P(CKdBaseShiftTest, HourShiftCrossesTheFiveOClockBoundary)
{
    struct Case {
        const char* name;
        int hour, minute, minutes;
        int dayOffset, newHour, newMinute; // newHour on the calendar date of the old day
    };
    // A broadcast day ends at 05:00 of the next date. 05:30 less an hour is 04:30 and belongs to
    // the day before; 28:30 plus an hour is 29:30 and opens the next day. The other two rows move
    // just as far without crossing the boundary.
    const Case cases[] = {
        {"05:30 back to 04:30 of the day before", 5, 30, -60, -1, 4, 30},
        {"06:30 back stays on its day", 6, 30, -60, 0, 5, 30},
        {"04:30 of the next date forward to 05:30", 24 + 4, 30, 60, 1, 24 + 5, 30},
        {"03:30 of the next date forward stays", 24 + 3, 30, 60, 0, 24 + 4, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        base_.DeleteContents();
        CKdTopic* topic = AddTopic(base_, day_, At(day_, c.hour, c.minute), 1, W("Ночь"));
        topic->SetGroupKey(9);
        CKdTopic* tracked = topic;
        // The pointer is passed by reference, since a programme the caller holds may be folded
        // into another one during the shift. Here nothing is met, so it must not change.
        base_.ShiftTimes(9, c.minutes, tracked);
        EXPECT_EQ(tracked, topic);
        EXPECT_EQ(topic->GetDay(), AddDays(day_, c.dayOffset));
        EXPECT_EQ(topic->GetStart(), At(day_, c.newHour, c.newMinute));
        EXPECT_EQ(FindBrokenInvariant(base_), "");
    }
}

TEST_P(CKdBaseShiftTest, ShiftVisitsEveryProgrammeOfTheGroupOnceThroughMerges)
{
    // The direction decides which programme must go first. Forward, 12:00 has to leave before
    // 11:00 arrives there; backward, 10:00 has to leave first. In the wrong order the group's
    // programmes would fold into each other.
    for (const int minutes : {-60, 60}) {
        SCOPED_TRACE(minutes);
        base_.DeleteContents();
        // The group at 10, 11 and 12; another listing's programme where the
        // first move lands.
        std::vector<CKdTopic*> group;
        for (const int hour : {10, 11, 12}) {
            group.push_back(AddTopic(base_, day_, At(day_, hour, 0), 1, W("Сериал")));
            group.back()->SetGroupKey(5);
        }
        CKdTopic* other = AddTopic(base_, day_, At(day_, minutes < 0 ? 9 : 13, 0), 1, W("Другое"));
        CKdTopic* mergedAway = minutes < 0 ? group.front() : group.back();
        CKdTopic* tracked = mergedAway;

        base_.ShiftTimes(5, minutes, tracked);
        // The tracked programme was folded away, so the pointer now leads to the one that took it
        // in.
        EXPECT_EQ(tracked, other);
        EXPECT_EQ(other->GetConfirmations(), 1);
        ASSERT_EQ(base_.Topics().size(), 3u);
        std::vector<std::time_t> starts;
        for (const auto& topic : base_.Topics())
            starts.push_back(topic->GetStart());
        // Going back, the starts 9 (taken), 10 and 11 remain; going forward, 11, 12 and 13
        // (taken). A programme visited twice would have moved two hours.
        const int first = minutes < 0 ? 9 : 11;
        EXPECT_EQ(starts, (std::vector<std::time_t>{At(day_, first, 0), At(day_, first + 1, 0), At(day_, first + 2, 0)}));
        EXPECT_EQ(FindBrokenInvariant(base_), "");
    }
}

TEST_P(CKdBaseShiftTest, HourCorrectionsShiftBothListsAndRecordTheCheckedKey)
{
    CKdTopic* later = AddTopic(base_, day_, At(day_, 10, 0), 1, W("А"));
    later->SetGroupKey(3);
    CKdTopic* earlier = AddTopic(base_, day_, At(day_, 10, 0), 2, W("Б"));
    earlier->SetGroupKey(4);
    // Keys in laterKeys move their programmes an hour forward, keys in earlierKeys an hour back.
    // The two programmes stand on different channels and cannot meet.
    StartTimeCorrections corrections;
    corrections.lastCheckedGroupKey = 12;
    corrections.laterKeys = {3};
    corrections.earlierKeys = {4};
    // There may be no programme to keep track of.
    CKdTopic* tracked = nullptr;
    RecordingProgress progress;

    base_.ShiftByHour(corrections, tracked, &progress);
    EXPECT_EQ(later->GetStart(), At(day_, 11, 0));
    EXPECT_EQ(earlier->GetStart(), At(day_, 9, 0));
    EXPECT_EQ(base_.GetLastCheckedGroupKey(), 12);
    // Two keys share the scale of 1000, so the steps are 500; the opening 0 is reported twice.
    EXPECT_EQ(progress.values, (std::vector<int>{0, 0, 500, 1000}));
    EXPECT_EQ(FindBrokenInvariant(base_), "");
}

INSTANTIATE_TEST_SUITE_P(Zones, CKdBaseShiftTest, ::testing::Values("Europe/Moscow", "Europe/Berlin"));

} // namespace
