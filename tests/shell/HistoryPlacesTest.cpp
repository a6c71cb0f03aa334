// The history, bookmark and cover commands over recording views: a place
// restored or only its row selected, recorded or not, the previous and next
// articles within the history, the bookmark and cover messages, and the
// bookmarks dialog's outcome saved and shown.

#include <gtest/gtest.h>

#include "platform/settings/MemorySettingsStore.h"
#include "shell/HistoryPlaces.h"
#include "shell/PlaceViews.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::RecordingMessageBox;
using kd::test::W;

// The movie number is the one part that tells two places apart here, so a history can be checked
// as a short list of numbers. View mode 2 is the default; a test passes another to offer a place
// that cannot be followed.
CKdHistoryItem Place(std::int32_t movie, std::uint8_t viewMode = 2)
{
    return CKdHistoryItem(viewMode, 0, "", {"node"}, {movie}, 0, movie, -1);
}

// Stands in for the views and writes each request down in order, so a test can tell a full rebuild
// ("show") from a mere row selection ("row"), and see that the bars follow either.
class RecordingViews : public PlaceViews {
public:
    // Both conditions are needed: while the switch is off every place counts as different and is
    // rebuilt, even the one shown last.
    bool MatchesPlace(const CKdHistoryItem& place) override { return matches && place.GetMovie() == shownMovie; }
    void ShowPlace(const CKdHistoryItem& place) override
    {
        calls.push_back("show " + std::to_string(place.GetMovie()));
        shownMovie = place.GetMovie();
    }
    // Leaves shownMovie alone, because a row is selected only within what is already shown.
    void SelectPlaceRow(const CKdHistoryItem& place) override
    {
        calls.push_back("row " + std::to_string(place.GetMovie()));
    }
    void ApplyBarSettings() override { calls.push_back("bars"); }

    bool matches = false;
    std::int32_t shownMovie = -1;
    std::vector<std::string> calls;
};

// The order of the members matters: places_ holds on to app_ and views_, and its dialog callback
// reads dialogResult_, so all of them are declared before it.
class HistoryPlacesTest : public ::testing::Test {
protected:
    // Oldest first, so the newest place is the last number.
    std::vector<std::int32_t> HistoryMovies() const
    {
        std::vector<std::int32_t> movies;
        for (std::size_t i = 0; i < app_.GetHistory().Size(); ++i)
            movies.push_back(app_.GetHistory().At(i).GetMovie());
        return movies;
    }

    kd::test::TempFolder home_;
    kd::MemorySettingsStore store_;
    CKdApp app_ {store_, home_.Path()};
    RecordingViews views_;
    HistoryPlaces::BookmarksResult dialogResult_;
    int dialogRuns_ = 0;
    // The callback reads dialogResult_ when the dialog is run, not when the fixture is built, so a
    // test may set the outcome just before each call. It leaves the list it is given untouched; a
    // test that wants the list changed does that itself.
    HistoryPlaces places_ {app_, views_,
                           [this](CKdApp::ItemList&) {
                               ++dialogRuns_;
                               return dialogResult_;
                           },
                           {}};
    RecordingMessageBox boxes_;
};

TEST_F(HistoryPlacesTest, APlaceShownAgainIsRebuiltOrOnlyItsRowSelectedAndRecordedOnce)
{
    for (const std::int32_t movie : {1, 2, 3})
        app_.GetHistory().Record(Place(movie));
    // Differs from the mode of the recorded places, so the 2 expected below can only come from the
    // place gone to.
    app_.SetViewMode(0);

    // Item 0 is movie 1. Recording the visit moves it to the end instead of adding a fourth entry:
    // 1, 2, 3 becomes 2, 3, 1.
    ASSERT_TRUE(places_.GoToHistoryItem(app_.GetHistory().At(0), true));
    EXPECT_EQ(HistoryMovies(), (std::vector<std::int32_t> {2, 3, 1})) << "moved to the newest";
    EXPECT_EQ(app_.GetViewMode(), 2);
    EXPECT_EQ(views_.calls, (std::vector<std::string> {"show 1", "bars"}));
    EXPECT_FALSE(app_.GetHistory().IsRecordSuppressed()) << "an unused suppression would skip the next visit";

    views_.calls.clear();
    // Movie 1 is still the one shown from the step before, so with the switch on the place matches
    // and only its row is selected.
    views_.matches = true;
    ASSERT_TRUE(places_.GoToHistoryItem(Place(1), false));
    EXPECT_EQ(views_.calls, (std::vector<std::string> {"row 1", "bars"}));
    EXPECT_EQ(HistoryMovies(), (std::vector<std::int32_t> {2, 3, 1}));

    // A stored view mode that is none of the program's is not followed.
    views_.calls.clear();
    // Mode 200 is refused before anything is touched: no call reaches the views and the mode stays
    // 2.
    EXPECT_FALSE(places_.GoToHistoryItem(Place(7, 200), true));
    EXPECT_TRUE(views_.calls.empty());
    EXPECT_EQ(app_.GetViewMode(), 2);
}

TEST_F(HistoryPlacesTest, PreviousAndNextStepThroughTheHistoryWithoutRecording)
{
    // Recording three places leaves the position on the newest, index 2, from which the steps
    // below start.
    for (const std::int32_t movie : {1, 2, 3})
        app_.GetHistory().Record(Place(movie));
    app_.SetViewMode(2);

    places_.ShowPreviousArticle(); // from the newest: the one before it
    EXPECT_EQ(app_.GetHistory().GetPosition(), 1);
    places_.ShowPreviousArticle();
    EXPECT_EQ(app_.GetHistory().GetPosition(), 0);
    places_.ShowPreviousArticle(); // nothing before the oldest
    EXPECT_EQ(app_.GetHistory().GetPosition(), 0);
    places_.ShowNextArticle();
    places_.ShowNextArticle();
    places_.ShowNextArticle(); // nothing after the newest
    EXPECT_EQ(app_.GetHistory().GetPosition(), 2);
    // Six steps run through the positions 1, 0, 0, 1, 2, 2. The two that meet an end move nothing
    // and leave no trace in the views, so four pairs of calls remain.
    EXPECT_EQ(views_.calls, (std::vector<std::string> {"show 2", "bars", "show 1", "bars", "show 2", "bars",
                                                        "show 3", "bars"}));
    // A recorded visit would have moved its place to the end, so the unchanged order shows that
    // stepping records nothing.
    EXPECT_EQ(HistoryMovies(), (std::vector<std::int32_t> {1, 2, 3}));

    // With three entries the valid indexes are 0 to 2; these are the first one past each end.
    EXPECT_FALSE(places_.GoToHistoryIndex(3));
    EXPECT_FALSE(places_.GoToHistoryIndex(-1));
}

TEST_F(HistoryPlacesTest, BookmarksAndCoverFilmsTellWhatTheyDid)
{
    // Six calls give five messages: adding with an empty history is silent, while every later call
    // reports either what it did or why it did nothing.
    places_.AddBookmark(); // nothing shown yet: nothing to add
    places_.ShowBookmarks();
    app_.GetHistory().Record(Place(4));
    places_.AddBookmark();
    places_.AddBookmark();
    places_.AddToCoverList();
    places_.AddToCoverList();
    const std::vector<RecordingMessageBox::Shown> expected {
        {W("Нет ни одной закладки!"), kMbIconInformation},
        {W("Закладка добавлена с список!"), kMbIconInformation},
        {W("Такая закладка уже была добавлена!"), kMbIconInformation},
        {W("Описание фильма добавлено к обложке диска!"), kMbIconInformation},
        {W("Описание фильма уже было добавлено к обложке диска!"), kMbIconInformation},
    };
    EXPECT_EQ(boxes_.Boxes(), expected);
    // An empty bookmark list is answered with a message alone, without opening the dialog.
    EXPECT_EQ(dialogRuns_, 0);
    // Adding saves the list at once, and the repeated bookmark is not counted a second time.
    EXPECT_EQ(store_.GetNumber("Bookmarks", "NumBookmarks", 0), 1);
    EXPECT_EQ(app_.GetCoverList().size(), 1u);
}

TEST_F(HistoryPlacesTest, TheBookmarkChosenInTheDialogIsSavedAndShownAsTheNewestPlace)
{
    app_.GetHistory().Record(Place(4));
    places_.AddBookmark();
    // Put into the list directly, as the dialog might do, so the store still counts one bookmark
    // until a confirmed dialog saves the list.
    app_.GetBookmarks().push_back(std::make_unique<CKdHistoryItem>(Place(8)));
    dialogResult_ = {false, std::nullopt};
    places_.ShowBookmarks(); // given up: not saved
    EXPECT_EQ(store_.GetNumber("Bookmarks", "NumBookmarks", 0), 1);

    // Confirmed with a place chosen: the list of two is saved first-hand, and place 8 is then
    // shown and recorded behind place 4.
    dialogResult_ = {true, Place(8)};
    places_.ShowBookmarks();
    EXPECT_EQ(dialogRuns_, 2);
    EXPECT_EQ(store_.GetNumber("Bookmarks", "NumBookmarks", 0), 2);
    EXPECT_EQ(HistoryMovies(), (std::vector<std::int32_t> {4, 8}));
    EXPECT_EQ(views_.calls, (std::vector<std::string> {"show 8", "bars"}));
}

} // namespace
