// The grid's commands on the rows they act on: marks with their redrawn
// cells, the review commands, the checks before the time shift and the
// removal of doubtful programmes, stepping past the list's ends, the repeat
// search's outcome, the choice lists of the automatic selection and the
// rules that enable the menu items.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/ProgressSink.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/views/GridFixture.h"
#include "views/logic/GridCommandHost.h"
#include "views/logic/GridCommands.h"
#include "views/logic/ProgrammeColumns.h"

namespace {

using namespace views_test;
using Box = kd::test::RecordingMessageBox::Shown;
using testing::ElementsAre;

// A progress window that shows nothing.
class SilentProgress : public ProgressSink {
public:
    void SetProgress(int) override {}
};

// Stands in for everything the commands reach outside the grid. One part records calls in counters
// and lists; the other gives answers the test sets beforehand, such as shift, scope, repeat and
// neighbour. The destructive calls also check that the jobs are paused while they run.
class RecordingCommandHost : public GridCommandHost {
public:
    // Counts depth, so a pause without its resume leaves a number other than 0.
    void PauseJobs(bool pause) override { paused += pause ? 1 : -1; }
    void SetModified() override { ++modified; }
    void CancelReviewSearch(CKdMovie& film) override { cancelled.push_back(&film); }
    void DeleteAnnouncementsAndReviews(CKdMovie& film) override
    {
        // Reviews may be removed only while the background jobs stand still.
        EXPECT_GT(paused, 0);
        film.Reviews().clear();
        cleared.push_back(&film);
    }
    void ShiftChannelTimes(CKdTopic& topic, int minutes) override
    {
        EXPECT_GT(paused, 0);
        shifted.emplace_back(&topic, minutes);
    }
    void DeleteDubiousPrograms(const CKdTopic&, const DubiousScope& scope) override { removed.push_back(scope.days); }
    CatalogueLookup* GetCatalogueLookup() override { return nullptr; }
    std::vector<std::string> GetCatalogueDirectors(std::uint32_t) override { return {}; }
    std::vector<std::string> GetCatalogueRussianTitles(std::uint32_t) override { return {}; }
    std::unique_ptr<ProgressSink> OpenMarkProgress() override
    {
        ++progressWindows;
        return std::make_unique<SilentProgress>();
    }
    // Both kinds of progress window count in progressWindows.
    std::unique_ptr<ProgressSink> OpenAutoRatingProgress() override { return OpenMarkProgress(); }
    std::optional<int> RunTimeShift(CKdTopic&) override
    {
        // Counted before the answer is given, so a dialog the user cancels still counts as opened.
        ++dialogs;
        return shift;
    }
    std::optional<DubiousScope> RunDubiousRemoval(CKdTopic&) override
    {
        ++dialogs;
        return scope;
    }
    // The three choice dialogs write to the same list, so a test has to look at it before it runs
    // the next command.
    void RunDirectorsChoice(const std::vector<std::string>& list) override { choice = list; }
    void RunFilmsChoice(const std::vector<std::string>& list) override { choice = list; }
    void RunTitlesChoice(const std::vector<std::string>& list) override { choice = list; }
    RepeatSearch RunRepeatSearch(CKdTopic&) override { return repeat; }
    bool RunFiltersDialog() override { return false; }
    bool SelectNeighbourNode(bool) override
    {
        ++neighbourAsked;
        return neighbour;
    }
    void ShowProgrammeDay(CKdTopic& topic) override { dayShown = &topic; }
    void RefreshDossierPanes() override { ++panesRefreshed; }

    int paused = 0;
    int modified = 0;
    std::vector<CKdMovie*> cancelled;
    std::vector<CKdMovie*> cleared;
    std::vector<std::pair<CKdTopic*, int>> shifted;
    std::vector<int> removed;
    int progressWindows = 0;
    int dialogs = 0;
    // Empty means the user cancelled the dialog, which is also what a test gets if it sets
    // nothing.
    std::optional<int> shift;
    std::optional<DubiousScope> scope;
    std::vector<std::string> choice;
    RepeatSearch repeat;
    bool neighbour = false;
    int neighbourAsked = 0;
    CKdTopic* dayShown = nullptr;
    int panesRefreshed = 0;
};

// Gives each test a day of five programmes with rising start times, so topics_[i] is grid row i.
// Rows 1 and 4 share a title, and no row has a film until FilmOf binds one.
class GridCommandsTest : public GridFixture {
protected:
    GridCommandsTest()
    {
        UseFilters({Filter(CKdFilter::DefaultColumns())});
        const char* titles[] = {"Новости", "Фильм", "Погода", "Спорт", "Фильм"};
        for (int i = 0; i < 5; ++i)
            topics_.push_back(Add(Wednesday(), 8 + i, 0, 8 + i, 50, titles[i]));
        // The grid is filled after the filters are set, because they decide which columns exist.
        grid_.ShowProgrammes(0, Wednesday(), ProgrammeGrid::kDay, nullptr, true, false);
        commands_.Attach(&host_, &dossier_, &commandHost_);
    }

    // The focus row and the selected block.
    void Select(int focus, std::vector<int> selected)
    {
        // Writes the widget's state directly, so focus and block may disagree; some tests need
        // exactly that.
        widget_.focusRow = focus;
        widget_.focusColumn = 5;
        widget_.selected = std::move(selected);
    }
    std::vector<int> Marks() const
    {
        // Reads the marks from the cells and not from the programmes, so a mark that was set
        // without redrawing its cell shows up as the old one.
        std::vector<int> marks;
        const int column = grid_.GetModel().FindColumn(ProgrammeColumns::kMark);
        for (std::size_t row = 0; row < grid_.GetModel().GetRowCount(); ++row)
            marks.push_back(static_cast<int>(grid_.GetModel().GetCell(row, column)->itemData));
        return marks;
    }
    // Creates one film and binds it to all the given rows, which makes those programmes showings
    // of the same film.
    CKdMovie* FilmOf(std::vector<int> rows, std::uint16_t state)
    {
        CKdMovie* film = kd::test::AddMovie(base_, W("Фильм"));
        film->SetSearchState(state, false);
        for (const int row : rows)
            topics_[static_cast<std::size_t>(row)]->BindFilm(film);
        return film;
    }

    std::vector<CKdTopic*> topics_;
    kd::test::RecordingMessageBox messages_;
    RecordingCommandHost commandHost_;
    // Declared last so that it is destroyed first, before the command host it points to.
    GridCommands commands_ {grid_, widget_};
};

TEST_F(GridCommandsTest, MarksGoToTheSelectedRowsWhenTheFocusIsAmongThem)
{
    // The focus row 2 lies inside the block, so all three rows take the mark.
    Select(2, {1, 2, 3});
    commands_.SetMarkOnSelection(2);
    EXPECT_THAT(Marks(), ElementsAre(0, 2, 2, 2, 0));
    // The focus outside the block: the focus row alone.
    Select(4, {1, 2, 3});
    commands_.SetMarkOnSelection(3);
    EXPECT_THAT(Marks(), ElementsAre(0, 2, 2, 2, 3));
    // A block of one row is the focus row.
    Select(0, {1});
    commands_.SetMarkOnSelection(4);
    EXPECT_THAT(Marks(), ElementsAre(4, 2, 2, 2, 3));
    // The cells and the programmes behind them must agree.
    for (std::size_t row = 0; row < topics_.size(); ++row)
        EXPECT_EQ(grid_.GetRowProgramme(static_cast<int>(row))->GetMark(), Marks()[row]);
    // Three commands changed five marks, yet the count is 3: the data is reported as modified once
    // per command and not per row.
    EXPECT_EQ(commandHost_.modified, 3);
    EXPECT_EQ(commandHost_.paused, 0);
    EXPECT_EQ(host_.busyDepth, 0);
    EXPECT_EQ(commandHost_.progressWindows, 0);

    Select(0, {0});
    commands_.SetMarkOnSelection(0);
    EXPECT_EQ(Marks()[0], 0);
}

TEST_F(GridCommandsTest, AReminderMarksTheRepeatsAndTheirCellsFollow)
{
    // Rows 1 and 4 show one film on one channel.
    FilmOf({1, 4}, CKdMovie::kSearchNone);
    Select(1, {1});
    commands_.MarkMustSee();
    // Row 1 gets the reminder, 1. Row 4 was not selected but shows the same film, so it gets 5,
    // and its cell has to be redrawn as well.
    EXPECT_THAT(Marks(), ElementsAre(0, 1, 0, 0, 5));
    EXPECT_EQ(commandHost_.progressWindows, 0);
    // A single row opened no window; several rows open one for the whole command.
    Select(1, {0, 1, 2});
    commands_.MarkMustSee();
    EXPECT_EQ(commandHost_.progressWindows, 1);
    Select(1, {1});
    commands_.SetMarkOnSelection(0);
    // Before this the marks were 1, 1, 1, 0, 5. Clearing row 1 also clears the 5 on its repeat,
    // while rows 0 and 2 keep their own reminders.
    EXPECT_THAT(Marks(), ElementsAre(1, 0, 1, 0, 0));
}

TEST_F(GridCommandsTest, TheReviewCommandsAskActOncePerFilmAndFollowTheFilmsState)
{
    CKdMovie* film = FilmOf({1, 4}, CKdMovie::kSearchStarted);
    // The film needs a review, or the deletion command would have nothing to delete and stay
    // disabled.
    kd::test::AddReview(base_, *film, kd::test::kFixtureExpert, "r.txt", "Text");
    struct Case {
        std::uint16_t state;
        bool load, stop;
    };
    // Loading and stopping exclude each other: a search that is queued or running can only be
    // stopped, and in the other states one can only be started.
    const Case cases[] = {
        {CKdMovie::kSearchNone, true, false},   {CKdMovie::kSearchQueued, false, true},
        {CKdMovie::kSearchStarted, false, true}, {CKdMovie::kSearchNothingFound, true, false},
        {CKdMovie::kSearchFound, true, false},
    };
    Select(1, {1});
    for (const Case& c : cases) {
        film->SetSearchState(c.state, false);
        EXPECT_EQ(commands_.OnUpdateLoadReviews().enabled, c.load) << c.state;
        EXPECT_EQ(commands_.OnUpdateStopReviewSearch().enabled, c.stop) << c.state;
    }
    EXPECT_TRUE(commands_.OnUpdateDeleteAnnouncements().enabled);
    Select(0, {0});
    EXPECT_TRUE(commands_.OnUpdateLoadReviews().enabled); // no film
    EXPECT_FALSE(commands_.OnUpdateDeleteAnnouncements().enabled);

    Select(1, {0, 1, 2, 3, 4});
    // The answer has to be queued before the command, which asks and acts within one call.
    messages_.QueueAnswer(kIdNo);
    commands_.StopReviewSearch();
    EXPECT_TRUE(commandHost_.cancelled.empty());
    messages_.QueueAnswer(kIdYes);
    commands_.StopReviewSearch();
    // Five rows are selected and two show this film, yet it is cancelled once. The earlier answer
    // No left the list empty.
    EXPECT_THAT(commandHost_.cancelled, ElementsAre(film));
    // Only the confirmed stop refreshes the panes.
    EXPECT_EQ(commandHost_.panesRefreshed, 1);
    EXPECT_EQ(messages_.Boxes(), std::vector<Box>(2, Box {W("Поиск рецензий будет прерван. Продолжать?"),
                                                          kMbYesNo | kMbIconQuestion}));

    // The deletion asks nothing; the dossier shows the focus programme again.
    commands_.DeleteAnnouncementsAndReviews();
    EXPECT_THAT(commandHost_.cleared, ElementsAre(film));
    // The focus is on row 1, so its programme is shown again, now without the reviews.
    EXPECT_EQ(dossier_.shown, topics_[1]);
    EXPECT_EQ(host_.busyDepth, 0);
}

TEST_F(GridCommandsTest, TimesShiftAndDoubtfulProgrammesGoOnlyAfterTheStartTimeCheck)
{
    Select(1, {1});
    // Both dialogs would give a usable answer, so only the check in front of them can hold the
    // commands back.
    commandHost_.shift = 30;
    commandHost_.scope = GridCommandHost::DubiousScope {1, true};
    // Programmes of a listing the check has not seen yet.
    topics_[3]->SetGroupKey(static_cast<std::uint32_t>(base_.GetLastCheckedGroupKey()) + 1);
    commands_.ShiftBroadcastTimes();
    commands_.DeleteDubious();
    // The check comes before the dialog, so the user is not asked for values that could not be
    // used.
    EXPECT_EQ(commandHost_.dialogs, 0);
    EXPECT_THAT(messages_.Boxes(),
                ElementsAre(Box {W("Время трансляции можно сдвигать только после того, как будут полностью загружены "
                                   "и проанализированы все програмы!"),
                                 kMbIconInformation},
                            Box {W("Сомнительные передачи можно удалять только после того, как будут полностью "
                                   "загружены и проанализированы все програмы!"),
                                 kMbIconInformation}));

    // A key of 0 is not beyond the last one checked, so the same two commands now go through.
    topics_[3]->SetGroupKey(0);
    commands_.ShiftBroadcastTimes();
    commands_.DeleteDubious();
    EXPECT_THAT(commandHost_.shifted, ElementsAre(std::make_pair(topics_[1], 30)));
    EXPECT_THAT(commandHost_.removed, ElementsAre(1));
    // Cancelled dialogs change nothing.
    commandHost_.shift.reset();
    commands_.ShiftBroadcastTimes();
    // The one entry is from the shift before; the cancelled dialog added none.
    EXPECT_EQ(commandHost_.shifted.size(), 1u);

    // Only a programme of an expert the kernel still has.
    EXPECT_TRUE(commands_.CanShiftBroadcast());
    topics_[1]->SetSource(kd::test::PackExpert("GONE"));
    EXPECT_FALSE(commands_.CanShiftBroadcast());
    // The source is made valid again on the next line, so the refusal comes from the view mode
    // alone.
    host_.viewMode = 2;
    topics_[1]->SetSource(kd::test::kFixtureExpert);
    EXPECT_FALSE(commands_.CanShiftBroadcast());
}

TEST_F(GridCommandsTest, SteppingPastTheEndsMovesTheTreeOrTellsTheUser)
{
    Select(3, {3});
    commands_.SelectNextRow();
    EXPECT_EQ(widget_.focusRow, 4);
    EXPECT_EQ(widget_.focusColumn, 5);
    EXPECT_EQ(dossier_.shown, topics_[4]);
    // Row 4 is the last and the tree has no neighbour to offer, so the focus stays and a message
    // tells the user.
    commands_.SelectNextRow();
    EXPECT_EQ(widget_.focusRow, 4);
    EXPECT_THAT(messages_.Boxes(), ElementsAre(Box {W("Достигнут конец списка!"), kMbIconInformation}));
    commandHost_.neighbour = true;
    commands_.SelectNextRow();
    // Moving forward to a neighbour enters its list at the top, and the dossier follows the new
    // focus.
    EXPECT_EQ(widget_.focusRow, 0);
    EXPECT_EQ(dossier_.shown, topics_[0]);

    commandHost_.neighbour = false;
    commands_.SelectPreviousRow();
    EXPECT_EQ(widget_.focusRow, 0);
    EXPECT_EQ(messages_.Boxes().back(), (Box {W("Достигнуто начало списка!"), kMbIconInformation}));
    commandHost_.neighbour = true;
    commands_.SelectPreviousRow();
    // Moving backward enters the list at its end, so that stepping continues with the programme
    // just before.
    EXPECT_EQ(widget_.focusRow, 4);
    // Two steps past the end and two past the beginning. The first step, from row 3 to 4, stayed
    // inside the list and asked for no neighbour.
    EXPECT_EQ(commandHost_.neighbourAsked, 4);
}

TEST_F(GridCommandsTest, TheRepeatSearchShowsTheChosenProgrammeInItsFilter)
{
    Select(1, {1});
    // An empty result gives only the message: no day is opened and the focus does not move.
    commandHost_.repeat.nothingFound = true;
    commands_.ShowRepeatSearchResult();
    EXPECT_THAT(messages_.Boxes(), ElementsAre(Box {W("Ни одна передача не найдена!"), kMbIconInformation}));
    EXPECT_EQ(commandHost_.dayShown, nullptr);

    commandHost_.repeat = {false, true, topics_[4]};
    commands_.ShowRepeatSearchResult();
    EXPECT_EQ(commandHost_.dayShown, topics_[4]);
    // Opening the programme's day is not enough; its row also has to receive the focus.
    EXPECT_EQ(widget_.focusRow, 4);
    EXPECT_EQ(messages_.Boxes().size(), 1u);
}

TEST_F(GridCommandsTest, TheChoiceListsOfTheAutomaticSelection)
{
    // Rows 1 and 4 share this film and rows 2 and 3 have none, so the selection below holds both a
    // duplicate and rows without a film.
    CKdMovie* film = FilmOf({1, 4}, CKdMovie::kSearchNone);
    film->RussianTitles().push_back(W("Другое"));
    film->RussianDirectors() = {W("Петров, Иван")};
    Select(1, {1, 2, 3, 4});
    // A film gives one entry for each of its Russian titles, in capitals and followed by its
    // directors in brackets. Row 4 would give the same two texts as row 1 and adds nothing.
    commands_.AutoSelectFilms();
    // Each text once; the film-less row gives its analysed title.
    EXPECT_THAT(commandHost_.choice,
                ElementsAre(W("ФИЛЬМ [Петров, Иван]"), W("ДРУГОЕ [Петров, Иван]"), W("ПОГОДА"), W("СПОРТ")));
    commands_.AutoSelectDirectors();
    // Rows without a film have no director to offer and are skipped.
    EXPECT_THAT(commandHost_.choice, ElementsAre(W("Петров, Иван")));
    commands_.AutoSelectTitles();
    // Here the programme's own title counts, in its original case, so the film's second title does
    // not appear.
    EXPECT_THAT(commandHost_.choice, ElementsAre(W("Фильм"), W("Погода"), W("Спорт")));

    EXPECT_TRUE(commands_.CanAutoSelectDirector());
    EXPECT_TRUE(commands_.CanAutoSelectTitle());
    Select(2, {2});
    // Row 2 has no film and therefore no director.
    EXPECT_FALSE(commands_.CanAutoSelectDirector());
    // Films are chosen by the programme's category.
    EXPECT_FALSE(commands_.CanAutoSelectFilm());
    topics_[2]->SetTitle(W("Х/ф \"Погода\""));
    // The category is derived from the title and then remembered in flags. They have to be cleared
    // for the new title, with its film prefix, to be analysed.
    topics_[2]->ClearFlags(CKdTopic::kDerivedFlags);
    EXPECT_TRUE(commands_.CanAutoSelectFilm());
}

} // namespace
