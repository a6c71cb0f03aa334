// A programme item as the filter sees it: the category through the kernel,
// the film's data before the title's, and only what the filter asks for
// derived.

#include <gtest/gtest.h>

#include "core/CKdAdvice.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "tests/views/FilterKernel.h"
#include "views/logic/CKdFilter.h"
#include "views/logic/TopicFilterSubject.h"

namespace {

using kd::test::W;
using List = CKdFilter::List;

// Checks what a filter gets to see of a programme when CKdFilter::Match or a test reads it through
// TopicFilterSubject. The tests build a programme from little more than a title and a channel, so
// a value found comes from that title, the kernel or a film bound in the test. Some read the
// subject directly, others put a one-list filter in front and look at the match. Resolving leaves
// flags on the programme itself, so a programme used earlier is not a clean start for a flag
// check.
class TopicFilterSubjectTest : public ::testing::Test {
protected:
    CKdTopic Topic(const char* title, std::uint16_t channel = 1) const
    {
        return CKdTopic(0, 0, 0, W(title), channel, 0, false, false);
    }
    static CKdFilter Including(List list, std::vector<std::uint8_t> values)
    {
        // Only Categories, Statuses and Genres are served: any other list would put the values
        // into Genres while SetInclude switches on the list passed.
        CKdFilter filter;
        (list == List::Categories ? filter.Categories() : list == List::Statuses ? filter.Statuses() : filter.Genres()) =
            std::move(values);
        filter.SetInclude(list, true);
        return filter;
    }

    std::unique_ptr<CKdKernel> kernel_ = views_test::MakeFilterKernel();
};

TEST_F(TopicFilterSubjectTest, TheCategoryIsResolvedThroughTheChannelAndTheKernel)
{
    struct Case {
        const char* title;
        std::uint16_t channel;
        std::optional<std::uint8_t> category;
    };
    const Case cases[] = {
        {"Х/ф \"Брат\"", 1, 1},
        {"Х/ф \"Брат\"", 2450, 1},
        {"Х/ф \"Брат\"", 7, 10},        // no films on a sports channel: its own category
        {"Титаник (США, 1997)", 1, 1},  // year and country make a film
        {"Футбол. Финал", 1, 10},       // an id beyond the number of categories
        {"Погода", 1, 255},             // the last category for want of another
        {"Погода", 9000, 255},          // a channel the kernel does not know
    };
    for (const Case& c : cases) {
        // A new programme for each case, because the resolved flag checked below stays on the
        // programme and would carry over to the next case.
        CKdTopic topic = Topic(c.title, c.channel);
        TopicFilterSubject subject(topic, *kernel_);
        EXPECT_EQ(subject.CategoryId(), c.category) << c.title << " on " << c.channel;
        EXPECT_TRUE(topic.GetFlags() & CKdTopic::kCategoryResolved);
    }
}

TEST_F(TopicFilterSubjectTest, NoCategoryFindsNothingAndAnUnresolvableOneCountsAsZero)
{
    CKdKernel empty;
    CKdTopic none = Topic("Погода");
    EXPECT_EQ(TopicFilterSubject(none, empty).CategoryId(), std::nullopt);
    // Having no category is not the same as category 0: a filter that includes 0 must still reject
    // this programme.
    EXPECT_FALSE(Including(List::Categories, {0}).Match(none, empty));

    CKdTopic stale = Topic("Погода");
    stale.SetCategory(12); // from an older kernel with more categories
    EXPECT_EQ(TopicFilterSubject(stale, *kernel_).CategoryId(), 0);
    EXPECT_TRUE(Including(List::Categories, {0}).Match(stale, *kernel_));
}

TEST_F(TopicFilterSubjectTest, TheFilmsDataComesBeforeTheTitles)
{
    // Years count from 1800, so 1972 is stored as 172. The title below says 2002 and another
    // country, so each answer shows which source it came from.
    CKdMovie film({W("Солярис")}, {}, {1}, 172, 0); // USSR, 1972
    film.Genres() = {19};
    CKdTopic topic = Topic("Солярис (США, 2002)");
    topic.BindFilm(&film);
    TopicFilterSubject subject(topic, *kernel_);
    EXPECT_EQ(subject.Year(), 172);
    EXPECT_EQ(subject.Countries(), (std::vector<std::uint8_t> {1}));
    EXPECT_EQ(subject.Genres(), (std::vector<std::uint8_t> {19}));
    topic.BindFilm(nullptr);

    // With the film unbound the same programme falls back on its title: 2002 - 1800 = 202, and a
    // country other than the film's 1.
    TopicFilterSubject own(topic, *kernel_);
    EXPECT_EQ(own.Year(), 2002 - 1800);
    EXPECT_FALSE(own.Countries().empty());
    EXPECT_NE(own.Countries(), (std::vector<std::uint8_t> {1}));
}

TEST_F(TopicFilterSubjectTest, LoadStatesComeFromTheFilmAndItsCommentOrTheProgrammes)
{
    CKdMovie film({W("Брат")}, {}, {}, 0, 0);
    CKdTopic topic = Topic("Брат");
    topic.SetComment(W("пересмотреть"));
    // Without a film there is no state, whatever the programme's comment.
    EXPECT_FALSE(Including(List::Statuses, {8}).Match(topic, *kernel_));

    // The comment was set on the programme before this, so binding the film is the only change
    // that makes state 8 match.
    topic.BindFilm(&film);
    EXPECT_TRUE(Including(List::Statuses, {8}).Match(topic, *kernel_));
    EXPECT_TRUE(Including(List::Statuses, {0}).Match(topic, *kernel_));
    // From here each state is first seen missing, then matching once its review or advice is
    // added, which ties it to that one item. The flag true goes with state 6, false with 5.
    EXPECT_FALSE(Including(List::Statuses, {6}).Match(topic, *kernel_));
    film.Reviews().push_back(std::make_unique<CKdReview>(&film, 1, "site", true));
    EXPECT_TRUE(Including(List::Statuses, {6}).Match(topic, *kernel_));
    EXPECT_FALSE(Including(List::Statuses, {5}).Match(topic, *kernel_));
    film.Reviews().push_back(std::make_unique<CKdReview>(&film, 1, "site", false));
    EXPECT_TRUE(Including(List::Statuses, {5}).Match(topic, *kernel_));
    EXPECT_FALSE(Including(List::Statuses, {7}).Match(topic, *kernel_));
    film.Advices().push_back(std::make_unique<CKdAdvice>(&film, 7, 5, W("Смотреть")));
    EXPECT_TRUE(Including(List::Statuses, {7}).Match(topic, *kernel_));
    topic.BindFilm(nullptr);
}

TEST_F(TopicFilterSubjectTest, GenresOfTheTitleAndPatternsInItsTexts)
{
    CKdTopic comedy = Topic("Комедия \"Бриллиантовая рука\"");
    EXPECT_TRUE(Including(List::Genres, {10}).Match(comedy, *kernel_));
    EXPECT_FALSE(Including(List::Genres, {0}).Match(comedy, *kernel_));

    CKdFilter pattern;
    // Upper case and only part of a word: the match ignores case, for Cyrillic too, and needs no
    // whole word.
    pattern.Patterns() = {W("БРИЛЛИАНТ")};
    pattern.SetInclude(List::Patterns, true);
    EXPECT_TRUE(pattern.Match(comedy, *kernel_));
    pattern.Patterns() = {W("Брат")};
    EXPECT_FALSE(pattern.Match(comedy, *kernel_));
}

TEST_F(TopicFilterSubjectTest, WhatTheFilterDoesNotAskForIsNotDerived)
{
    CKdFilter filter;
    filter.Channels() = {5};
    filter.SetInclude(List::Channels, true);
    // Categories and genres get values but no SetInclude, so the filter does not ask for them.
    // Genre 10 is one a "Комедия" title can yield, so a needless lookup would have something to
    // find.
    filter.Categories() = {1};
    filter.Genres() = {10};
    CKdTopic topic = Topic("Комедия (СССР, 1968)");
    // The programme is on channel 1 and the filter wants 5, so the channel alone decides and no
    // derived flag may be set.
    EXPECT_FALSE(filter.Match(topic, *kernel_));
    EXPECT_EQ(topic.GetFlags() & CKdTopic::kDerivedFlags, 0);
}

} // namespace
