#include "dialogs/logic/DatabaseStatistics.h"

#include <gtest/gtest.h>

#include "core/CKdMovie.h"
#include "core/CKdUnit.h"
#include "core/TvDate.h"
#include "modules/include/KadrumModule.h"
#include "tests/dialogs/logic/DialogModelFixture.h"
#include "views/logic/GridModel.h"

namespace {

using namespace dialogs_test;
using Stats = DatabaseStatistics;

constexpr std::uint32_t kSource = PackExpert("ANNO");

// Two subscribed channels and one announcement source serving the first:
// a database that starts on a Wednesday, its Thursday, and the Wednesday a
// week later with nothing between.
class DatabaseStatisticsTest : public DialogModelFixture, public ::testing::Test {
protected:
    DatabaseStatisticsTest()
    {
        AddChannel(1, 1, "Первый");
        AddChannel(2, 1, "Второй");
        AddLocale(2, "Второй");
        AddLocale(1, "Первый");
        AddLocale(3, "Отписанный", false);
        TestExpert& source = AddExpert("ANNO", "Анонсы", KD_DATA_ONLINE | KD_DATA_ANNOUNCES, {1});
        source.SetNeedsRun(1);
        AddExpert("IDLE", "Спящий", KD_DATA_ONLINE | KD_DATA_ANNOUNCES, {1, 2}).SetNeedsRun(0);

        Fill(wednesday_, 1, 9, true, true);
        Fill(wednesday_, 2, 8, false, false);
        Fill(AddDays(wednesday_, 1), 1, 9, false, false);
        Fill(AddDays(wednesday_, 1), 2, 9, false, false);
        Fill(AddDays(wednesday_, 7), 1, 9, true, false);
        Fill(AddDays(wednesday_, 7), 2, 9, false, false);
    }
    // A channel-day of that many programmes; announced: the source is among
    // its announcement sources; reviewed: a film of it has its announcement.
    void Fill(std::time_t day, std::uint16_t channel, int count, bool announced, bool reviewed)
    {
        CKdTopic* first = nullptr;
        for (int i = 0; i < count; ++i) {
            CKdTopic* topic = AddTopic(base_, day, At(day, 6 + i, 0), channel, W("передача"));
            first = first == nullptr ? topic : first;
        }
        if (announced)
            base_.FindUnit(day, channel)->AnnouncementSources().push_back(kSource);
        if (reviewed) {
            CKdMovie* film = base_.CreateMovie(*first);
            film->Reviews().push_back(std::make_unique<CKdReview>(film, kSource, W("Анонсы"), true));
        }
    }
    // Each cell as its text and its first picture (-1 none).
    std::vector<std::vector<std::pair<std::string, int>>> Cells(Stats::View view, std::time_t day) const
    {
        GridModel grid;
        Stats(base_, kernel_).Fill(view, day, grid);
        std::vector<std::vector<std::pair<std::string, int>>> rows;
        for (std::size_t r = 0; r < grid.GetRowCount(); ++r) {
            rows.emplace_back();
            for (const GridCell& cell : grid.GetRow(r).cells)
                rows.back().emplace_back(U(cell.text), cell.GetImageCount() == 0 ? -1 : cell.GetImageAt(0));
        }
        return rows;
    }

    const std::time_t wednesday_ = DayOf(2024, 3, 13);
};

TEST_F(DatabaseStatisticsTest, TheTreeHasAWeekNodeBeforeTheDaysOfEachWeek)
{
    const Stats stats(base_, kernel_);
    std::vector<std::tuple<int, std::string, int>> nodes;
    for (const Stats::Node& node : stats.BuildTree())
        nodes.emplace_back(node.depth, U(node.text), node.picture);
    EXPECT_EQ(nodes, (std::vector<std::tuple<int, std::string, int>> {{0, "Полная статистика", 0},
                                                                       {1, "11.03 - 17.03.24", 2},
                                                                       {2, "13.03.24", 8},
                                                                       {2, "14.03.24", 10},
                                                                       {1, "18.03 - 24.03.24", 2},
                                                                       {2, "20.03.24", 8}}));
    // The subscribed channels in the database's order: the logos follow it.
    EXPECT_EQ(stats.GetSubscribedChannels(), (std::vector<std::uint16_t> {2, 1}));
    ASSERT_EQ(stats.GetSources().size(), 1u);
}

// A day needs every subscribed channel with more than 8 programmes; with one
// source-channel pair a complete day is confirmed by one announcement entry.
TEST_F(DatabaseStatisticsTest, TheFullViewHasOneRowPerWeek)
{
    using Cell = std::pair<std::string, int>;
    const Cell none {"", Stats::kIncomplete};
    EXPECT_EQ(Cells(Stats::View::Full, 0),
              (std::vector<std::vector<Cell>> {
                  {{"11.03 - 17.03.24", -1}, none, none, none, {"", Stats::kWeak}, none, none, none},
                  {{"18.03 - 24.03.24", -1}, none, none, {"", Stats::kConfirmed}, none, none, none, none}}));
}

TEST_F(DatabaseStatisticsTest, TheWeekAndDayViewsHaveOneRowPerSubscribedChannel)
{
    using Cell = std::pair<std::string, int>;
    const Cell none {"", Stats::kIncomplete};
    // Rows sorted by title: "Второй" (logo 8), "Первый" (logo 9).
    EXPECT_EQ(Cells(Stats::View::Week, AddDays(wednesday_, 2)),
              (std::vector<std::vector<Cell>> {
                  {{"Второй", Stats::kFirstLogo}, none, none, none, {"", Stats::kWeak}, none, none, none},
                  {{"Первый", Stats::kFirstLogo + 1}, none, none, {"", Stats::kConfirmed}, {"", Stats::kWeak}, none,
                   none, none}}));
    EXPECT_EQ(Cells(Stats::View::Day, wednesday_),
              (std::vector<std::vector<Cell>> {
                  {{"Второй", Stats::kFirstLogo}, {"нет", Stats::kProgrammesMissing}, {"", -1}},
                  {{"Первый", Stats::kFirstLogo + 1}, {"есть", Stats::kProgrammesThere}, {"есть", Stats::kSourceThere}}}));
    EXPECT_EQ(Cells(Stats::View::Day, AddDays(wednesday_, 1))[1][2], Cell("нет", Stats::kSourceMissing));
    EXPECT_EQ(Cells(Stats::View::Day, AddDays(wednesday_, 7))[1][2], Cell("пуст", Stats::kSourceEmpty));
}

} // namespace
