// The encyclopedia in the running program's tree and grid on the demo
// encyclopedia: a festival's edition browsed to its awards, and a person
// opened on a role with the films of that role, each left as a picture.

#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "encyclopedia/CKdCatalogue.h"
#include "encyclopedia/CatalogueFlags.h"
#include "shell/CKdApp.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/WindowScreenshot.h"
#include "views/CKdGridView.h"
#include "views/CKdTreeView.h"

namespace {

using kd::test::ShellFixture;
using kd::test::U;
using kd::test::W;

class EncyclopediaWindowTest : public ShellFixture {
protected:
    void StartProgram()
    {
        ASSERT_TRUE(Start(DemoDatabase()));
        frame_ = shell_->GetFrame();
        ASSERT_NE(frame_, nullptr);
        frame_->SetSize(0, 0, 1280, 1000);
        LetItPaint();
        ASSERT_NE(shell_->GetApp().GetCatalogue(), nullptr);
    }
    const GridModel& Rows() const { return frame_->GetGridView()->GetLogic().GetModel(); }
    std::vector<std::string> Titles() const
    {
        std::vector<std::string> titles;
        for (std::size_t row = 0; row < Rows().GetRowCount(); ++row)
            titles.push_back(U(Rows().GetCell(row, 3)->text));
        return titles;
    }
    void Picture(const std::string& name)
    {
        LetItPaint();
        EXPECT_TRUE(std::filesystem::exists(kd::test::WriteWindowScreenshot(*frame_, name)));
    }

    CKdFrame* frame_ = nullptr;
};

TEST_F(EncyclopediaWindowTest, AFestivalEditionListsItsAwards)
{
    StartProgram();
    shell_->OpenEncyclopedia(4, -1, 0);
    LetItPaint();
    CKdTreeView& tree = *frame_->GetTreeView();
    const TreeNode cannes = tree.FindChildByText(TreeNode(), W("Канны (Каннский международный кинофестиваль)"));
    ASSERT_TRUE(cannes.IsOk());
    tree.Expand(cannes);
    tree.Select(tree.FindChildByText(cannes, W("1994")));
    LetItPaint();
    const std::vector<std::string> titles = Titles();
    EXPECT_EQ(titles.size(), 3u);
    EXPECT_NE(std::find(titles.begin(), titles.end(), "КРИМИНАЛЬНОЕ ЧТИВО"), titles.end());
    EXPECT_EQ(U(Rows().GetColumn(2).caption), "Номинация");
    Picture("encyclopedia-festival");
}

TEST_F(EncyclopediaWindowTest, APersonOpensOnTheRoleAskedFor)
{
    StartProgram();
    std::vector<std::uint32_t> found;
    ASSERT_TRUE(shell_->GetApp().GetCatalogue()->FindPersons(W("Тарковский, Андрей"), PersonRole::kSearchMask, &found));
    shell_->OpenEncyclopedia(1, static_cast<std::int32_t>(found.front()), PersonRole::kWriter);
    LetItPaint();
    CKdTreeView& tree = *frame_->GetTreeView();
    EXPECT_EQ(U(tree.GetText(tree.GetParent(tree.GetSelection()))), "Найденные сценаристы");
    std::vector<std::string> titles = Titles();
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, (std::vector<std::string> {"АНДРЕЙ РУБЛЁВ", "СОЛЯРИС"}));
    Picture("encyclopedia-person");

    // The search of the persons' mode finds the person under each role.
    EXPECT_TRUE(tree.GetLogic().FindInEncyclopedia(W("Тарков")));
    LetItPaint();
    EXPECT_TRUE(tree.FindChildByText(TreeNode(), W("Найденные режиссёры")).IsOk());
}

} // namespace
