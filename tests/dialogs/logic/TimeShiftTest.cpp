/*
 * Checks the two dialog models that start from one picked topic: one previews a shift of its
 * source's programmes and stores it as a condition, the other words the spans a removal can cover.
 * The fixture fills one day of one channel with topics of two sources, and the models take source,
 * channel and date from the picked topic. Rows flattens the preview grid into plain values, so a
 * whole preview is compared in one step.
 */
#include <gtest/gtest.h>

#include "core/CKdCondition.h"
#include "core/TvDate.h"
#include "dialogs/logic/DubiousRemovalModel.h"
#include "dialogs/logic/TimeShiftModel.h"
#include "modules/include/KadrumModule.h"
#include "tests/dialogs/logic/DialogModelFixture.h"
#include "views/logic/GridModel.h"

namespace {

using namespace dialogs_test;

class TimeShiftTest : public DialogModelFixture, public ::testing::Test {
protected:
    TimeShiftTest()
    {
        AddChannel(1, 1, "Первый");
        AddLocale(1, "Первый");
        // Reliability 0 goes with picture 2 in the expected rows, while the other source's
        // unconfirmed topic has picture 1.
        AddExpert("PICK", "Выбранный", KD_DATA_PROGRAMS).SetReliable(0);
        AddExpert("OTHR", "Другой", KD_DATA_PROGRAMS);
        picked_ = Add(5, 10, picked, "утро");
        Add(12, 0, picked, "день");
        Add(23, 50, picked, "поздно");
        // Hours run past 24 to stay in the same television day: 28:40 is 04:40 of the next
        // calendar day and shows as "04:40 ND".
        Add(28, 40, picked, "ночь");
        // The two confirmations give this row picture 0, unlike the 20:00 topic of the same
        // source. Its start is also the one that the 12:00 programme hits when moved by -30.
        Add(11, 30, other, "новости")->SetConfirmations(2);
        Add(20, 0, other, "вечер");
    }
    CKdTopic* Add(int hour, int minute, std::uint32_t source, const char* title)
    {
        return AddTopic(base_, day_, At(day_, hour, minute), 1, W(title), source);
    }
    struct Row {
        std::string start;
        std::string title;
        std::uint16_t picture;
        bool moved;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> Rows(const GridModel& grid) const
    {
        std::vector<Row> rows;
        for (std::size_t r = 0; r < grid.GetRowCount(); ++r) {
            const GridRow& row = grid.GetRow(r);
            rows.push_back({U(row.cells[0].text), U(row.cells[1].text), row.cells[0].GetPictureAt(0).index,
                            row.backColour == TimeShiftModel::kMovedColour});
        }
        return rows;
    }

    static constexpr std::uint32_t picked = PackExpert("PICK");
    static constexpr std::uint32_t other = PackExpert("OTHR");
    // Initialised before the constructor body runs, which already needs it for the topics.
    const std::time_t day_ = DayOf(2024, 3, 17); // a Sunday
    CKdTopic* picked_ = nullptr;
};

// The moved source's programmes show at their new starts; those that would
// leave the television day or meet another source's start drop out.
TEST_F(TimeShiftTest, ThePreviewMovesThePickedSourceWithinTheDay)
{
    TimeShiftModel model(kernel_, base_, *picked_);
    EXPECT_EQ(U(model.GetChannelTitle()), "Первый");
    EXPECT_EQ(model.GetDateText(), "17.03.2024");
    EXPECT_EQ(U(model.GetSourceTitle()), "Выбранный");
    GridModel grid;
    const struct {
        int minutes;
        std::vector<Row> rows;
    } cases[] = {
        {0,
         {{"05:10", "УТРО", 2, true}, {"11:30", "НОВОСТИ", 0, false}, {"12:00", "ДЕНЬ", 2, true},
          {"20:00", "ВЕЧЕР", 1, false}, {"23:50", "ПОЗДНО", 2, true}, {"04:40 ND", "НОЧЬ", 2, true}}},
        {-30,
         {{"11:30", "НОВОСТИ", 0, false}, {"20:00", "ВЕЧЕР", 1, false}, {"23:20", "ПОЗДНО", 2, true},
          {"04:10 ND", "НОЧЬ", 2, true}}},
        {30,
         {{"05:40", "УТРО", 2, true}, {"11:30", "НОВОСТИ", 0, false}, {"12:30", "ДЕНЬ", 2, true},
          {"20:00", "ВЕЧЕР", 1, false}, {"00:20 ND", "ПОЗДНО", 2, true}}},
    };
    // The cases share one model, yet shifts do not add up: the 05:10 programme drops out at -30
    // (04:40 is before the day begins) and is back at 05:40 for +30. At +30 the 28:40 programme
    // would start at 29:10, past the day's end, so it drops out. The first case also shows that a
    // fresh model does not count 0 as already previewed.
    for (const auto& c : cases) {
        EXPECT_TRUE(model.Preview(c.minutes, grid));
        EXPECT_EQ(model.GetPreviewed(), c.minutes);
        EXPECT_EQ(Rows(grid), c.rows) << c.minutes;
    }
    // The same minutes again change nothing.
    EXPECT_FALSE(model.Preview(30, grid));
}

TEST_F(TimeShiftTest, OkTakesTheMinutesOfTheBoxAndStoresTheConditionOnce)
{
    // Leading blanks and a plus sign are accepted and text after the digits is ignored. Zero gives
    // no value, just like text without a number.
    const struct {
        const char* text;
        std::optional<int> minutes;
    } cases[] = {{"0", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"  +60", 60}, {"-15x", -15}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeShiftModel::Accept(c.text), c.minutes) << c.text;

    TimeShiftModel model(kernel_, base_, *picked_);
    EXPECT_FALSE(model.HasCondition());
    model.StoreCondition(false, 60);
    EXPECT_FALSE(model.HasCondition());
    model.StoreCondition(true, 60);
    // The second call neither adds a condition nor changes the first, so one condition with 60
    // minutes remains.
    model.StoreCondition(true, 90);
    const auto& conditions = base_.FindLocale(1)->Conditions();
    ASSERT_EQ(conditions.size(), 1u);
    EXPECT_EQ(conditions[0]->GetExpert(), picked);
    EXPECT_EQ(conditions[0]->GetMinutes(), 60);
    EXPECT_EQ(conditions[0]->GetBlocked(), 0);
}

TEST_F(TimeShiftTest, TheRemovalOffersTheDayTheWeekAndTheChannel)
{
    const DubiousRemovalModel model(kernel_, base_, *picked_);
    EXPECT_EQ(U(model.GetSourceTitle()), "Выбранный");
    EXPECT_EQ(U(model.GetDayText()), "Один день (17.03.2024)");
    // A Sunday's week begins on the Monday six days before.
    EXPECT_EQ(U(model.GetWeekText()), "Одна неделя (11.03.2024 - 17.03.2024)");
    EXPECT_EQ(U(model.GetChannelText()), "Один канал (Первый)");
}

} // namespace
