// The grid model tells its listener of every change of its rows, so the
// window's count never differs from the model's, and a refill reuses the
// rows it had.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "views/logic/GridModel.h"

namespace {

class Recorder : public GridModel::Listener {
public:
    void OnColumnsReset() override { events.push_back("reset"); }
    void OnRowsAppended(std::size_t count) override { events.push_back("+" + std::to_string(count)); }
    void OnRowsDeleted(std::size_t position, std::size_t count) override
    {
        events.push_back("-" + std::to_string(position) + "x" + std::to_string(count));
    }
    void OnRowsChanged() override { events.push_back("sorted"); }
    void OnRowChanged(std::size_t row) override { events.push_back("~" + std::to_string(row)); }
    std::vector<std::string> events;
};

std::vector<std::string> Texts(const GridModel& model)
{
    std::vector<std::string> texts;
    for (std::size_t row = 0; row < model.GetRowCount(); ++row)
        texts.push_back(model.GetCell(row, 1)->text);
    return texts;
}

TEST(GridModelTest, EveryChangeOfTheRowsIsTold)
{
    GridModel model;
    Recorder recorder;
    model.SetListener(&recorder);
    model.ResetColumns({{"A", 10, 6}, {"B", 0, 3}});
    for (const char* text : {"a", "b", "c", "d", "e", "f"})
        model.AppendRow().cells[0].text = text;
    model.NotifyRowChanged(2);
    model.NotifyRowChanged(9);
    // Runs of marked rows go, the last run first.
    model.DeleteRows({false, true, true, false, true, false});
    EXPECT_EQ(Texts(model), (std::vector<std::string> {"a", "d", "f"}));
    model.SetSortColumn(1, false);
    model.Sort();
    EXPECT_EQ(Texts(model), (std::vector<std::string> {"f", "d", "a"}));
    model.DeleteAllRows();
    model.DeleteAllRows();
    EXPECT_EQ(recorder.events, (std::vector<std::string> {"reset", "+1", "+1", "+1", "+1", "+1", "+1", "~2", "-4x1",
                                                          "-1x2", "sorted", "-0x3"}));

    // A row appended after a refill is empty, whatever the row it reuses held.
    GridRow& reused = model.AppendRow();
    EXPECT_EQ(reused.cells.size(), 2u);
    EXPECT_EQ(reused.cells[0].text, "");
    EXPECT_EQ(reused.fillPosition, 0u);
    EXPECT_EQ(model.GetCell(0, 3), nullptr);
    EXPECT_EQ(model.FindColumn(3), 2);
    EXPECT_EQ(model.FindColumn(7), 0);
    model.SetListener(nullptr);
}

} // namespace
