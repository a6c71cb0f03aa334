// What the dossier shows of a list of the grid without a row in focus: the
// list's caption and why it is empty, and the channels no source delivers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdCondition.h"
#include "tests/views/GridFixture.h"
#include "views/logic/GridOverview.h"

namespace {

using Strings = std::vector<std::string>;
using kd::test::U;

// The extra expert gives channel 1 a source and leaves 7 without one. Channel 5 is not subscribed
// and 2450 has no database entry, and the expected texts name neither.
class GridOverviewTest : public views_test::GridFixture {
protected:
    GridOverviewTest()
    {
        // The fixture's source delivers "Первый" (1) only.
        kernel_->GetExperts().push_back(
            std::make_shared<views_test::TestExpert>(kd::test::PackExpert("DEMO"), true, std::vector<std::uint16_t> {1}));
    }
    // Reads the overview the dossier got last and passes each line through U, so it can be
    // compared with the literals here.
    Strings Lines() const
    {
        Strings lines;
        for (const std::string& line : dossier_.overview.lines)
            lines.push_back(U(line));
        return lines;
    }
    static const std::string kSportHasNoSource;
};

const std::string GridOverviewTest::kSportHasNoSource =
    "Ни один источник не поставляет программу телеканала «Спорт». Источники выбираются в меню «Сервис», "
    "пункт «Источники информации...».";

TEST_F(GridOverviewTest, AnEmptyListSaysWhyAndWhatToDo)
{
    UseFilters({Filter(CKdFilter::DefaultColumns())});
    // Nothing in the database yet.
    grid_.ShowProgrammes(1, Wednesday(), ProgrammeGrid::kDay, nullptr, true, false);
    EXPECT_EQ(dossier_.shown, nullptr);
    EXPECT_EQ(U(dossier_.overview.title), U(grid_.GetCaption()));
    EXPECT_EQ(Lines(), (Strings {"В базе пока нет ни одной передачи. Программы передач загружаются в меню "
                                 "«Сервис», пункт «Обновить телепрограммы...»."}));

    // Once the database holds something, the reason must come from the list asked for. Both
    // programmes are on channel 1 on Wednesday.
    Add(Wednesday(), 8, 0, 9, 0, "Новости");
    Add(Wednesday(), 9, 0, 10, 0, "Погода");
    struct Case {
        const char* what;
        std::uint16_t channel;
        std::time_t date;
        int kind;
        Strings lines;
    };
    // Only the week node spans several channels, so it adds the line on channel 7 to its own
    // advice; channel 1 has a source, so its two cases get one line each.
    const Case cases[] = {
        {"a week node without the whole week", 0, 0, ProgrammeGrid::kDay,
         {"Выберите день или телеканал, чтобы увидеть их передачи. Всю неделю сразу можно показывать, включив "
          "«Разрешить вывод полной программы на неделю» в окне «Опции...» меню «Сервис».",
          kSportHasNoSource}},
        {"a channel node of the channels tab", 1, 0, ProgrammeGrid::kWeek,
         {"Выберите неделю или день этого телеканала, чтобы увидеть его передачи."}},
        {"a channel no source delivers", 7, Wednesday(), ProgrammeGrid::kDay, {kSportHasNoSource}},
        {"a day without programmes", 1, AddDays(Wednesday(), 1), ProgrammeGrid::kDay,
         {"В базе нет передач для этого списка."}},
    };
    for (const Case& c : cases) {
        // The cases share one grid and dossier. Neighbouring cases expect different lines, so an
        // overview left over from the case before would fail.
        grid_.ShowProgrammes(c.channel, c.date, c.kind, nullptr, true, false);
        EXPECT_EQ(grid_.GetModel().GetRowCount(), 0u) << c.what;
        EXPECT_EQ(dossier_.shown, nullptr) << c.what;
        EXPECT_EQ(Lines(), c.lines) << c.what;
    }

    // A list with programmes shows its first one; no overview is asked for.
    dossier_.overview = {};
    grid_.ShowProgrammes(1, Wednesday(), ProgrammeGrid::kDay, nullptr, true, false);
    // The last case left shown null, so a programme here can only come from this call.
    ASSERT_NE(dossier_.shown, nullptr);
    EXPECT_TRUE(dossier_.overview.IsEmpty());
}

TEST_F(GridOverviewTest, AFilterThatTakesNoneOfTheListNamesItselfAndTheCount)
{
    CKdFilter marked = Filter(CKdFilter::DefaultColumns());
    marked.SetTitle(kd::test::W("Отмеченные"));
    marked.Ratings() = {1};
    // With the list set to include, only rating 1 passes, and the test gives it to neither
    // programme.
    marked.SetInclude(CKdFilter::List::Ratings, true);
    UseFilters({marked});
    Add(Wednesday(), 8, 0, 9, 0, "Новости");
    Add(Wednesday(), 9, 0, 10, 0, "Погода");
    grid_.ShowProgrammes(1, Wednesday(), ProgrammeGrid::kDay, nullptr, true, false);
    EXPECT_EQ(dossier_.shown, nullptr);
    // The count is taken before the filter: both programmes belong to the list, though neither
    // gets through.
    EXPECT_EQ(Lines(), (Strings {"Фильтр «Отмеченные» не пропускает ни одной передачи этого списка (всего передач: 2). "
                                 "Остальные фильтры — на вкладках под списком."}));
}

TEST(GridOverviewSourcesTest, AChannelHasASourceWhileAnExpertServesItUnblocked)
{
    const std::unique_ptr<CKdKernel> kernel = views_test::MakeFilterKernel();
    const std::uint32_t demo = kd::test::PackExpert("DEMO");
    // The expert serves 1 and 5 but not 7, which gives each refusal below its own cause: 1 is
    // blocked, 5 is unknown to the kernel, 7 is not served.
    kernel->GetExperts().push_back(std::make_shared<views_test::TestExpert>(demo, true, std::vector<std::uint16_t> {1, 5}));
    CKdLocale first(1, kd::test::W("Первый"), 0, true, 1);
    // Checked before the condition is added, so that the refusal after it can be due to the
    // condition alone.
    EXPECT_TRUE(GridOverview::HasSource(first, *kernel));
    // The entry blocks the only source.
    first.Conditions().push_back(std::make_unique<CKdCondition>(1, demo, 0, 1));
    EXPECT_FALSE(GridOverview::HasSource(first, *kernel));
    // Served, but the kernel does not know the channel.
    EXPECT_FALSE(GridOverview::HasSource(CKdLocale(5, kd::test::W("Пятый"), 0, true, 2), *kernel));
    EXPECT_FALSE(GridOverview::HasSource(CKdLocale(7, kd::test::W("Спорт"), 0, true, 3), *kernel));
}

} // namespace
