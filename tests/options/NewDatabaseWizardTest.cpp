/*
 * Walks the wizard that makes or opens a database, from the file page to the last one, with a
 * script in place of the user. The fixture supplies channels, categories, festivals, keywords and
 * exchange files, and hands the wizard its folders, settings and dialogs as replaceable services.
 * Steps are queued first and run when NewDatabaseWizard::Run calls the runDialog service, so
 * whatever they rely on has to be set before that call. The tests then compare the context, the
 * settings, the database and the kernel's categories with the choices made.
 */
#include "options/NewDatabaseWizard.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <wx/checklst.h>
#include <wx/treectrl.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/RegistrySettings.h"
#include "core/ShowMessageBox.h"
#include "dialogs/TwoLevelTreeItems.h"
#include "options/CKdCreateChannelsPage.h"
#include "options/CKdCreateFilePage.h"
#include "options/CKdCreateKeywordsPage.h"
#include "options/CKdPropertySheet.h"
#include "options/logic/DatabaseFileChoice.h"
#include "options/logic/ExchangeFileReading.h"
#include "platform/settings/MemorySettingsStore.h"
#include "tests/dialogs/DialogKernel.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/DialogScript.h"

namespace {

using kd::test::DialogScript;
using kd::test::U;
using kd::test::W;
using Lines = std::vector<std::string>;
namespace rs = RegistrySettings;

constexpr const char* kNext = "ID_12324";
constexpr const char* kBack = "ID_12323";
constexpr const char* kFinish = "ID_12325";

// Holds one complete set of wizard inputs in which the order given differs from the order shown,
// so the expected lists also prove the sorting.
class NewDatabaseWizardTest : public ::testing::Test {
protected:
    NewDatabaseWizardTest()
    {
        world.Zone(1, "Центральные").Zone(2, "Москва");
        // By title the channels run Москва 24, НТВ, Первый канал, which is neither the order of
        // their ids nor the order within the zones. The tree positions used by the steps depend on
        // these titles.
        world.Channel(1, 1, "Первый канал").Channel(3, 1, "НТВ").Channel(10, 2, "Москва 24");
        for (const std::uint8_t id : {1, 2, 3, 10})
            world.kernel.GetCategories().push_back(std::make_unique<CKdCategory>(id, "c", "c", "x", ""));
        // Selected beforehand to tell the two outcomes apart: a new database replaces the
        // selection and drops category 10, while opening an existing one leaves it as it was.
        world.kernel.FindCategory(10, true)->SetSelected(true);

        // Two of the demo's exchange files and one that is not well formed.
        std::filesystem::create_directories(folder.Path() / "Catalogues");
        // The files are copied, so the wizard works on a folder that holds exactly these two and
        // the broken one, whatever else the source folder contains.
        for (const char* name : {"hits.kdc", "classics.kdc"})
            std::filesystem::copy_file(KADRUM_SOURCE_DIR "/data/Catalogues/" + std::string(name),
                                       folder.Path() / "Catalogues" / name);
        // The closing Catalogue tag is missing, so the file does not load and must not appear in
        // the list of catalogues.
        folder.Write("Catalogues/broken.kdc", "<Catalogue><Title>Сломанный</Title>");

        context.kernel = &world.kernel;
        context.base = &base;
        // Берлинале has no country on purpose: its line must then be the bare name, with no comma
        // after it.
        context.festivals = {{10, 0x02, W("Каннский кинофестиваль"), W("Франция")},
                             {20, 0x04, W("Берлинале"), ""},
                             {30, 0x00, W("Оскар"), W("США")}};
        // The wizard starts with the three festivals chosen, so a result of {20} shows that the
        // choice made on the page replaced the initial one.
        for (const WizardFestival& festival : context.festivals)
            context.festivalIds.push_back(festival.id);
        context.keywords = {{W("космос"), W("Фантастика")}, {W("война"), W("История")}};
        context.categoryIds = {3};

        const std::string root = folder.Path().string() + "/";
        services.settings = &settings;
        services.databasesFolder = root + "Databases/";
        services.catalogueFolder = root + "Catalogues/";
        services.cacheFolder = root + "Cache/";
        services.exchangeFiles = &exchange;
        // Keeps the flags the database has at the moment of the call. The length of marks gives
        // the number of calls, and its values show whether the flags had already been set by then.
        services.markEncyclopedia = [this](const CKdBase& marked) { marks.push_back(marked.GetAutoSelectFlags()); };
        // The script is read when the wizard opens its sheet, so a test may go on adding steps
        // until it calls Run.
        services.runDialog = [this](CKdPropertySheet& sheet) { return script.Run(sheet); };
    }

    // The window a step receives is the sheet itself, and the cast relies on that. The page is
    // looked up anew each time because earlier steps may have changed it.
    static CKdPropertyPage& Page(wxWindow& shown) { return *static_cast<CKdPropertySheet&>(shown).GetActivePage(); }
    static int PageId(wxWindow& shown) { return Page(shown).GetPageId(); }

    // Waits for the page and takes its picture.
    void OnPage(int id, const std::string& picture)
    {
        // The id is captured by value because the step runs long after OnPage has returned. A
        // wrong page fails inside the step; the assertion leaves only that lambda.
        script.Do("the page " + std::to_string(id), [id](wxWindow& shown) { ASSERT_EQ(PageId(shown), id); })
            .Screenshot(picture);
    }

    std::string Root() const { return folder.Path().string() + "/"; }

    // The objects that context and services point to are declared before them and are therefore
    // destroyed after them.
    kd::test::DialogKernel world;
    CKdBase base;
    kd::test::TempFolder folder;
    ExchangeFileReading exchange;
    kd::MemorySettingsStore settings;
    CreateWizardContext context;
    NewDatabaseWizardServices services;
    std::vector<std::uint32_t> marks;
    DialogScript script;
};

// Follows the long way through the pages and makes a choice on most of them, so that each part of
// the finished database can be traced to a step.
TEST_F(NewDatabaseWizardTest, TheDetailedPathMakesTheDatabaseOfTheChoices)
{
    // It only has to exist: typing its path makes the wizard ask about overwriting. The answer No
    // keeps page 209, and the path of a file that does not exist then passes without a question.
    const std::string existing = folder.Write("Databases/old.kdm", "x").string();
    const std::string path = Root() + "Databases/new.kdm";
    script.ExpectTitle("Выбор активной базы данных");
    OnPage(209, "new-database-file");
    script.Click("ID_1583")
        .Do("a click on its description chooses a personal database, whose path is typed",
            [](wxWindow& shown) {
                EXPECT_TRUE(CKdCreateFilePage::kPersonal.In(shown).GetValue());
                EXPECT_TRUE(CKdCreateFilePage::kPath.In(shown).IsEnabled());
            })
        .SetText("ID_1145", existing)
        .Press(kNext)
        .ExpectMessage(U(DatabaseFileChoice::OverwriteQuestion(W(existing))), kIdNo)
        .Do("the existing file is kept", [](wxWindow& shown) { EXPECT_EQ(PageId(shown), 209); })
        .SetText("ID_1145", path)
        .Press(kNext);
    OnPage(228, "new-database-channels");
    script
        .Do("НТВ is subscribed under its zone",
            [](wxWindow& shown) {
                auto& page = static_cast<CKdCreateChannelsPage&>(Page(shown));
                // Nodes: Все каналы по алфавиту, Москва, Центральные.
                CKdCreateChannelsPage::kTree.In(page).SelectItem(page.ItemAt({2, 0}));
            })
        .Press("ID_3")
        .Do("Москва 24 under the alphabetical node",
            [](wxWindow& shown) {
                auto& page = static_cast<CKdCreateChannelsPage&>(Page(shown));
                wxTreeCtrl& tree = CKdCreateChannelsPage::kTree.In(page);
                // The channel was subscribed under its zone, yet the mark shows under the
                // alphabetical node too: both items stand for one channel and have to be updated
                // together.
                EXPECT_EQ(tree.GetItemText(page.ItemAt({0, 1})).utf8_string(), "НТВ [*]");
                tree.SelectItem(page.ItemAt({0, 0}));
            })
        .Press("ID_3")
        .Press(kNext);
    OnPage(254, "new-database-brief");
    // This button leaves the brief page for the detailed ones, which the steps below take one at a
    // time.
    script.Press("ID_1315");
    OnPage(246, "new-database-hits");
    script.SetCheck("ID_1262", false).Press(kNext);
    OnPage(247, "new-database-epochs");
    script.Press("ID_1292").SetCheck("ID_1271", true).Press(kNext);
    OnPage(248, "new-database-cultures");
    script.SetCheck("ID_1272", false).Press(kNext);
    OnPage(244, "new-database-festivals");
    script.Press("ID_1292")
        .Do("tick Берлинале",
            [](wxWindow& shown) {
                wxCheckListBox& list = XrcControl<wxCheckListBox>("ID_1293").In(Page(shown));
                // The list is sorted by name: Берлинале comes first although it is second in the
                // context. The assertion stops the step before the wrong festival could be ticked.
                ASSERT_EQ(list.GetString(0).utf8_string(), "Берлинале");
                EXPECT_EQ(list.GetString(1).utf8_string(), "Каннский кинофестиваль, Франция");
                list.Check(0);
            })
        .SetCheck("ID_1248", false)
        .Press(kNext);
    OnPage(210, "new-database-catalogues");
    script
        .Do("the files that load are listed by title",
            [](wxWindow& shown) {
                wxCheckListBox& list = XrcControl<wxCheckListBox>("ID_1196").In(Page(shown));
                // Three files are in the folder and two load. The count is asserted first because
                // the lines below read and tick items 0 and 1.
                ASSERT_EQ(list.GetCount(), 2u);
                EXPECT_EQ(list.GetString(0).utf8_string(), "Кассовые хиты");
                EXPECT_EQ(list.GetString(1).utf8_string(), "Классика мирового кино");
                list.Check(0);
                list.Check(1);
            })
        .Press(kNext);
    OnPage(249, "new-database-topics");
    script
        .Do("choose война",
            [](wxWindow& shown) {
                auto& page = static_cast<CKdCreateKeywordsPage&>(Page(shown));
                wxTreeCtrl& tree = CKdCreateKeywordsPage::kAvailable.In(page);
                tree.ExpandAll();
                // The themes are sorted, so История precedes Фантастика, and the first word under
                // the first theme is война.
                tree.SelectItem(TwoLevelTreeItems::ItemAt(tree, {0, 0}));
            })
        .Press("ID_1284")
        .Screenshot("new-database-topics-chosen")
        .Press(kNext);
    OnPage(213, "new-database-last");
    script.Press(kFinish);

    ASSERT_TRUE(NewDatabaseWizard::Run(nullptr, context, services));
    EXPECT_EQ(context.path, W(path));
    EXPECT_FALSE(context.openExisting);
    // A personal database was chosen, so the setting for the common one must be written as 0.
    EXPECT_EQ(rs::UseCommonDb.Read(settings), 0);
    // The presets' word, then voted, the old films, the Soviet ones and the
    // nominees taken away and the newest films left.
    EXPECT_EQ(base.GetAutoSelectFlags(), 0xBFD02u);
    // One entry means the service was called once, and the equal value means it was called after
    // the flags had reached the database.
    EXPECT_EQ(marks, std::vector<std::uint32_t> {0xBFD02u});
    EXPECT_EQ(base.Festivals(), std::vector<std::uint16_t> {20});

    Lines channels;
    for (const auto& entry : base.Locales())
        channels.push_back(std::to_string(entry->GetOrder()) + " " + U(entry->GetTitle())
                           + (entry->IsSubscribed() ? " +" : ""));
    // Subscribed channels come first, sorted by title, and the others follow. НТВ was subscribed
    // before Москва 24 and still gets order 1.
    EXPECT_EQ(channels, (Lines {"0 Москва 24 +", "1 НТВ +", "2 Первый канал"}));

    Lines directors;
    for (const auto& director : base.DirectorIdx().Entries())
        directors.push_back(U(director->GetName(false)));
    // The directors of both ticked catalogues end up in one sorted index.
    EXPECT_EQ(directors, (Lines {"Куросава, Акира", "Кэмерон, Джеймс", "Лукас, Джордж", "Спилберг, Стивен",
                                 "Тарковский, Андрей", "Феллини, Федерико", "Хичкок, Альфред", "Эйзенштейн, Сергей"}));
    Lines films;
    for (const auto& film : base.MovieIdx().Entries())
        films.push_back(U(film->GetText(true)));
    EXPECT_EQ(films, (Lines {"Восемь с половиной [Феллини, Федерико]", "Гражданин Кейн [Уэллс, Орсон]",
                             "Назад в будущее [Земекис, Роберт]", "Титаник [Кэмерон, Джеймс]"}));
    EXPECT_EQ(base.Patterns(), Lines {W("звёздные войны")});
    EXPECT_EQ(base.Keywords(), Lines {W("война")});
    // Category 3 was passed in categoryIds and must be selected, while 10, selected before the
    // wizard ran, must not be.
    EXPECT_TRUE(world.kernel.FindCategory(1, true)->IsSelected());
    EXPECT_TRUE(world.kernel.FindCategory(3, true)->IsSelected());
    EXPECT_FALSE(world.kernel.FindCategory(10, true)->IsSelected());
}

TEST_F(NewDatabaseWizardTest, AnExistingCorporateDatabaseGoesStraightToTheLastPageAndBack)
{
    // With the common database enabled and its file present, Next on page 209 leads straight to
    // page 213, and Back has to skip the same pages on the way back.
    world.kernel.SetCommonDbEnable(1);
    const std::string common = folder.Write("shared/common.kdm", "x").string();
    world.kernel.SetCommonDbFileName(W(common));
    OnPage(209, "new-database-corporate");
    script.Press(kNext);
    OnPage(213, "new-database-corporate-last");
    script.Press(kBack);
    OnPage(209, "new-database-corporate-back");
    script.Press(kNext).Press(kFinish);

    ASSERT_TRUE(NewDatabaseWizard::Run(nullptr, context, services));
    EXPECT_TRUE(context.openExisting);
    EXPECT_EQ(context.path, W(common));
    EXPECT_EQ(rs::UseCommonDb.Read(settings), 1);
    // The database opened keeps its own settings.
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(world.kernel.FindCategory(10, true)->IsSelected());
    EXPECT_FALSE(world.kernel.FindCategory(1, true)->IsSelected());
}

TEST_F(NewDatabaseWizardTest, AFileTheSaveDialogAskedAboutIsNotAskedAboutAgain)
{
    const std::string existing = folder.Write("Databases/old.kdm", "x").string();
    std::vector<bool> opened;
    // Stands in for the file dialog: it notes whether the wizard asked to open or to save and
    // returns a file that already exists.
    services.chooseFile = [&](bool open, const std::string&) {
        opened.push_back(open);
        return std::optional(W(existing));
    };
    // No message is expected between Next and page 228. The save dialog has already dealt with
    // overwriting, so a second question would break the script.
    script.SetCheck("ID_1144", true)
        .Press("ID_1146")
        .Press(kNext)
        .Do("on to the channels", [](wxWindow& shown) { EXPECT_EQ(PageId(shown), 228); })
        .Press("wxID_CANCEL")
        .ExpectMessage(NewDatabaseWizard::kCancelQuestion, kIdYes);
    EXPECT_FALSE(NewDatabaseWizard::Run(nullptr, context, services));
    // A single false: the dialog was shown once, and for saving.
    EXPECT_EQ(opened, std::vector<bool> {false});
    // The path is already in the context although the wizard was cancelled, so a caller has to
    // look at the result of Run before using it.
    EXPECT_EQ(context.path, W(existing));
}

TEST_F(NewDatabaseWizardTest, CancelAsksTheWizardsQuestion)
{
    script.Press("wxID_CANCEL").ExpectMessage(NewDatabaseWizard::kCancelQuestion, kIdYes);
    EXPECT_FALSE(NewDatabaseWizard::Run(nullptr, context, services));
}

} // namespace
