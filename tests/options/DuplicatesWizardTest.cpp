/*
 * Runs the search for repeat broadcasts of one sample topic through the real wizard sheet, with a
 * script pressing its buttons. The fixture fills a small database with channels and the sample,
 * and each test adds the topics it needs. A script is only queued while it is being built; its
 * steps run inside Run, which also records the sheet so that the steps can ask which page is
 * shown. The intro choice, the search results and the chosen topic all travel through the shared
 * context, which the tests examine once Run has returned.
 */
#include "dialogs/CKdBannerCtrl.h"
#include "options/DuplicatesWizard.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/treectrl.h>

#include "core/CKdChannel.h"
#include "core/CKdKernel.h"
#include "core/ShowMessageBox.h"
#include "options/CKdDuplicatesIntroPage.h"
#include "options/CKdDuplicatesProcessPage.h"
#include "options/CKdDuplicatesResultPage.h"
#include "options/CKdPropertySheet.h"
#include "options/DuplicatesWizardContext.h"
#include "options/OptionsTexts.h"
#include "platform/jobs/ModelLock.h"
#include "shell/windows/WxJobBridge.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::AddTopic;
using kd::test::At;
using kd::test::DayOf;
using kd::test::DialogScript;
using kd::test::W;

// Window names by which the script finds the sheet's buttons; they are the same on each page
// because the buttons belong to the sheet.
constexpr const char* kNext = "ID_12324";
constexpr const char* kBack = "ID_12323";
constexpr const char* kFinish = "ID_12325";

class DuplicatesWizardTest : public ::testing::Test {
protected:
    DuplicatesWizardTest()
    {
        // The locale and the channel get the same id and title, so topics added under id 1 or 2
        // have a match both in the database and in the kernel.
        for (const auto& [id, title] : {std::pair {1, "Первый"}, std::pair {2, "Культура"}}) {
            base_.Locales().push_back(std::make_unique<CKdLocale>(id, W(title), 0, true, id));
            kernel_.GetChannels().push_back(
                std::make_unique<CKdChannel>(id, 0, W(title), std::vector<std::uint16_t> {}, 0, 0));
        }
        // The sample is itself a topic of the searched database: channel 1, 13 March 2007, 20:00.
        // The expected counts below therefore also show that it is not reported as its own repeat.
        sample_ = AddTopic(base_, day_, At(day_, 20, 0), 1, W("Солярис"));
        context_.sample = sample_;
        context_.database = &base_;
        context_.kernel = &kernel_;
    }

    // Replaces the modal loop with the script and returns the wizard's own result. The sheet
    // belongs to the wizard, so sheet_ may be used only from steps that run during this call.
    bool Run(DialogScript& script)
    {
        return DuplicatesWizard::Run(nullptr, context_, {bridge_, model_, [&](CKdPropertySheet& sheet) {
                                                             sheet_ = &sheet;
                                                             return script.Run(sheet);
                                                         }});
    }
    int PageShown() const { return sheet_->GetActivePage()->GetPageId(); }
    // The page id is tested first, because the cast to the process page is valid only while that
    // page is the active one.
    bool SearchEnded() const
    {
        return PageShown() == CKdDuplicatesProcessPage::kId
               && !static_cast<const CKdDuplicatesProcessPage*>(sheet_->GetActivePage())->IsSearching();
    }

    // Declared before day_, since members are initialised in this order and the zone has to be in
    // force when the day is computed.
    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    const std::time_t day_ = DayOf(2007, 3, 13);
    CKdBase base_;
    CKdKernel kernel_;
    CKdTopic* sample_ = nullptr;
    DuplicatesWizardContext context_;
    WxJobBridge bridge_;
    kd::ModelLock model_;
    CKdPropertySheet* sheet_ = nullptr;
};

TEST_F(DuplicatesWizardTest, FoundRepeatsAreListedAndTheChosenOneComesBack)
{
    // Hour 25:30 of 15 March is 01:30 on the following calendar day. The topic still belongs to 15
    // March, and its line is expected as "15.03.2007 01:30 ND".
    CKdTopic* sameChannel = AddTopic(base_, AddDays(day_, 2), At(AddDays(day_, 2), 25, 30), 1, W("Солярис"));
    // A hundred days before 13 March 2007 is 3 December 2006, and the channel is the other one, so
    // this repeat is found only when the whole database is searched.
    CKdTopic* otherChannel = AddTopic(base_, AddDays(day_, -100), At(AddDays(day_, -100), 22, 0), 2, W("Солярис"));
    // Another title on the sample's day and channel; it must stay out of the count of two.
    AddTopic(base_, day_, At(day_, 21, 0), 1, W("Новости"));

    DialogScript script;
    script.ExpectTitle("Поиск повторных трансляций")
        .Screenshot("duplicates-intro")
        .Do("the same channel is chosen first",
            [](wxWindow& shown) { EXPECT_TRUE(CKdDuplicatesIntroPage::kSameChannel.In(shown).GetValue()); })
        .SetCheck("ID_1352", true)
        .Press(kNext)
        .WaitUntil("the search ended", [&] { return SearchEnded(); })
        .Do("the count and the end are shown",
            [](wxWindow& shown) {
                EXPECT_EQ(CKdDuplicatesProcessPage::kCount.In(shown).GetLabel().utf8_string(), "Найдено: 2");
                EXPECT_EQ(CKdDuplicatesProcessPage::kStatus.In(shown).GetLabel().utf8_string(),
                          "Процесс поиска повторных трансляций завершён!");
                EXPECT_EQ(CKdDuplicatesProcessPage::kProgress.In(shown).GetValue(), 100);
                const std::string header =
                    kBannerControl.In(*static_cast<CKdPropertySheet&>(shown).GetActivePage()).GetValue().utf8_string();
                EXPECT_EQ(header.find("Подождите"), std::string::npos) << "no waiting after the end: " << header;
                EXPECT_NE(header.find("Поиск повторных трансляций завершён!"), std::string::npos) << header;
            })
        .Screenshot("duplicates-process")
        .Press(kNext)
        .Do("the lines are sorted by their text, day first",
            [&](wxWindow& shown) {
                wxTreeCtrl& tree = CKdDuplicatesResultPage::kTree.In(shown);
                const wxTreeItemId root = tree.GetRootItem();
                EXPECT_EQ(tree.GetItemText(root).utf8_string(), "Список найденных повторов");
                wxTreeItemIdValue cookie;
                std::vector<std::string> lines;
                // The cookie carries the position from one call to the next, and an item that is
                // not OK ends the children.
                for (wxTreeItemId item = tree.GetFirstChild(root, cookie); item.IsOk();
                     item = tree.GetNextChild(root, cookie))
                    lines.push_back(tree.GetItemText(item).utf8_string());
                EXPECT_EQ(lines, (std::vector<std::string> {"03.12.2006 22:00, Культура, СОЛЯРИС",
                                                            "15.03.2007 01:30 ND, Первый, СОЛЯРИС"}));
                // Nothing chosen yet: "Показать", which the page names, is
                // there and waits for a line.
                EXPECT_TRUE(CKdPropertySheet::kFinish.In(shown).IsShown());
                EXPECT_FALSE(CKdPropertySheet::kFinish.In(shown).IsEnabled());
                // The last line is the one of 15 March, so the topic expected back as chosen is
                // sameChannel.
                tree.SelectItem(tree.GetLastChild(root));
            })
        .Do("a line chosen, it can be pressed",
            [](wxWindow& shown) { EXPECT_TRUE(CKdPropertySheet::kFinish.In(shown).IsEnabled()); })
        .Screenshot("duplicates-result")
        .Press(kFinish);
    EXPECT_TRUE(Run(script));
    EXPECT_EQ(context_.chosen, sameChannel);
    EXPECT_EQ(context_.wholeDatabase, 1);
    EXPECT_FALSE(context_.nothingFound);
    // The results stand in the order of the lines, not in the order the topics were added:
    // "03.12.2006" sorts before "15.03.2007".
    EXPECT_EQ(context_.results, (std::vector<CKdTopic*> {otherChannel, sameChannel}));
}

TEST_F(DuplicatesWizardTest, BackFromTheResultsSearchesAgainAndNothingFoundFinishesAtOnce)
{
    // The single repeat is on channel 2, so a search of the whole database finds it and a search
    // of the sample's channel finds nothing.
    AddTopic(base_, day_, At(day_, 22, 0), 2, W("Солярис"));
    DialogScript script;
    script.Press(kNext)
        .WaitUntil("the search ended", [&] { return SearchEnded(); })
        .Press(kNext)
        .Press(kBack)
        .Do("back to the first page", [&](wxWindow&) { EXPECT_EQ(PageShown(), 274); })
        // Only the sample's channel now, where it has no repeat: the wizard
        // ends by itself.
        .SetCheck("ID_1351", true)
        .Press(kNext);
    // Takes effect before the first step, since the script above has only been queued. The first
    // search thus covers the whole database, and ticking ID_1351 later turns the value into 0.
    context_.wholeDatabase = 1;
    EXPECT_TRUE(Run(script));
    // The second search must also clear what the first one found: the results are empty, and the
    // wizard still returns true although no line was chosen.
    EXPECT_TRUE(context_.nothingFound);
    EXPECT_TRUE(context_.results.empty());
    EXPECT_EQ(context_.chosen, nullptr);
    EXPECT_EQ(context_.wholeDatabase, 0);
}

TEST_F(DuplicatesWizardTest, CancelAsksThePagesQuestion)
{
    DialogScript script;
    // The answer No must leave the wizard open, or the second press would have nothing to act on;
    // the answer Yes closes it and Run returns false.
    script.Press("wxID_CANCEL")
        .ExpectMessage(options_texts::kDuplicatesIntroQuestion, kIdNo)
        .Press("wxID_CANCEL")
        .ExpectMessage(options_texts::kDuplicatesIntroQuestion, kIdYes);
    EXPECT_FALSE(Run(script));
}

} // namespace
