// The application's commands without windows: the programme and
// encyclopedia view switches, the release of encyclopedia data, the import
// of listing files, the export planner's settings, the options, the search
// and the process switches.

#include <set>

#include <gtest/gtest.h>

#include "core/RegistrySettings.h"
#include "encyclopedia/CKdCatalogue.h"
#include "tests/shell/CommandFakes.h"
#include "tests/support/FileContent.h"

namespace rs = RegistrySettings;
namespace fs = std::filesystem;

namespace {

using kd::test::CommandFixture;
using kd::test::ReadText;
using kd::test::W;
using Calls = std::vector<std::string>;

// The command fixture is a separate base, not a test class itself, so the parameterised fixtures
// below can share it while deriving from a different framework class.
class ApplicationCommandsTest : public ::testing::Test, public CommandFixture {};

// Lists the files directly in the folder without entering subfolders, in no particular order. The
// iterator throws if the folder does not exist.
std::vector<fs::path> FilesIn(const fs::path& folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    return files;
}

// ---- F7 and F8 ----

struct ProgrammeViewCase {
    // Becomes part of the generated test name, so it must be unique in its table and hold nothing
    // but letters, digits and underscores.
    const char* name;
    // The view mode before the command: 0 is the programme view, 2 films and 4 festivals in the
    // rows below.
    std::uint8_t mode;
    // DatesToolBarOn before the command, with its expected state afterwards in the last field: 0
    // for the expanded programme, 1 for the compact one.
    std::int32_t stored;
    int id;
    Calls calls;
    std::int32_t value;
};
// The test framework finds this by argument lookup and prints the name in messages; without it a
// case would show as raw bytes.
void PrintTo(const ProgrammeViewCase& c, std::ostream* out) { *out << c.name; }

// The full rebuild when an encyclopedia view is left for the programme. It must stay above the
// table that copies it, because objects of one source file are initialised from top to bottom.
const Calls kFromEncyclopedia {"grid.BuildTabs", "tree.SwitchMode", "dossier.RecalcLayout", "frame.ApplyBarSettings",
                               "dossier.RefreshCurrentPane"};

// Within the programme view a command acts just when the stored setting differs, and then
// refreshes the bars and the current pane. From an encyclopedia mode the full rebuild runs even if
// the setting already fits: ExpandedFromFilms starts and ends with 0.
const ProgrammeViewCase kProgrammeViews[] = {
    {"ExpandedAlreadyShown", 0, 0, kCmdExpandedProgramme, {}, 0},
    {"CompactAlreadyShown", 0, 1, kCmdCompactProgramme, {}, 1},
    {"CompactFromExpanded", 0, 0, kCmdCompactProgramme, {"frame.ApplyBarSettings", "dossier.RefreshCurrentPane"}, 1},
    {"ExpandedFromFilms", 2, 0, kCmdExpandedProgramme, kFromEncyclopedia, 0},
    {"ExpandedFromFilmsWithDatesBar", 2, 1, kCmdExpandedProgramme, kFromEncyclopedia, 0},
    {"CompactFromFestivals", 4, 0, kCmdCompactProgramme, kFromEncyclopedia, 1},
};

class ProgrammeViewTest : public ::testing::TestWithParam<ProgrammeViewCase>, public CommandFixture {};

TEST_P(ProgrammeViewTest, SwitchesOnlyWhatDiffers)
{
    const ProgrammeViewCase& c = GetParam();
    // This sets the mode on the application object without logging a call, so the log holds
    // nothing but what the command does.
    app.SetViewMode(c.mode);
    // An arbitrary marker. Switching within the programme view must leave it at 3, while coming
    // from the encyclopedia resets the position to -1.
    app.GetHistory().SetPosition(3);
    rs::DatesToolBarOn.Write(store, c.stored);

    Choose(c.id);

    EXPECT_EQ(log.calls, c.calls);
    EXPECT_EQ(app.GetViewMode(), 0);
    EXPECT_EQ(rs::DatesToolBarOn.Read(store), c.value);
    EXPECT_EQ(app.GetHistory().GetPosition(), c.mode == 0 ? 3 : -1);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgrammeViewTest, ::testing::ValuesIn(kProgrammeViews),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationCommandsTest, SecondPressOfAnEncyclopediaKeyDoesNothing)
{
    Choose(kCmdFilmsEncyclopedia);
    Choose(kCmdFilmsEncyclopedia);
    EXPECT_EQ(app.GetViewMode(), 2);
    // These four calls come from the first press; the second adds none. The pane refresh that ends
    // the way back to the programme is not part of this direction.
    EXPECT_EQ(log.calls,
              (Calls {"grid.BuildTabs", "tree.SwitchMode", "dossier.RecalcLayout", "frame.ApplyBarSettings"}));
}

// ---- the encyclopedia's datasets ----

struct ReleaseCase {
    // A case moves from one mode to another and says whether the named dataset must have left
    // memory afterwards.
    const char* name;
    std::uint8_t from;
    std::uint8_t to;
    CatalogueDataset dataset;
    bool released;
};
void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }

// The mode being left decides what is released. FilmsByCompany goes on the way from 3 to 2 but
// stays on the way from 2 to 3, and FilmsByYear goes when leaving 2 but stays when leaving 4.
const ReleaseCase kReleases[] = {
    {"PersonsDirectors", 1, 2, CatalogueDataset::DirectorsByCountry, true},
    {"PersonsActors", 1, 0, CatalogueDataset::ActorsByCountry, true},
    {"PersonsWriters", 1, 4, CatalogueDataset::WritersByCountry, true},
    {"PersonsKeepFilmsByCountry", 1, 3, CatalogueDataset::FilmsByCountry, false},
    {"FilmsByYear", 2, 1, CatalogueDataset::FilmsByYear, true},
    {"FilmsByKeyword", 2, 0, CatalogueDataset::FilmsByKeyword, true},
    {"FilmsKeepCompanies", 2, 3, CatalogueDataset::FilmsByCompany, false},
    {"Companies", 3, 2, CatalogueDataset::FilmsByCompany, true},
    {"FestivalsKeepAll", 4, 1, CatalogueDataset::FilmsByYear, false},
    {"ProgrammesKeepAll", 0, 1, CatalogueDataset::ActorsByCountry, false},
};

class DatasetReleaseTest : public ::testing::TestWithParam<ReleaseCase>, public CommandFixture {};

TEST_P(DatasetReleaseTest, LeavingAModeReleasesItsDatasets)
{
    const ReleaseCase& c = GetParam();
    // The catalogue must be in the home folder under this name before OpenCatalogue runs.
    fs::copy_file(DEMO_CATALOGUE, home.Path() / "Kadrum.cta");
    ASSERT_TRUE(app.OpenCatalogue());
    CKdSolidArray<CKdCatDataset>& dataset = app.GetCatalogue()->Dataset(c.dataset);
    ASSERT_GT(dataset.Count(), 0u);
    // Set directly on the application, so the release logic of the commands does not run before
    // the dataset is loaded.
    app.SetViewMode(c.from);
    // Reading an entry brings the dataset into memory. Without this step a dataset that was not
    // loaded at all would pass as released.
    ASSERT_NE(app.GetCatalogue()->GetDatasetEntry(c.dataset, 0), nullptr);
    ASSERT_TRUE(dataset.IsResident());

    applicationCommands.SetViewMode(c.to, false);

    EXPECT_EQ(app.GetViewMode(), c.to);
    // Residency must be checked before the next line, because reading an entry loads a released
    // dataset again and would hide the release.
    EXPECT_EQ(dataset.IsResident(), !c.released);
    EXPECT_NE(app.GetCatalogue()->GetDatasetEntry(c.dataset, 0), nullptr) << "a released dataset loads again";
}

INSTANTIATE_TEST_SUITE_P(Modes, DatasetReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- import of listing files ----

TEST_F(ApplicationCommandsTest, ImportCopiesEachFileUnderItsOwnName)
{
    kd::test::TempFolder outside;
    std::vector<std::string> chosen;
    // The dialog hands over paths in code page 1251, so the UTF-8 paths of the test folder are
    // converted here and turned back below before the file system is asked.
    for (const char* name : {"a.xml", "b.txt", "c.zip"})
        chosen.push_back(kd::Utf8ToCp1251(outside.Write(name, std::string("content of ") + name).string()));
    dialogs.filesToImport = chosen;

    Choose(kCmdImportFiles);

    const fs::path incoming = home.Path() / "Cache/incoming";
    const std::vector<fs::path> copies = FilesIn(incoming);
    ASSERT_EQ(copies.size(), 3u);
    // Copies get new names and the folder listing has no fixed order, so they are matched by
    // content; a set makes the comparison independent of order.
    std::set<std::string> contents;
    for (const fs::path& copy : copies) {
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // the prefix.
        EXPECT_EQ(copy.filename().string().rfind("imp", 0), 0u) << copy;
        contents.insert(ReadText(copy));
    }
    EXPECT_EQ(contents, (std::set<std::string> {"content of a.xml", "content of b.txt", "content of c.zip"}));
    for (const std::string& file : chosen)
        EXPECT_TRUE(fs::exists(kd::Cp1251ToUtf8(file))) << "copied, never moved";
    EXPECT_TRUE(FilesIn(home.Path() / "Cache").empty()) << "nothing left where the copies were written";
    // One message covers the whole batch, with the plural wording for three files.
    EXPECT_EQ(boxes.Boxes(), (std::vector<kd::test::RecordingMessageBox::Shown> {
                                 {W("Файлы поставлены в очередь."), kMbIconInformation}}));
}

TEST_F(ApplicationCommandsTest, ImportSkipsUnreadableFilesSilently)
{
    kd::test::TempFolder outside;
    // The path lies in an existing folder, but the file is not created, so opening it fails.
    dialogs.filesToImport = {kd::Utf8ToCp1251((outside.Path() / "missing.xml").string())};

    Choose(kCmdImportFiles);

    EXPECT_TRUE(FilesIn(home.Path() / "Cache/incoming").empty());
    EXPECT_TRUE(FilesIn(home.Path() / "Cache").empty());
    // The message still appears, in its singular form for one chosen file; the failed copy brings
    // no box of its own.
    EXPECT_EQ(boxes.Boxes(), (std::vector<kd::test::RecordingMessageBox::Shown> {
                                 {W("Файл поставлен в очередь."), kMbIconInformation}}));

    boxes.Clear();
    // An empty list stands for a cancelled dialog.
    dialogs.filesToImport.clear();
    Choose(kCmdImportFiles);
    EXPECT_TRUE(boxes.Boxes().empty()) << "a cancelled dialog tells nothing";
}

// ---- the export planner ----

TEST_F(ApplicationCommandsTest, ExportPlannerRewritesOnlyTheOpenDatabasesSection)
{
    // Two sections are prepared: the stale value in A shows whether the old section is removed
    // before writing, and B shows that another database's exports stay untouched.
    store.SetNumber("AutoExports\\A.kdm", "NumAutoExports", 2);
    store.SetString("AutoExports\\A.kdm", "Stale", "old");
    store.SetNumber("AutoExports\\B.kdm", "NumAutoExports", 1);
    store.SetString("AutoExports\\B.kdm", "Export0", "other");
    // The section to rewrite is named after the file name of the open document, here A.kdm.
    document.SetPath(PathOf("A.kdm"));
    // Null entries are enough, as the fixture's writer notes the section and index without needing
    // an export. Three entries give the indexes 0 to 2 and replace the stored count of 2.
    dialogs.editAutoExports = [](CKdApp::AutoExportList& list) { list.assign(3, nullptr); };

    Choose(kCmdExportPlanner);

    EXPECT_EQ(store.GetNumber("AutoExports\\A.kdm", "NumAutoExports", -1), 3);
    EXPECT_FALSE(store.HasValue("AutoExports\\A.kdm", "Stale"));
    EXPECT_EQ(writtenExports, (Calls {"AutoExports\\A.kdm 0", "AutoExports\\A.kdm 1", "AutoExports\\A.kdm 2"}));
    EXPECT_EQ(store.GetNumber("AutoExports\\B.kdm", "NumAutoExports", -1), 1);
    EXPECT_EQ(store.GetString("AutoExports\\B.kdm", "Export0", ""), "other");
    EXPECT_EQ(log.calls, (Calls {"pause", "dialogs.AutoExports", "resume"}));
}

TEST_F(ApplicationCommandsTest, CancelledExportPlannerReloadsTheList)
{
    store.SetNumber("AutoExports\\A.kdm", "NumAutoExports", 2);
    document.SetPath(PathOf("A.kdm"));
    app.GetAutoExports().assign(2, nullptr);
    // The dialog edits the application's own list in place, so a cancel has to discard this third
    // entry by reloading from the store.
    dialogs.editAutoExports = [](CKdApp::AutoExportList& list) { list.push_back(nullptr); };
    dialogs.ok = false;

    Choose(kCmdExportPlanner);

    EXPECT_TRUE(app.GetAutoExports().empty()) << "what the dialog changed is gone (no reader here)";
    // The stored count is the 2 written at the start: a cancel reads the section but does not
    // write it.
    EXPECT_EQ(store.GetNumber("AutoExports\\A.kdm", "NumAutoExports", -1), 2);
    EXPECT_TRUE(writtenExports.empty());
}

// ---- settings dialogs ----

TEST_F(ApplicationCommandsTest, SettingsDialogsRunPaused)
{
    for (const int id : {kCmdOptions, kCmdSources, kCmdFilters, kCmdExportPlanner, kCmdExportSettings}) {
        // Both ways out of a dialog must resume the jobs, or a cancel would leave them paused.
        for (const bool ok : {true, false}) {
            log.calls.clear();
            dialogs.ok = ok;
            Choose(id);
            // Guards the calls to front and back below, which are undefined on an empty list.
            ASSERT_GE(log.calls.size(), 2u) << id;
            EXPECT_EQ(log.calls.front(), "pause") << id;
            EXPECT_EQ(log.calls.back(), "resume") << id;
            EXPECT_EQ(log.Count("pause"), 1) << id;
        }
    }
}

TEST_F(ApplicationCommandsTest, ChosenSourcesAreAskedForProgrammesBeforeTheJobsResume)
{
    dialogs.ok = true;
    Choose(kCmdSources);
    // The order is the point: the sources are asked while the jobs are still paused, after the
    // dialog has closed with OK.
    EXPECT_EQ(log.Only({"pause", "dialogs.Sources", "updatePrograms", "resume"}),
              (Calls {"pause", "dialogs.Sources", "updatePrograms", "resume"}));

    log.calls.clear();
    dialogs.ok = false;
    Choose(kCmdSources);
    EXPECT_EQ(log.Count("updatePrograms"), 0);
}

TEST_F(ApplicationCommandsTest, OptionsReloadEverySettingAfterOkAndCancel)
{
    // Serves both as the filter on the log and as the expected result, so other calls in between
    // do not disturb the comparison.
    const Calls reloads {"frame.ApplyBarSettings", "frame.Redraw", "tree.LoadSettings", "dossier.ReloadStyleSheets",
                         "grid.LoadGridSettings"};
    // The cancelled run has to come first: after OK the document stays modified and the kernel
    // file exists, and the checks for neither would fail.
    dialogs.ok = false;
    Choose(kCmdOptions);
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(fs::exists(app.GetKernelPath()));
    EXPECT_EQ(log.Only(reloads), reloads);

    log.calls.clear();
    dialogs.ok = true;
    Choose(kCmdOptions);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(fs::exists(app.GetKernelPath())) << "the kernel file is written";
    EXPECT_EQ(log.Only(reloads), reloads);
}

TEST_F(ApplicationCommandsTest, ChangedFiltersForgetTheSearchFilter)
{
    // The filters serve as identities: neighbouring array elements give distinct addresses to
    // compare. They are not real filter objects, so nothing here may dereference them.
    const int tokens[2] = {};
    grid.filters = {
        {reinterpret_cast<const CKdFilter*>(&tokens[0]), reinterpret_cast<const CKdFilter*>(&tokens[1])}, 0};
    dialogs.findProgramme = [](CommandDialogs::ProgrammeSearch& search) {
        search.pattern = "x";
        search.filter = 1;
    };
    Choose(kCmdFind);
    // The search must have remembered a filter first, or the checks below would prove nothing.
    ASSERT_NE(applicationCommands.GetSearchFilter(), nullptr);

    grid.filtersChanged = false;
    Choose(kCmdFilters);
    EXPECT_NE(applicationCommands.GetSearchFilter(), nullptr);
    // Once the filter list has changed, a remembered pointer may no longer belong to it, so it has
    // to be dropped.
    grid.filtersChanged = true;
    Choose(kCmdFilters);
    EXPECT_EQ(applicationCommands.GetSearchFilter(), nullptr);
}

// ---- programme search ----

TEST_F(ApplicationCommandsTest, SearchOverTheWholeProgrammeWithAnotherFilter)
{
    const int tokens[3] = {};
    const auto* second = reinterpret_cast<const CKdFilter*>(&tokens[1]);
    // The grid starts with index 2 selected, so choosing 1 in the dialog is a real change and must
    // show up as a SelectFilter call.
    grid.filters = {{reinterpret_cast<const CKdFilter*>(&tokens[0]), second,
                     reinterpret_cast<const CKdFilter*>(&tokens[2])},
                    2};
    // Fields left alone keep what the dialog was given: forward direction and reviews ignored,
    // which the log shows as "forward titles".
    dialogs.findProgramme = [](CommandDialogs::ProgrammeSearch& search) {
        search.pattern = "news";
        search.wholeWord = true;
        search.filter = 1;
    };

    Choose(kCmdFind);

    // The remembered options as the dialog first shows them.
    EXPECT_EQ(dialogs.shownSearch.pattern, "");
    EXPECT_FALSE(dialogs.shownSearch.backwards);
    EXPECT_TRUE(dialogs.shownSearch.ignoreReviews);
    EXPECT_EQ(dialogs.shownSearch.filter, 2);
    // The filter and the day view are set before the search runs, so the tree searches what the
    // user then sees.
    EXPECT_EQ(log.calls, (Calls {"dialogs.FindProgramme", "grid.SelectFilter 1", "tree.SwitchToDays",
                                 "tree.FindPattern news whole forward titles"}));
    EXPECT_EQ(tree.lastScope, second);

    log.calls.clear();
    // Repeating a search reuses the remembered pattern and options without the dialog, and selects
    // no filter or view again.
    Choose(kCmdFindNext);
    Choose(kCmdFindPrevious);
    EXPECT_EQ(log.calls,
              (Calls {"tree.FindPattern news whole forward titles", "tree.FindPattern news whole backward titles"}));
}

TEST_F(ApplicationCommandsTest, BackwardSearchInTheGridOnly)
{
    dialogs.findProgramme = [](CommandDialogs::ProgrammeSearch& search) {
        search.pattern = "news";
        // Sends the search to the grid and leaves the tree out of it. With whole words off and
        // reviews included, the logged call carries neither "whole" nor "titles".
        search.currentWindowOnly = true;
        search.backwards = true;
        search.ignoreReviews = false;
    };
    Choose(kCmdFind);
    // Previous means against the direction chosen in the dialog: after a backward search it goes
    // forward.
    Choose(kCmdFindPrevious);
    EXPECT_EQ(log.calls,
              (Calls {"dialogs.FindProgramme", "grid.FindPattern news backward", "grid.FindPattern news forward"}));

    log.calls.clear();
    dialogs.ok = false;
    Choose(kCmdFind);
    // The dialog opens with the options of the last confirmed search, recorded before the callback
    // changes them again.
    EXPECT_TRUE(dialogs.shownSearch.backwards && dialogs.shownSearch.currentWindowOnly);
    EXPECT_EQ(log.calls, (Calls {"dialogs.FindProgramme"})) << "a cancelled search does not search";
}

TEST_F(ApplicationCommandsTest, EncyclopediaSearchSwitchesToTheChosenKind)
{
    dialogs.catalogueSearch = {3, W("Мосфильм")};
    Choose(kCmdFindInEncyclopedia);
    EXPECT_EQ(app.GetViewMode(), 3);
    // The pattern travels with the mode switch, so no separate search call appears in the log.
    EXPECT_EQ(tree.lastMode.pattern, W("Мосфильм"));
    EXPECT_EQ(log.calls, (Calls {"dialogs.FindInEncyclopedia", "grid.BuildTabs", "tree.SwitchMode",
                                 "dossier.RecalcLayout", "frame.ApplyBarSettings"}));

    dialogs.ok = false;
    Choose(kCmdFindInEncyclopedia);
    EXPECT_EQ(dialogs.shownCatalogueKind, 3) << "the last kind is offered again";
}

// ---- processes, printing, files ----

TEST_F(ApplicationCommandsTest, StoppingAllProcessesAsksFirst)
{
    // The answer has to be queued before the command, which asks its question while it runs.
    boxes.QueueAnswer(kIdNo);
    Choose(kCmdStopAllProcesses);
    EXPECT_FALSE(log.Has("stopAll"));
    boxes.QueueAnswer(kIdYes);
    Choose(kCmdStopAllProcesses);
    EXPECT_EQ(log.Count("stopAll"), 1);
    const kd::test::RecordingMessageBox::Shown question {W("Процессы будут прерваны. Продолжать?"), 36};
    // Both presses ask the same question, whatever the earlier answer was.
    EXPECT_EQ(boxes.Boxes(), (std::vector<kd::test::RecordingMessageBox::Shown> {question, question}));

    Choose(kCmdStartAllProcesses);
    EXPECT_TRUE(log.Has("startInWindow"));
}

TEST_F(ApplicationCommandsTest, PrintingRefusesAnEmptyDatabase)
{
    const std::vector<kd::test::RecordingMessageBox::Shown> refusal {{W("База телепередач пуста!"), 64}};
    Choose(kCmdFilePrint); // no database yet
    EXPECT_EQ(boxes.Boxes(), refusal);
    // A database that is open but holds no programmes is refused just like none at all.
    OpenEmpty();
    Choose(kCmdFilePrint);
    EXPECT_EQ(boxes.Boxes(), refusal);
    EXPECT_FALSE(log.Has("dialogs.Print"));

    // With generated programmes the same command reaches the dialog, which shows that the refusals
    // above came from the missing data.
    OpenGenerated();
    Choose(kCmdFilePrint);
    EXPECT_TRUE(log.Has("dialogs.Print"));
}

TEST_F(ApplicationCommandsTest, FileCommandsGoToTheDocumentThenTheTreeSelectsToday)
{
    Choose(kCmdFileNew);
    Choose(kCmdFileOpen);
    // The offset from the first recent-file command is the zero-based index passed on, here 2. The
    // expected log has tree.SelectToday after New and Open but not after this one.
    Choose(kCmdRecentFile1 + 2);
    EXPECT_EQ(log.calls,
              (Calls {"files.New", "tree.SelectToday", "files.Open", "tree.SelectToday", "files.OpenRecent 2"}));
}

} // namespace
