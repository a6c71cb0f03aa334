// The print, export and cover wizards and the export planner in the running
// program on the demo database, driven as a user would from the first page
// to the last, each page written as a screenshot: an HTML and a JTV export
// of the demo week, a disc cover of an encyclopedia film, the print wizard
// up to the preview, and a scheduled export added in the planner that the
// process control finds due after a download pass.

#include <filesystem>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/webview.h>

#include "core/ShowMessageBox.h"
#include "dialogs/CKdBannerCtrl.h"
#include "options/CKdPropertySheet.h"
#include "printing/CKdAutoExport.h"
#include "printing/windows/CKdAutoExportsDialog.h"
#include "printing/windows/CKdCoverTemplatePage.h"
#include "printing/windows/CKdExportFilterPage.h"
#include "printing/windows/CKdExportTemplatePage1.h"
#include "printing/windows/CKdPreviewView.h"
#include "shell/frame/ShellCommandDialogs.h"
#include "tests/dialogs/PaneLoading.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/window/DialogScript.h"
#include "ui/CommandIds.h"

namespace {

using kd::test::DialogScript;
using kd::test::ShellFixture;

// Each test first queues its steps in a DialogScript, then RunAround opens the modal wizard or
// planner and the steps are played while it is open; the checks on files, settings and program
// state come after it returns. Pages with a web pane need a wait before they are read or pictured,
// and ActivePage finds the page for that. Controls are addressed by their resource names, and
// output goes to the test's temporary folder. The program must be started on the demo database
// before a script runs.
constexpr const char* kNext = "ID_12324";
constexpr const char* kBack = "ID_12323";
constexpr const char* kFinish = "ID_12325";
// The export templates' lines: CSV, HTM, JTV, TXT, XML.
constexpr int kHtmlLine = 1;
// Lines count from 0, so CSV is 0, HTM 1, JTV 2 and TXT 3. The numbers must follow the order of
// the templates in the list.
constexpr int kJtvLine = 2;
constexpr int kTextLine = 3;

// The page the wizard on top shows, when it is of that class.
template <class Page>
const Page* ActivePage()
{
    // The first modal property sheet decides the answer. If its active page is of another class
    // the cast gives null, so a wait condition has to test the result before using it.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CKdPropertySheet*>(window); sheet != nullptr && sheet->IsModal())
            return dynamic_cast<const Page*>(sheet->GetActivePage());
    return nullptr;
}

class ExportWizardsTest : public ShellFixture {
protected:
    // Relies on narrow paths being UTF-8, the encoding in which the script takes its texts.
    std::string Utf8(const std::filesystem::path& path) const { return path.string(); }
    // The program keeps its folders in code page 1251. The result already ends in a separator,
    // since a file name is appended to it directly.
    std::string ExportFolder() const { return kd::Cp1251ToUtf8(shell_->GetApp().GetDataFolder(CKdApp::kExport)); }
};

TEST_F(ExportWizardsTest, AnHtmlExportOfTheDemoWeekFromTheFirstPageToFinish)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    const std::filesystem::path file = temp_.Path() / "week.htm";
    DialogScript script;
    // These calls only queue the steps. The two waits are needed because the web panes load on
    // their own time, and a picture or check taken sooner could meet an empty pane. Emptying the
    // file name makes Next stay on the file page after its message, so the next step can fill in
    // the same field. The end page is reached only with the second name.
    script.ExpectTitle("Экспорт")
        .Screenshot("export-wizard-1-welcome")
        .Press(kNext)
        .SetCheck("ID_1201", true)
        .Screenshot("export-wizard-2-days")
        .Press(kNext)
        .Screenshot("export-wizard-3-time")
        .Press(kNext)
        .WaitUntil("the filter's description shows", kd::test::AfterLoading([] {
                       const auto* page = ActivePage<CKdExportFilterPage>();
                       return page != nullptr && page->GetFields().GetDescriptionPane().IsShowingDocument();
                   }))
        .Screenshot("export-wizard-4-filter")
        .Press(kNext)
        .Choose("ID_1205", kHtmlLine)
        .WaitUntil("the preview shows", kd::test::AfterLoading([] {
                       const auto* page = ActivePage<CKdExportTemplatePage1>();
                       return page != nullptr && page->GetPreview().GetBrowser().IsShowingDocument();
                   }))
        .Do("an HTML template's preview is a web page",
            [](wxWindow&) { EXPECT_TRUE(ActivePage<CKdExportTemplatePage1>()->GetPreview().ShowsHtml()); })
        .Screenshot("export-wizard-5-template")
        .Press(kNext)
        .Do("the file starts in the Export folder, named by the template and the week",
            [this](wxWindow& sheet) {
                // The proposed name comes from the days chosen earlier: the whole week gives
                // Monday 11.03.2024 to Sunday 17.03.2024.
                EXPECT_EQ(XrcControl<wxTextCtrl>("ID_1145").In(sheet).GetValue().utf8_string(),
                          ExportFolder() + "Программа телепередач 11.03.2024-17.03.2024.htm");
            })
        .SetText("ID_1145", "")
        .Press(kNext)
        .ExpectMessage("Необходимо указать полный путь к файлу!", kIdOk)
        .SetText("ID_1145", Utf8(file))
        .Screenshot("export-wizard-6-file")
        .Press(kNext)
        .Screenshot("export-wizard-8-end")
        .Press(kFinish);
    script.RunAround([this] { shell_->ExecuteCommand(kCmdExport); });
    ASSERT_TRUE(std::filesystem::exists(file));
    // The exported file is in code page 1251, while the texts looked for are UTF-8, so it is
    // converted before the search.
    const std::string html = kd::Cp1251ToUtf8(kd::test::ReadText(file));
    EXPECT_NE(html.find("Утренний эфир"), std::string::npos);
    EXPECT_NE(html.find("Семейные истории"), std::string::npos);
    // With the fallback of 0, a list that was never stored would fail here.
    EXPECT_EQ(settings_.GetNumber("Filters\\Export", "NumFilters", 0), 5) << "the default list was stored";
}

TEST_F(ExportWizardsTest, TheNextExportStartsWithTheTemplateAndTheFolderOfTheLast)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // Into a folder not made yet.
    const std::filesystem::path folder = temp_.Path() / "tv" / "week";
    DialogScript first;
    // Four times Next passes the welcome, days, time and filter pages unchanged and stops on the
    // templates. As the days are left alone, the export covers today only.
    first.Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Choose("ID_1205", kTextLine)
        .Press(kNext)
        .SetText("ID_1145", Utf8(folder / "mine.txt"))
        .Press(kNext)
        .Press(kFinish);
    first.RunAround([this] { shell_->ExecuteCommand(kCmdExport); });
    ASSERT_TRUE(std::filesystem::exists(folder / "mine.txt"));

    DialogScript next;
    // Nothing is chosen or typed this time: the template and the file name are accepted as the
    // wizard proposes them.
    next.Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Do("the text template chosen last",
            [](wxWindow& sheet) {
                EXPECT_EQ(XrcControl<wxChoice>("ID_1205").In(sheet).GetSelection(), kTextLine);
            })
        .Press(kNext)
        .Press(kNext)
        .Press(kFinish);
    next.RunAround([this] { shell_->ExecuteCommand(kCmdExport); });
    // Only the folder is carried over, not the name "mine.txt". The new name holds a single date
    // because one day is exported, 13.03.2024, two days after the fixture's Monday.
    EXPECT_TRUE(std::filesystem::exists(folder / "Программа телепередач 13.03.2024.txt"))
        << "in the last export's folder, named by the template and today, the Wednesday";
}

TEST_F(ExportWizardsTest, AFileThatCannotBeWrittenIsSaidOnTheLastPage)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    // A folder of that name, with something in it, cannot be replaced by
    // the file.
    const std::filesystem::path file = temp_.Path() / "taken.htm";
    // Writing a file below it turns "taken.htm" into a folder that is not empty.
    kd::test::WriteFile(file / "inside.txt", "earlier");
    DialogScript script;
    script.Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Choose("ID_1205", kHtmlLine)
        .Press(kNext)
        .SetText("ID_1145", Utf8(file))
        .Press(kNext)
        .Do("the last page says that the file was not built",
            [](wxWindow& sheet) {
                // A failed export still moves on to the last page, and the outcome is read there:
                // the banner says that it failed, the text below gives the reason.
                auto& shown = *dynamic_cast<CKdPropertySheet&>(sheet).GetActivePage();
                const wxString header = kBannerControl.In(shown).GetValue();
                EXPECT_NE(header.utf8_string().find("не построен"), std::string::npos) << header.utf8_string();
                const std::string why = XrcControl<wxStaticText>("ID_1600").In(shown).GetLabel().utf8_string();
                EXPECT_NE(why.find("не записан (это папка)."), std::string::npos) << "said in Russian: " << why;
            })
        .Screenshot("export-wizard-8-failed")
        .Press(kFinish);
    script.RunAround([this] { shell_->ExecuteCommand(kCmdExport); });
    // The failed attempt has left the folder's content as it was.
    EXPECT_EQ(kd::test::ReadText(file / "inside.txt"), "earlier");
}

TEST_F(ExportWizardsTest, AJtvExportGoesThroughTheFolderPageAndBackLeadsToTheTemplates)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    const std::filesystem::path folder = temp_.Path() / "jtv";
    std::filesystem::create_directories(folder);
    DialogScript script;
    // With a JTV template the page after the templates asks for a folder instead of a file. Back
    // returns to the templates, and Next from there leads to the folder page again, where the path
    // is then entered.
    script.Press(kNext)
        .SetCheck("ID_1201", true)
        .Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Choose("ID_1205", kJtvLine)
        .Choose("ID_1295", 1)
        .Do("JTV has no preview",
            [](wxWindow& sheet) {
                // The message stands in a plain text control, so no wait for a web pane is needed
                // here.
                EXPECT_EQ(XrcControl<wxTextCtrl>("ID_1177").In(sheet).GetValue().utf8_string(),
                          "Предварительный просмотр невозможен!");
            })
        .Press(kNext)
        .Screenshot("export-wizard-7-folder")
        .Press(kBack)
        .Do("back on the templates",
            [](wxWindow& sheet) { EXPECT_TRUE(XrcControl<wxChoice>("ID_1205").In(sheet).IsShownOnScreen()); })
        .Press(kNext)
        .SetText("ID_1355", Utf8(folder))
        .Press(kNext)
        .Press(kFinish);
    script.RunAround([this] { shell_->ExecuteCommand(kCmdExport); });
    std::size_t pairs = 0;
    // Counts an index file only if a ".pdt" file of the same stem lies beside it. Each entry adds
    // 0 or 1: "a.ndx" with "a.pdt" gives 1 in all, since the ".pdt" entry itself adds nothing, and
    // a lone "a.ndx" gives 0.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        pairs += entry.path().extension() == ".ndx" && std::filesystem::exists(entry.path().parent_path() /
                                                                                (entry.path().stem().string() + ".pdt"));
    EXPECT_GE(pairs, 3u) << "a pair for each channel with programmes";
}

TEST_F(ExportWizardsTest, ACoverOfAnEncyclopediaFilmIsWrittenAndTheListEmptied)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdApp& app = shell_->GetApp();
    ASSERT_NE(app.GetCatalogue(), nullptr);
    // The film is put into the list directly, without browsing to it first. The list owns its
    // items.
    app.GetCoverList().push_back(std::make_unique<CKdHistoryItem>(1, 0, "", std::vector<std::string> {},
                                                                  std::vector<std::int32_t> {}, 0, 0, -1));
    const std::filesystem::path file = temp_.Path() / "cover.htm";
    DialogScript script;
    // The title typed on the first page is followed through to the written file and the settings,
    // both checked after the run.
    script.ExpectTitle("Создание обложки диска")
        .Screenshot("cover-wizard-1-films")
        .SetText("ID_1023", "Мои фильмы")
        .Press(kNext)
        .WaitUntil("the preview shows", kd::test::AfterLoading([] {
                       const auto* page = ActivePage<CKdCoverTemplatePage>();
                       return page != nullptr && page->GetPreview().GetBrowser().IsShowingDocument();
                   }))
        .Do("the preview is the sized sheet, its styles in a web view",
            [](wxWindow&) {
                // The reference belongs to the page now shown and is used only within this step.
                const TemplatePreview& preview = ActivePage<CKdCoverTemplatePage>()->GetPreview();
                EXPECT_TRUE(preview.ShowsHtml());
                // The pointer form of the cast gives null for another kind of view, so the check
                // fails instead of throwing.
                EXPECT_NE(dynamic_cast<wxWebView*>(&preview.GetBrowser().GetView()), nullptr);
                EXPECT_NE(preview.GetBrowser().GetDocument().find("<style"), std::string::npos);
            })
        .Screenshot("cover-wizard-2-template")
        .Press(kNext)
        .SetText("ID_1145", Utf8(file))
        .Screenshot("cover-wizard-3-file")
        .Press(kNext)
        .Screenshot("cover-wizard-4-end")
        .Press(kFinish);
    // The cover wizard is run through the dialogs object, not by a command. The cast to a
    // reference throws if the shell was given dialogs of another class.
    auto& dialogs = dynamic_cast<ShellCommandDialogs&>(shell_->GetDialogs());
    script.RunAround([&dialogs] { dialogs.RunCoverWizard(); });
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(kd::Cp1251ToUtf8(kd::test::ReadText(file)).find("Мои фильмы"), std::string::npos);
    EXPECT_TRUE(app.GetCoverList().empty()) << "a written cover empties the list";
    // The title is kept in the settings in code page 1251 and converted back for the comparison.
    EXPECT_EQ(kd::Cp1251ToUtf8(settings_.GetString("Settings\\General", "CoverTitle", "")), "Мои фильмы");
}

TEST_F(ExportWizardsTest, GoingToACoverFilmShowsItsPlaceAndEndsTheWizard)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    CKdApp& app = shell_->GetApp();
    ASSERT_NE(app.GetCatalogue(), nullptr);
    const CKdHistoryItem place(1, 0, "", {}, {}, 0, 0, -1);
    // The list receives a copy, so the local place stays valid for the comparisons whatever the
    // wizard does with the list.
    app.GetCoverList().push_back(std::make_unique<CKdHistoryItem>(place));
    DialogScript script;
    // This is the whole script: no Finish is pressed, so RunAround can return only because going
    // to the film closes the wizard.
    script.Press("ID_1501");
    auto& dialogs = dynamic_cast<ShellCommandDialogs&>(shell_->GetDialogs());
    script.RunAround([&dialogs] { dialogs.RunCoverWizard(); });
    EXPECT_EQ(app.GetViewMode(), place.GetViewMode());
    const CKdHistoryItem* shown = app.GetHistory().Newest();
    ASSERT_NE(shown, nullptr) << "the place is recorded";
    EXPECT_EQ(shown->GetMovie(), place.GetMovie());
}

TEST_F(ExportWizardsTest, ThePrintWizardEndsInThePreview)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    DialogScript script;
    // Printing has no welcome page: it opens on the days, and three times Next reaches the
    // templates as the fourth page.
    script.ExpectTitle("Печать")
        .Screenshot("print-wizard-1-days")
        .Press(kNext)
        .Press(kNext)
        .Press(kNext)
        .Screenshot("print-wizard-4-template")
        .Press(kFinish);
    script.RunAround([this] { shell_->ExecuteCommand(kCmdFilePrint); });
    // The preview is looked for in the main frame after the wizard has closed, since it is a view
    // there and not a page of the wizard.
    CKdPreviewView* preview = CKdPreviewView::Find(*shell_->GetFrame());
    ASSERT_NE(preview, nullptr);
    // No day was chosen, so the default applies: Monday the 11th plus 2 is Wednesday the 13th.
    EXPECT_EQ(preview->GetParams().FirstDay, AddDays(FixtureMonday(), 2)) << "today, the Wednesday";
}

TEST_F(ExportWizardsTest, AScheduledExportAddedInThePlannerIsFoundDueAfterADownloadPass)
{
    ASSERT_TRUE(Start(DemoDatabase()));
    const std::filesystem::path file = temp_.Path() / "auto.txt";
    DialogScript script;
    // OK is pressed three times with different effects: the first is refused because the file name
    // is missing, the second closes the editor and returns to the planner, the third closes the
    // planner. The wait between the last two lets the description of the new entry load.
    script.Screenshot("export-planner-empty")
        .Press("ID_1459")
        .Choose("ID_1208", kTextLine)
        .SetCheck("ID_1205", true)
        .Press("wxID_OK")
        .ExpectMessage("Необходимо указать полное имя файла!", kIdOk)
        .SetText("ID_1145", Utf8(file))
        .Screenshot("export-planner-editor")
        .Press("wxID_OK")
        .WaitUntil("the description shows", kd::test::AfterDescriptionLoading<CKdAutoExportsDialog>())
        .Do("the whole description shows, down to the file",
            [](wxWindow& dialog) {
                // The editor has closed by this step, so the window handed in is the planner and
                // the static cast holds.
                const WebViewPane& pane = static_cast<CKdAutoExportsDialog&>(dialog).GetDescriptionPane();
                // The document is held in code page 1251, so here the text looked for is converted
                // instead.
                EXPECT_NE(pane.GetDocument().find(kd::Utf8ToCp1251("Файл")), std::string::npos);
                EXPECT_TRUE(kd::test::ShowsWholePage(pane));
            })
        .Screenshot("export-planner-entry")
        .Press("wxID_OK");
    script.RunAround([this] { shell_->ExecuteCommand(kCmdExportPlanner); });
    // The section carries the file name of the database, so planned exports are stored for each
    // database apart.
    const char* section = "AutoExports\\Demo.kdm";
    ASSERT_EQ(settings_.GetNumber(section, "NumAutoExports", 0), 1);
    // Entries are numbered from 000. The range was not set in the script, so this week is what the
    // editor offers by itself.
    EXPECT_EQ(settings_.GetNumber(section, "Export000Range", -1), CKdAutoExport::kThisWeek);
    ASSERT_EQ(shell_->GetApp().GetAutoExports().size(), 1u);
    EXPECT_FALSE(shell_->GetApp().GetAutoExports()[0]->IsDue(true)) << "not on the periodic check";

    // The argument matches that of IsDue above: true is the periodic check, false the pass after a
    // download, for which this entry is due.
    shell_->GetProcesses().RunDueAutoExports(false);
    // The file may appear only after the call has returned, so the test waits for it before
    // reading.
    ASSERT_TRUE(WaitFor(file));
    // The heading gives the range in full, Monday to Sunday of the demo week, in line with the
    // stored range.
    EXPECT_TRUE(kd::Cp1251ToUtf8(kd::test::ReadText(file)).starts_with("Программа телепередач с 11.03.2024 по 17.03.2024"));
}

} // namespace
