// The fill of the programme grid and its refreshes on a small database with
// a fixed clock and a pinned zone: the "now" list, day and week lists with
// their time texts, the archive, the sort of every column, the count and
// the caption, the refresh after a merge, the refill rules and the rows of
// programmes that have gone.

#include <algorithm>
#include <string>
#include <vector>

#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CountryTable.h"
#include "core/GenreTable.h"
#include "core/TvDate.h"
#include "tests/views/GridFixture.h"
#include "views/logic/GridImageLayout.h"
#include "views/logic/ProgrammeColumns.h"

namespace {

using namespace views_test;
using kd::test::U;
using Strings = std::vector<std::string>;

// Counts rows as the window's table is told of them.
class CountingListener : public GridModel::Listener {
public:
    explicit CountingListener(const GridModel& model) : model_(model) {}
    void OnColumnsReset() override { rows = 0; Check(); }
    void OnRowsAppended(std::size_t count) override { rows += count; Check(); }
    void OnRowsDeleted(std::size_t position, std::size_t count) override
    {
        EXPECT_LE(position + count, rows);
        rows -= count;
        Check();
    }
    void OnRowsChanged() override { Check(); }
    void OnRowChanged(std::size_t row) override { EXPECT_LT(row, rows); }
    void Check() const { EXPECT_EQ(rows, model_.GetRowCount()); }

    std::size_t rows = 0;

private:
    const GridModel& model_;
};

class ProgrammeGridFillTest : public GridFixture {
protected:
    ProgrammeGridFillTest() { grid_.GetModel().SetListener(&counter_); }
    ~ProgrammeGridFillTest() override { grid_.GetModel().SetListener(nullptr); }

    void ShowDay(std::time_t day, std::uint16_t channel = 0)
    {
        grid_.ShowProgrammes(channel, day, ProgrammeGrid::kDay, nullptr, true, false);
    }
    // The titles down the grid, as the title column shows them.
    Strings Titles() const { return Column(ProgrammeColumns::kTitle); }

    CountingListener counter_ {grid_.GetModel()};
};

TEST_F(ProgrammeGridFillTest, TheNowListTakesWhatIsOnAndColoursIt)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    host_.ranges = {10, 60, 5};
    const std::time_t day = Wednesday();
    const std::time_t now = At(day, 12, 0);
    struct Case {
        const char* title;
        std::time_t start;
        std::time_t finish;
    };
    const Case cases[] = {
        {"ОКОНЧЕНА 10:59 НАЗАД", now - 3600, now - 659},
        {"ОКОНЧЕНА 11:00 НАЗАД", now - 3600, now - 660},
        {"НАЧАЛАСЬ 120:59 НАЗАД", now - 7259, 0},
        {"НАЧАЛАСЬ 121:00 НАЗАД", now - 7260, 0},
        {"НАЧНЁТСЯ ЧЕРЕЗ 60:59", now + 3659, now + 7200},
        {"НАЧНЁТСЯ ЧЕРЕЗ 61:00", now + 3660, now + 7200},
        {"ИДЁТ", now - 600, now + 600},
    };
    for (const Case& c : cases) {
        CKdTopic* topic = kd::test::AddTopic(base_, day, c.start, 7, W(c.title));
        topic->SetFinish(c.finish);
    }
    grid_.ShowProgrammes(0, 0, ProgrammeGrid::kNow, nullptr, true, false);

    // By start.
    Strings listed;
    for (const char* title : {"НАЧАЛАСЬ 120:59 НАЗАД", "ОКОНЧЕНА 10:59 НАЗАД", "ИДЁТ", "НАЧНЁТСЯ ЧЕРЕЗ 60:59"})
        listed.push_back(title);
    EXPECT_EQ(Titles(), listed);
    EXPECT_EQ(U(widget_.caption), " Телепрограмма на сейчас");
    // Current rows have the current colours.
    const GridModel& model = grid_.GetModel();
    for (std::size_t row = 0; row < model.GetRowCount(); ++row) {
        EXPECT_EQ(model.GetRow(row).textColour, 0x400080u);
        EXPECT_EQ(model.GetRow(row).backColour, 0xFFFF80u);
    }
    EXPECT_EQ(grid_.GetShownKind(), ProgrammeGrid::kNow);
    EXPECT_EQ(grid_.GetLastFill(), now);
    EXPECT_EQ(host_.busyDepth, 0);
    EXPECT_EQ(widget_.redrawOffDepth, 0);
}

// The day the "now" list is centred on is the local date, in a zone east
// and one west of Greenwich, just before and after local midnight: with
// ranges of three days a programme two days ahead or one day back is still
// "now" and its channel-day must be walked.
TEST_F(ProgrammeGridFillTest, TheNowListIsCentredOnTheLocalDate)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    host_.ranges = {3 * 1440, 3 * 1440, 0};
    struct Case {
        const char* zone;
        int day;    // of March 2024
        int hour, minute;
    };
    const Case cases[] = {
        {"Europe/Moscow", 13, 0, 30},    // UTC is still the 12th
        {"Europe/Moscow", 13, 23, 30},
        {"America/New_York", 13, 23, 30}, // UTC is already the 14th
        {"America/New_York", 13, 0, 30},
    };
    for (const Case& c : cases) {
        const kd::test::ScopedZone zone(c.zone);
        const std::time_t today = DayOf(2024, 3, c.day);
        SetClock([now = At(today, c.hour, c.minute)] { return now; });
        const std::time_t early = AddDays(today, -1);
        const std::time_t late = AddDays(today, 2);
        CKdTopic* before = Add(early, 6, 0, 7, 0, "ВЧЕРА");
        CKdTopic* after = Add(late, 6, 0, 7, 0, "ПОСЛЕЗАВТРА");
        grid_.ShowProgrammes(0, 0, ProgrammeGrid::kNow, nullptr, true, false);
        EXPECT_EQ(ProgrammeGrid::NowDate(At(today, c.hour, c.minute)), today) << c.zone << " " << c.hour;
        Strings titles = Titles();
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, (Strings {"ВЧЕРА", "ПОСЛЕЗАВТРА"})) << c.zone << " " << c.hour;
        base_.DeleteTopic(before);
        base_.DeleteTopic(after);
    }
}

TEST_F(ProgrammeGridFillTest, ADayListShowsSubscribedProgrammesWithDayMarks)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    const std::time_t day = Wednesday();
    Add(day, 5, 30, 6, 0, "Новости");
    Add(day, 23, 30, 24, 30, "Ночной фильм");
    Add(day, 24, 30, 26, 0, "После полуночи", 7);
    Add(day, -1, 50, 0, 20, "Сдвинутая", 7);
    Add(day, 12, 0, 13, 0, "На неподписанном канале", 5);
    Add(AddDays(day, 1), 9, 0, 10, 0, "Завтра");
    Add(day, 14, 0, 15, 0, "Исключённая")->SetFlags(CKdTopic::kExcluded);

    ShowDay(day);

    EXPECT_EQ(Titles(), (Strings {"СДВИНУТАЯ", "НОВОСТИ", "НОЧНОЙ ФИЛЬМ", "ПОСЛЕ ПОЛУНОЧИ"}));
    EXPECT_EQ(Column(ProgrammeColumns::kStart), (Strings {"23:50 RD", "05:30", "23:30", "00:30 ND"}));
    EXPECT_EQ(Column(ProgrammeColumns::kFinish), (Strings {"00:20", "06:00", "00:30 ND", "02:00 ND"}));
    EXPECT_EQ(Column(ProgrammeColumns::kLength), (Strings {"00:30", "00:30", "01:00", "01:30"}));
    EXPECT_EQ(Column(ProgrammeColumns::kChannel), (Strings {"Спорт", "Первый", "Первый", "Спорт"}));
    EXPECT_EQ(U(widget_.caption), " Телепрограмма на сегодня, 13 марта 2024 г, среда");
    EXPECT_EQ(U(host_.status), "Показано 4 передачи");
    // Past rows grey, future rows black; the first row is selected and in
    // the dossier.
    EXPECT_EQ(grid_.GetModel().GetRow(1).textColour, 0x7F7F7Fu);
    EXPECT_EQ(grid_.GetModel().GetRow(2).textColour, 0x000000u);
    EXPECT_EQ(widget_.focusRow, 0);
    EXPECT_EQ(U(dossier_.shown->GetTitle()), "Сдвинутая");

    // One channel, the last row selected.
    grid_.ShowProgrammes(1, day, ProgrammeGrid::kDay, nullptr, true, true);
    EXPECT_EQ(Titles(), (Strings {"НОВОСТИ", "НОЧНОЙ ФИЛЬМ"}));
    EXPECT_EQ(U(widget_.caption), " Телепрограмма на сегодня, 13 марта 2024 г, среда >> Первый");
    EXPECT_EQ(widget_.focusRow, 1);
    EXPECT_EQ(U(dossier_.shown->GetTitle()), "Ночной фильм");

    // Hidden archive: today's ended programmes go.
    settings_.SetNumber("Views\\DataGrid", "HideArchive", 1);
    grid_.LoadGridSettings(false);
    EXPECT_EQ(Titles(), (Strings {"НОЧНОЙ ФИЛЬМ"}));
    EXPECT_EQ(U(host_.status), "Показана 1 передача");
}

TEST_F(ProgrammeGridFillTest, AWeekListShowsDatesAndAnEmptyFillShowsNothing)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    Add(DayOf(2024, 3, 11), 8, 0, 9, 0, "Понедельник");
    Add(DayOf(2024, 3, 17), 8, 0, 9, 0, "Воскресенье");
    Add(DayOf(2024, 3, 18), 8, 0, 9, 0, "Следующая неделя");
    grid_.ShowProgrammes(0, Wednesday(), ProgrammeGrid::kWeek, nullptr, true, false);
    EXPECT_EQ(Titles(), (Strings {"ПОНЕДЕЛЬНИК", "ВОСКРЕСЕНЬЕ"}));
    EXPECT_EQ(Column(ProgrammeColumns::kStart), (Strings {"08:00, 11.03.2024", "08:00, 17.03.2024"}));
    EXPECT_EQ(U(widget_.caption), " Телепрограмма на неделю, 11 - 17 марта 2024 г.");
    EXPECT_TRUE(grid_.GetShape().weekColumns);

    ASSERT_NE(dossier_.shown, nullptr);
    grid_.ShowProgrammes(0, 0, ProgrammeGrid::kDay, nullptr, true, false);
    EXPECT_EQ(grid_.GetModel().GetRowCount(), 0u);
    EXPECT_EQ(U(widget_.caption), " Телепрограмма");
    EXPECT_EQ(host_.status, "");
    // The programme of the week's list is not left in the dossier: the
    // overview of the empty list is there instead.
    EXPECT_EQ(dossier_.shown, nullptr);
    EXPECT_EQ(U(dossier_.overview.title), "Телепрограмма");
    EXPECT_FALSE(dossier_.overview.lines.empty());
}

TEST_F(ProgrammeGridFillTest, EveryColumnSortsItsWay)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    const std::time_t day = Wednesday();
    CKdTopic* b = Add(day, 9, 0, 11, 0, "Б-передача");
    CKdTopic* a = Add(day, 10, 0, -1, 0, "А-передача", 7);
    CKdTopic* c = Add(day, 8, 0, 8, 30, "В-передача");
    b->SetMark(2);
    c->SetMark(1);
    struct Case {
        std::int32_t id;
        int ascending;
        int channelsByTitle;
        Strings titles;
    };
    const Case cases[] = {
        {ProgrammeColumns::kStart, 1, 0, {"В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "А-ПЕРЕДАЧА"}},
        {ProgrammeColumns::kStart, 0, 0, {"А-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "В-ПЕРЕДАЧА"}},
        {ProgrammeColumns::kTitle, 1, 0, {"А-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "В-ПЕРЕДАЧА"}},
        // Unmarked first, then by mark.
        {ProgrammeColumns::kMark, 1, 0, {"А-ПЕРЕДАЧА", "В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА"}},
        // The user's channel order (Первый 1, Спорт 2), ties in fill order.
        {ProgrammeColumns::kChannel, 0, 0, {"А-ПЕРЕДАЧА", "В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА"}},
        // By title "Первый" < "Спорт" byte by byte.
        {ProgrammeColumns::kChannel, 1, 1, {"В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "А-ПЕРЕДАЧА"}},
        // Unknown finish and length first.
        {ProgrammeColumns::kFinish, 1, 0, {"А-ПЕРЕДАЧА", "В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА"}},
        {ProgrammeColumns::kLength, 1, 0, {"А-ПЕРЕДАЧА", "В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА"}},
        // A column the filter does not show: by start; unsorted: fill order
        // (channel-days by channel, then start).
        {ProgrammeColumns::kYear, 1, 0, {"В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "А-ПЕРЕДАЧА"}},
        {-1, 1, 0, {"В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "А-ПЕРЕДАЧА"}},
    };
    for (const Case& c : cases) {
        settings_.SetNumber("Views\\DataGrid", "PSortColumnID_All", c.id);
        settings_.SetNumber("Views\\DataGrid", "PSortAscending", c.ascending);
        settings_.SetNumber("Views\\DataGrid", "ChannelsByTitle", c.channelsByTitle);
        grid_.OnInitialUpdate();
        ShowDay(day);
        EXPECT_EQ(Titles(), c.titles) << "id " << c.id << " ascending " << c.ascending;
    }
    // A click on the title header sorts by title, a second one the other way;
    // the focus stays with its programme.
    grid_.OnGridFocusChanged(0);
    CKdTopic* focus = grid_.GetFocusProgramme();
    const int title = grid_.GetModel().FindColumn(ProgrammeColumns::kTitle);
    grid_.OnHeaderClicked(title);
    EXPECT_EQ(Titles(), (Strings {"А-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "В-ПЕРЕДАЧА"}));
    grid_.OnHeaderClicked(title);
    EXPECT_EQ(Titles(), (Strings {"В-ПЕРЕДАЧА", "Б-ПЕРЕДАЧА", "А-ПЕРЕДАЧА"}));
    EXPECT_EQ(grid_.GetFocusProgramme(), focus);
    (void)a;
}

// The layout is kept per filter: widths under the filter's keys, the sort
// column as the id it shows.
TEST_F(ProgrammeGridFillTest, TheColumnLayoutIsSavedAndSetUpAgain)
{
    CKdFilter programmes = Filter({3, 4, 6});
    CKdFilter films = Filter({6, 7, 3}, true);
    films.SetTitle(W("Фильмы"));
    UseFilters({programmes, films});
    // One channel, the channel column hidden; sorted by title.
    ShowDay(Wednesday(), 1);
    EXPECT_EQ(grid_.GetModel().GetColumnCount(), 2u);
    grid_.OnColumnResized(2, 333);
    grid_.OnHeaderClicked(2);
    grid_.SaveColumnLayout();
    EXPECT_EQ(settings_.GetNumber("Views\\DataGrid", "PSortColumnID_All", 0), 6);
    EXPECT_EQ(settings_.GetNumber("Views\\DataGrid", "Column06p", 0), 333);
    EXPECT_EQ(settings_.GetNumber("Views\\DataGrid", "Column03n", 0), 80);

    grid_.SelectFilter(1, nullptr, false);
    EXPECT_EQ(grid_.GetModel().GetColumn(1).width, 200); // Column06m is its own
    EXPECT_EQ(grid_.GetModel().GetSortColumn(), 1);      // the title, id 6
    grid_.SelectFilter(0, nullptr, false);
    EXPECT_EQ(grid_.GetModel().GetColumn(2).width, 333);
    EXPECT_EQ(grid_.GetModel().GetSortColumn(), 2);

    // A filter without the start column and a stored id it lacks: the
    // hidden column, the fill order.
    settings_.SetNumber("Views\\DataGrid", "PSortColumnID_All", 12);
    UseFilters({Filter({6, 4})});
    EXPECT_EQ(grid_.GetModel().GetSortColumn(), 0);
}

// Refills keep the columns while their shape stays; one channel with a
// filter that hides the channel column, and back, rebuild them.
TEST_F(ProgrammeGridFillTest, ColumnsAreRebuiltOnlyWhenTheirShapeChanges)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    Add(Wednesday(), 9, 0, 10, 0, "Утро");
    ShowDay(Wednesday());
    const int channel = grid_.GetModel().FindColumn(ProgrammeColumns::kChannel);
    ASSERT_GT(channel, 0);
    grid_.OnColumnResized(channel, 150);
    grid_.Refill(nullptr);
    EXPECT_EQ(grid_.GetModel().GetColumn(channel).width, 150);
    ShowDay(Wednesday(), 1);
    EXPECT_EQ(grid_.GetModel().FindColumn(ProgrammeColumns::kChannel), 0);
    ShowDay(Wednesday());
    ASSERT_EQ(grid_.GetModel().FindColumn(ProgrammeColumns::kChannel), channel);
    // The width was saved when the columns were rebuilt.
    EXPECT_EQ(grid_.GetModel().GetColumn(channel).width, 150);
}

TEST_F(ProgrammeGridFillTest, TheTimerRefillsOnItsMinutesAndOnANewDay)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    const std::time_t noon = At(Wednesday(), 12, 0);
    struct Case {
        int kind;
        long update;
        std::time_t at;
        bool refilled;
    };
    const Case cases[] = {
        {ProgrammeGrid::kNow, 5, noon + 5 * 60 + 59, false},
        {ProgrammeGrid::kNow, 5, noon + 6 * 60, true},
        {ProgrammeGrid::kNow, 0, noon + 13 * 3600, false},
        {ProgrammeGrid::kDay, 0, noon + 11 * 3600 + 59 * 60, false},
        {ProgrammeGrid::kDay, 0, noon + 12 * 3600, true}, // local midnight
    };
    for (const Case& c : cases) {
        SetClock([noon] { return noon; });
        host_.ranges.update = c.update;
        grid_.ShowProgrammes(0, Wednesday(), c.kind, nullptr, true, false);
        SetClock([at = c.at] { return at; });
        grid_.OnRefreshTimer();
        EXPECT_EQ(grid_.GetLastFill(), c.refilled ? c.at : noon) << c.kind << " " << c.update;
    }
}

TEST_F(ProgrammeGridFillTest, PicturesShowMarksFilmsSourcesAndLogos)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    const std::time_t day = Wednesday();
    CKdTopic* film = Add(day, 21, 0, 23, 0, "Х/ф \"Брат\"");
    film->SetMark(2);
    film->SetConfirmations(2);
    CKdMovie* movie = kd::test::AddMovie(base_, W("Брат"));
    film->BindFilm(movie);
    kd::test::AddReview(base_, *movie, kd::test::kFixtureExpert, "a", "text");
    movie->Reviews().push_back(std::make_unique<CKdReview>(movie, kd::test::kFixtureExpert, W("Анонс"), true));
    movie->SetComment(W("Смотреть"));
    CKdTopic* plain = kd::test::AddTopic(base_, day, At(day, 8, 0), 7, W("Футбол"), kUnreliable);
    ShowDay(day);

    const GridModel& model = grid_.GetModel();
    ASSERT_EQ(model.GetRowCount(), 2u);
    const auto pictures = [&](std::size_t row, std::uint32_t id) {
        std::vector<std::uint32_t> indexes;
        for (const GridCell::Picture& picture : model.GetCell(row, model.FindColumn(id))->GetPictures())
            indexes.push_back(picture.index);
        return indexes;
    };
    EXPECT_TRUE(model.GetRow(0).programme.Names(plain));
    EXPECT_EQ(pictures(0, ProgrammeColumns::kMark), (std::vector<std::uint32_t> {}));
    EXPECT_EQ(pictures(1, ProgrammeColumns::kMark), (std::vector<std::uint32_t> {1}));
    EXPECT_EQ(pictures(0, ProgrammeColumns::kLoadState), (std::vector<std::uint32_t> {}));
    EXPECT_EQ(pictures(1, ProgrammeColumns::kLoadState), (std::vector<std::uint32_t> {11, 10, 13}));
    EXPECT_EQ(pictures(0, ProgrammeColumns::kStart), (std::vector<std::uint32_t> {16}));
    EXPECT_EQ(pictures(1, ProgrammeColumns::kStart), (std::vector<std::uint32_t> {18}));
    // Logos are the kernel positions (channel 7 is second), on the logo list.
    EXPECT_EQ(pictures(0, ProgrammeColumns::kChannel), (std::vector<std::uint32_t> {1}));
    EXPECT_EQ(model.GetCell(0, model.FindColumn(ProgrammeColumns::kChannel))->GetImageList(),
              GridCell::ImageList::Logos);
    // Categories with words show their title and picture: Спорт is the
    // kernel's fourth category, Кино its first.
    EXPECT_EQ(Column(ProgrammeColumns::kCategory), (Strings {"Спорт", "Кино"}));
    EXPECT_EQ(pictures(0, ProgrammeColumns::kCategory), (std::vector<std::uint32_t> {GridImageLayout::Category(3)}));
    EXPECT_EQ(pictures(1, ProgrammeColumns::kCategory), (std::vector<std::uint32_t> {GridImageLayout::Category(0)}));
}

// Film columns show the film's data, its directors given name first, and
// follow the dossier editor's changes of titles.
TEST_F(ProgrammeGridFillTest, FilmColumnsShowTheFilmAndFollowTitleChanges)
{
    UseFilters({Filter({3, 5, 6, 7, 8, 9, 10}, true)});
    CKdTopic* topic = Add(Wednesday(), 21, 0, 23, 0, "Х/ф \"Брат\"");
    CKdMovie* film = kd::test::AddMovie(base_, W("Брат"));
    film->SetYear(197);
    film->Countries() = {1};
    film->Genres() = {4};
    film->RussianDirectors() = {W("Балабанов, Алексей"), W("Сельянов ,Сергей")};
    topic->BindFilm(film);
    CKdTopic* series = Add(Wednesday(), 9, 0, 10, 0, "Т/с \"Улицы разбитых фонарей\"");
    ShowDay(Wednesday());

    EXPECT_EQ(Column(ProgrammeColumns::kYear), (Strings {"", "1997"}));
    EXPECT_EQ(Column(ProgrammeColumns::kDirector), (Strings {"", "АЛЕКСЕЙ БАЛАБАНОВ, СЕРГЕЙ СЕЛЬЯНОВ"}));
    EXPECT_EQ(Column(ProgrammeColumns::kCountry)[1], U(kd::ToUpper(CountryName(1))));
    EXPECT_EQ(Column(ProgrammeColumns::kCategory)[1], U(kd::ToUpper(GenreName(4))));
    series->Analyse();
    EXPECT_EQ(Column(ProgrammeColumns::kTitle), (Strings {U(kd::ToUpper(series->GetRussianTitle())), "БРАТ"}));

    film->RussianTitles() = {W("Брат 2")};
    grid_.UpdateMovieTitleCells(*film);
    EXPECT_EQ(Column(ProgrammeColumns::kTitle)[1], "БРАТ 2");
    series->SetTitle(W("Т/с \"Тайны следствия\""));
    series->ClearFlags(CKdTopic::kTitleAnalysed);
    grid_.UpdateProgrammeTitleCell(*series);
    EXPECT_EQ(Column(ProgrammeColumns::kTitle)[0], U(kd::ToUpper(series->GetRussianTitle())));
    EXPECT_NE(Column(ProgrammeColumns::kTitle)[0], "");
}

// A channel-day of a channel without a database entry is never shown (no
// entry is not the first entry); a channel the kernel lacks shows its
// programmes without a logo.
TEST_F(ProgrammeGridFillTest, ChannelsWithoutAnEntryOrAKernelChannelAreSafe)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    base_.Locales().push_back(std::make_unique<CKdLocale>(9, W("Девятый"), 0, true, 4));
    grid_.OnInitialUpdate();
    Add(Wednesday(), 9, 0, 10, 0, "Кино без записи", 2450);
    Add(Wednesday(), 9, 0, 10, 0, "Девятый канал", 9);
    ShowDay(Wednesday());
    EXPECT_EQ(Titles(), (Strings {"ДЕВЯТЫЙ КАНАЛ"}));
    const GridModel& model = grid_.GetModel();
    const GridCell& channel = *model.GetCell(0, model.FindColumn(ProgrammeColumns::kChannel));
    EXPECT_EQ(U(channel.text), "Девятый");
    EXPECT_EQ(channel.itemData, 4u);
    EXPECT_EQ(channel.GetImageCount(), 0u);
}

// A merge deleted one programme, renamed another and brought a third: the
// rows follow where they stand, the new one at the end, the focus row kept.
TEST_F(ProgrammeGridFillTest, ARefreshAfterAMergeAddsAndRemovesRowsInPlace)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    const std::time_t day = Wednesday();
    Add(day, 8, 0, 9, 0, "Первая");
    CKdTopic* gone = Add(day, 9, 0, 10, 0, "Вторая");
    CKdTopic* renamed = Add(day, 10, 0, 11, 0, "Третья");
    Add(day, 9, 30, 10, 0, "Спортивная", 7);
    ShowDay(day);
    ASSERT_EQ(Titles(), (Strings {"ПЕРВАЯ", "ВТОРАЯ", "СПОРТИВНАЯ", "ТРЕТЬЯ"}));
    widget_.SelectRow(3, 1);

    base_.DeleteTopic(gone);
    renamed->SetTitle(W("Третья, новое название"));
    Add(day, 7, 0, 8, 0, "Новая");
    grid_.RefreshAfterMerge({base_.FindUnit(day, 1)});

    EXPECT_EQ(Titles(), (Strings {"ПЕРВАЯ", "СПОРТИВНАЯ", "ТРЕТЬЯ, НОВОЕ НАЗВАНИЕ", "НОВАЯ"}));
    EXPECT_EQ(U(host_.status), "Показано 4 передачи");
    EXPECT_EQ(host_.busyDepth, 0);
    // The row of the renamed programme still holds it.
    EXPECT_EQ(grid_.GetRowProgramme(2), renamed);
}

// Rows of programmes the database deleted are never followed: the row
// gives no programme, the dossier is told none, and the next refresh drops
// the row.
TEST_F(ProgrammeGridFillTest, RowsOfDeletedProgrammesAreNeverFollowed)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    const std::time_t day = Wednesday();
    CKdTopic* kept = Add(day, 8, 0, 9, 0, "Остаётся");
    CKdTopic* gone = Add(day, 9, 0, 10, 0, "Уходит");
    CKdMovie* film = kd::test::AddMovie(base_, W("Фильм"));
    kept->BindFilm(film);
    ShowDay(day);
    base_.DeleteTopic(gone);
    // The address may be taken by a new programme of another time.
    Add(day, 11, 0, 12, 0, "Другая");

    EXPECT_EQ(grid_.GetRowProgramme(1), nullptr);
    grid_.OnGridFocusChanged(1);
    EXPECT_EQ(dossier_.shown, nullptr);
    grid_.OnGridFocusChanged(0);
    EXPECT_EQ(dossier_.shown, kept);

    grid_.RefreshProgrammeRow(film, true, true, false);
    EXPECT_EQ(Titles(), (Strings {"ОСТАЁТСЯ"}));
    EXPECT_EQ(U(host_.status), "Показана 1 передача");
}

TEST_F(ProgrammeGridFillTest, ARefreshRenewsMarksAndStatesAndMayDropRows)
{
    CKdFilter marked = Filter(CKdFilter::DefaultColumns());
    marked.Ratings() = {1, 2};
    marked.SetInclude(CKdFilter::List::Ratings, true);
    UseFilters({marked});
    const std::time_t day = Wednesday();
    CKdTopic* first = Add(day, 8, 0, 9, 0, "Первая");
    CKdTopic* second = Add(day, 9, 0, 10, 0, "Вторая");
    CKdTopic* third = Add(day, 10, 0, 11, 0, "Третья");
    first->SetMark(1);
    second->SetMark(2);
    ShowDay(day);
    ASSERT_EQ(Titles(), (Strings {"ПЕРВАЯ", "ВТОРАЯ"}));
    const GridModel& model = grid_.GetModel();
    const int mark = model.FindColumn(ProgrammeColumns::kMark);

    // Without removal a cleared mark only loses its picture.
    first->SetMark(0);
    grid_.RefreshProgrammeRows({first}, false, true, false);
    EXPECT_EQ(model.GetCell(0, mark)->GetImageCount(), 0u);
    EXPECT_EQ(Titles(), (Strings {"ПЕРВАЯ", "ВТОРАЯ"}));

    // With removal the row goes, except the one the dossier shows; a newly
    // marked programme is appended.
    second->SetMark(0);
    third->SetMark(2);
    dossier_.shown = second;
    grid_.RefreshProgrammeRows({first, second, third}, true, true, true);
    EXPECT_EQ(Titles(), (Strings {"ВТОРАЯ", "ТРЕТЬЯ"}));
    EXPECT_EQ(model.GetCell(1, mark)->GetPictures().front().index, 1u);
}

TEST_F(ProgrammeGridFillTest, FiltersAreChosenByTabAndTitle)
{
    CKdFilter all = Filter(CKdFilter::DefaultColumns());
    CKdFilter sport = Filter({3, 6});
    sport.SetTitle(W("Спорт"));
    sport.Channels() = {7};
    sport.SetInclude(CKdFilter::List::Channels, true);
    UseFilters({all, sport});
    EXPECT_EQ(widget_.tabs, (Strings {W("Все передачи"), W("Спорт")}));
    Add(Wednesday(), 8, 0, 9, 0, "Новости");
    CKdTopic* match = Add(Wednesday(), 9, 0, 10, 0, "Хоккей", 7);
    ShowDay(Wednesday());

    EXPECT_TRUE(grid_.SelectFilterByTitle(W("СПОРТ"), match, false));
    EXPECT_EQ(widget_.tab, 1);
    EXPECT_EQ(Titles(), (Strings {"ХОККЕЙ"}));
    EXPECT_EQ(dossier_.shown, match);
    EXPECT_FALSE(grid_.SelectFilterByTitle(W("Нет такого"), nullptr, false));
    EXPECT_EQ(grid_.GetCurrentFilterIndex(), 1);
    EXPECT_TRUE(grid_.SelectFilterByTitle("", nullptr, false));
    EXPECT_EQ(grid_.GetCurrentFilterIndex(), 0);
    grid_.OnTabChanged(1);
    EXPECT_EQ(Titles(), (Strings {"ХОККЕЙ"}));
    // The tab is remembered when the view goes.
    grid_.OnDestroy();
    EXPECT_EQ(settings_.GetNumber("Views\\General", "GridViewMode", -1), 1);
}

// The rows a command acts on: the whole selected block when the focus lies
// in it, the focus row alone otherwise.
TEST_F(ProgrammeGridFillTest, CommandsTakeTheSelectedBlockAroundTheFocus)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    for (int hour = 8; hour < 13; ++hour)
        Add(Wednesday(), hour, 0, hour + 1, 0, "Передача");
    ShowDay(Wednesday());
    struct Case {
        std::vector<int> selected;
        int focus;
        std::vector<int> rows;
        int count;
    };
    const Case cases[] = {
        {{1, 2, 3}, 2, {1, 2, 3}, 3},
        {{1, 3}, 2, {1, 3}, 2},
        {{1, 2, 3}, 4, {4}, 3},
        {{2}, 2, {2}, 1},
        {{}, 0, {0}, 0},
    };
    for (const Case& c : cases) {
        widget_.selected = c.selected;
        widget_.focusRow = c.focus;
        EXPECT_EQ(grid_.GetCommandRows(), c.rows);
        EXPECT_EQ(grid_.GetSelectedRowCount(), c.count);
    }
}

} // namespace
