// The navigation history: recording, its limit, restoring and the choice
// of the previous and next entries.

#include <gtest/gtest.h>

#include "shell/NavigationHistory.h"

namespace {

CKdHistoryItem Place(std::int32_t movie, std::uint8_t viewMode = 2)
{
    return CKdHistoryItem(viewMode, 0, "", {}, {}, 0, movie, -1);
}

TEST(NavigationHistoryTest, KeepsAtMost999PlacesDroppingTheOldest)
{
    NavigationHistory history;
    for (int i = 0; i < 1000; ++i)
        history.Record(Place(i));
    EXPECT_EQ(history.Size(), 999u);
    EXPECT_EQ(history.At(0).GetMovie(), 1);
    EXPECT_EQ(history.Newest()->GetMovie(), 999);

    history.MoveToNewest(Place(5000)); // from another list, beyond the limit
    EXPECT_EQ(history.Size(), 999u);
    EXPECT_EQ(history.At(0).GetMovie(), 2);
}

TEST(NavigationHistoryTest, SamePlaceTwiceIsRecordedOnceAndADifferentPathIsNew)
{
    NavigationHistory history;
    EXPECT_TRUE(history.Record(Place(1)));
    history.SetPosition(0);
    EXPECT_FALSE(history.Record(Place(1)));
    EXPECT_EQ(history.GetPosition(), 0); // a skipped record leaves the position
    EXPECT_TRUE(history.Record(CKdHistoryItem(2, 0, "", {"other"}, {}, 0, 1, -1)));
    EXPECT_EQ(history.Size(), 2u);
    EXPECT_EQ(history.GetPosition(), -1);
}

TEST(NavigationHistoryTest, ARestoredPlaceIsNotRecordedAgain)
{
    NavigationHistory history;
    history.Record(Place(1));
    history.Record(Place(2));
    history.SuppressNextRecord();
    EXPECT_FALSE(history.Record(Place(3)));
    EXPECT_FALSE(history.IsRecordSuppressed());
    EXPECT_TRUE(history.Record(Place(3)));
    EXPECT_EQ(history.Size(), 3u);
}

TEST(NavigationHistoryTest, MoveToNewestMovesTheVeryEntry)
{
    NavigationHistory history;
    history.Record(Place(1));
    history.Record(Place(2));
    history.Record(Place(3));
    history.SetPosition(1);
    history.MoveToNewest(history.At(0));
    ASSERT_EQ(history.Size(), 3u);
    EXPECT_EQ(history.At(0).GetMovie(), 2);
    EXPECT_EQ(history.Newest()->GetMovie(), 1);
    EXPECT_EQ(history.GetPosition(), -1);

    const CKdHistoryItem bookmark = Place(2); // equal to an entry but not in the history
    history.MoveToNewest(bookmark);
    EXPECT_EQ(history.Size(), 4u);
}

TEST(NavigationHistoryTest, PreviousAndNextChoices)
{
    struct Case {
        int entries;
        std::int32_t position;
        bool noArticle;
        std::uint8_t viewMode;
        std::int32_t previous;
        bool canPrevious;
        bool canNext;
    };
    // Entries are films (view mode 2).
    const Case cases[] = {
        {0, -1, false, 2, -1, false, false},
        {3, 1, false, 0, 2, true, false},   // programmes view: the newest
        {3, -1, true, 2, 2, true, false},   // no article shown: the newest
        {1, -1, false, 2, 0, false, false}, // one entry of this very view
        {1, -1, false, 1, 0, true, false},  // one entry of another view
        {3, -1, false, 2, 1, true, false},  // the one before the newest
        {3, 2, false, 2, 1, true, false},
        {3, 1, false, 2, 0, true, true},
        {3, 0, false, 2, -1, false, true},
    };
    for (const Case& c : cases) {
        NavigationHistory history;
        for (int i = 0; i < c.entries; ++i)
            history.Record(Place(i));
        history.SetPosition(c.position);
        history.SetNoArticleShown(c.noArticle);
        SCOPED_TRACE(testing::Message() << c.entries << " entries, position " << c.position << ", mode "
                                        << int(c.viewMode));
        if (c.canPrevious) {
            EXPECT_EQ(history.PreviousIndex(c.viewMode), c.previous);
        }
        EXPECT_EQ(history.CanGoPrevious(c.viewMode), c.canPrevious);
        EXPECT_EQ(history.CanGoNext(c.viewMode), c.canNext);
    }
}

} // namespace
