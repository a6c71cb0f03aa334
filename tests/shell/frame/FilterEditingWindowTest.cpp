// Filters edited in the running program on the demo week: the first tab's
// view filter is opened from the filters list, given the genre "not
// defined" and a range of years and kept, and the grid then lists only the
// films it passes; an export filter added on the export wizard's filter page
// (without columns) chooses the channel the exported file then holds.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/listbox.h>

#include "shell/CKdApp.h"
#include "tests/dialogs/FilterEditorSteps.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/TestText.h"
#include "tests/support/window/DialogScript.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/CommandIds.h"
#include "ui/WxText.h"
#include "views/CKdGridView.h"
#include "views/logic/ProgrammeColumns.h"

namespace {

using kd::test::DialogScript;
using kd::test::ShellFixture;
using kd::test::U;

class FilterEditingWindowTest : public ShellFixture {
protected:
    std::vector<std::string> Titles() const
    {
        const ProgrammeGrid& logic = shell_->GetFrame()->GetGridView()->GetLogic();
        const int title = logic.GetModel().FindColumn(ProgrammeColumns::kTitle);
        std::vector<std::string> titles;
        for (std::size_t row = 0; row < logic.GetModel().GetRowCount(); ++row)
            titles.push_back(U(logic.GetModel().GetCell(row, title)->text));
        return titles;
    }
};

TEST_F(FilterEditingWindowTest, AGenreAndYearsGivenToTheShownFilterLeaveOnlyItsFilmsInTheGrid)
{
    // "По дням": today's programmes of every channel.
    settings_.SetNumber("Views\\General", "TreeViewMode", 2);
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdFrame* frame = shell_->GetFrame();
    ASSERT_NE(frame, nullptr);
    frame->SetSize(0, 0, 1280, 1000);
    LetItPaint();
    ASSERT_NE(shell_->GetApp().GetCatalogue(), nullptr);
    const std::vector<std::string> before = Titles();
    ASSERT_GT(before.size(), 10u);

    DialogScript script;
    script.Choose("ID_1042", 0)
        .Press("ID_1041")
        .Choose("ID_1295", 0)
        .Do("a genre", [](wxWindow& dialog) {
            kd::test::ShowFilterTab(dialog, "Жанры");
            kd::test::SelectFilterItem(dialog, "ID_1094", "Драма");
        })
        .Press("ID_1076_6")
        .Do("the years", [](wxWindow& dialog) { kd::test::ShowFilterTab(dialog, "Дополнительно"); })
        .SetCheck("ID_1298", true)
        .SetText("ID_1301", "1965")
        .SetText("ID_1303", "1980")
        .Screenshot("filter-editing-years")
        .Press("wxID_OK")
        .Screenshot("filter-editing-list")
        .Press("wxID_OK");
    script.RunAround([&] { EXPECT_TRUE(shell_->GetViews().EditFilters()); });
    LetItPaint();
    EXPECT_TRUE(std::filesystem::exists(kd::test::WriteWindowScreenshot(*frame, "filter-editing-grid")));

    const std::vector<std::string> after = Titles();
    // The genres are those the genre column shows, the encyclopedia's; of
    // Wednesday's dramas "Психо" (1960) is too early and "Брат" (1997) too
    // late.
    EXPECT_EQ(after, (std::vector<std::string> {"ТАКСИСТ"}));
    EXPECT_LT(after.size(), before.size());
    const CKdFilter* shown = frame->GetGridView()->GetLogic().GetCurrentFilter();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(U(shown->GetTitle()), "Все передачи");
    EXPECT_EQ(shown->GetYearMin(), 1965u);
    EXPECT_EQ(shown->GetYearMax(), 1980u);
}

TEST_F(FilterEditingWindowTest, AnExportFilterAddedInTheWizardHasNoColumnsAndChoosesWhatIsExported)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    const std::filesystem::path file = temp_.Path() / "films.htm";
    constexpr const char* kNext = "ID_12324";
    DialogScript script;
    script.Press(kNext)
        .SetCheck("ID_1201", true)
        .Press(kNext)
        .Press(kNext)
        .Press("ID_1040")
        .Do("the export form of the editor", [](wxWindow& dialog) {
            EXPECT_EQ(CKdFilterDialog::kTabs.In(dialog).GetPageText(0).utf8_string(), "Категории");
            kd::test::ShowFilterTab(dialog, "Телеканалы");
            kd::test::SelectFilterItem(dialog, "ID_1078", "Дом кино");
        })
        .Press("ID_1076_2")
        .SetText("ID_1075", "Дом кино")
        .Screenshot("filter-editing-export")
        .Press("wxID_OK")
        .Do("the new filter is chosen", [](wxWindow& page) {
            const wxListBox& list = XrcControl<wxListBox>("ID_1042").In(page);
            EXPECT_EQ(list.GetString(list.GetSelection()).utf8_string(), "Дом кино");
        })
        .Press(kNext)
        .Choose("ID_1205", 1)
        .Press(kNext)
        .SetText("ID_1145", file.string())
        .Press(kNext)
        .Press("ID_12325");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdExport); });
    ASSERT_TRUE(std::filesystem::exists(file));
    const std::string html = kd::Cp1251ToUtf8(kd::test::ReadText(file));
    EXPECT_NE(html.find("Таксист"), std::string::npos);
    EXPECT_EQ(html.find("Утренний эфир"), std::string::npos);
}

} // namespace
