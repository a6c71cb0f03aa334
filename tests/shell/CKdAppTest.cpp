// The application object without windows: the cached settings and their
// clamping, the design template switch, folders, auto-save timing, busy
// nesting, bookmarks and the scheduled-export section.

#include <gtest/gtest.h>

#include "core/RegistrySettings.h"
#include "platform/settings/MemorySettingsStore.h"
#include "shell/CKdApp.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace rs = RegistrySettings;

namespace {

// Building app_ does not read the store; a test puts its values in place and then calls
// LoadSettings. store_ and home_ come before app_, which is built from them.
class CKdAppTest : public ::testing::Test {
protected:
    void WriteTemplate(const std::string& name, const std::string& xml)
    {
        std::filesystem::create_directories(home_.Path() / "Design");
        home_.Write("Design/" + name, xml);
    }
    // Writes one entry and leaves NumBookmarks alone. A test that wants the entry loaded has to
    // store the count as well; one that wants a stale entry leaves the count out.
    void Bookmark(int number, std::int32_t movie)
    {
        CKdHistoryItem(2, 0, "", {}, {}, 0, movie, -1).SaveToRegistry(store_, "Bookmarks", number);
    }

    kd::test::TempFolder home_;
    kd::MemorySettingsStore store_;
    CKdApp app_ {store_, home_.Path()};
};

TEST_F(CKdAppTest, EmptyStoreGivesTheDefaults)
{
    EXPECT_EQ(app_.GetRangeNowBefore(), 30); // the object's own value until the first load
    ASSERT_TRUE(app_.LoadSettings());

    EXPECT_EQ(app_.GetMaxConnections(), 4);
    EXPECT_EQ(app_.GetDurationPrograms(), 60);
    EXPECT_EQ(app_.GetDurationExperts(), 600);
    EXPECT_EQ(app_.GetDurationTryAgain(), 10);
    EXPECT_EQ(app_.GetConnectionType(), 2);
    EXPECT_FALSE(app_.GetFastLoadMode());
    EXPECT_TRUE(app_.GetRemindAtMorning());
    EXPECT_TRUE(app_.GetRemindBefore());
    EXPECT_EQ(app_.GetRemindMinutes(), 10);
    EXPECT_TRUE(app_.GetAutoSave());
    EXPECT_TRUE(app_.GetAutoSaveOnExit());
    EXPECT_EQ(app_.GetAutoSaveDuration(), 60);
    EXPECT_EQ(app_.GetRangeNowBefore(), 10);
    EXPECT_EQ(app_.GetRangeNowAfter(), 60);
    EXPECT_EQ(app_.GetRangeNowUpdate(), 5);
    EXPECT_EQ(app_.GetDayRanges(), 0u);
    EXPECT_FALSE(app_.GetTimeRanges());
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(app_.GetTimeRange(n), CKdApp::TimeRange {}) << n;
    EXPECT_EQ(app_.GetTemplate(), "default.kdz");
    EXPECT_TRUE(app_.GetBookmarks().empty());
    EXPECT_EQ(app_.GetSearchState(), (CKdApp::SearchState {0, 0, 1, 1, 0, 0}));
    // -1 means that the history has no current place, the state in which AddBookmark answers
    // NoPlace.
    EXPECT_EQ(app_.GetHistory().GetPosition(), -1);
}

TEST_F(CKdAppTest, StoredValuesAreReadUnderTheirNames)
{
    // Written through the setting's own definition, while the others are written by section and
    // name as they stand in the store.
    rs::DurationExperts.Write(store_, 120);
    // 0x10003 is 65539; its low 16 bits are 3, which is what the getter returns.
    store_.SetNumber("Settings\\Connections", "ConnectionType", 0x10003); // 16 bits used
    store_.SetNumber("Settings\\Connections", "FastLoadMode", 5);          // any non-zero is on
    store_.SetNumber("Settings\\General", "AutoSave", 0);
    // 0 is a legal value here and must not be mistaken for a missing one, which would give 5.
    store_.SetNumber("Views\\DataGrid", "RangeNowUpdate", 0);
    // 127 is 0x7F, the seven lowest bits set.
    store_.SetNumber("Settings\\Connections", "DayRanges", 127);
    // A range is kept as a switch and two times in minutes from midnight: 480 is 08:00 and 600 is
    // 10:00.
    store_.SetNumber("Settings\\Connections", "TimeRange3", 1);
    store_.SetNumber("Settings\\Connections", "TimeRange3Start", 480);
    store_.SetNumber("Settings\\Connections", "TimeRange3Finish", 600);

    app_.LoadSettings();

    EXPECT_EQ(app_.GetDurationExperts(), 120);
    EXPECT_EQ(app_.GetConnectionType(), 3);
    EXPECT_TRUE(app_.GetFastLoadMode());
    EXPECT_FALSE(app_.GetAutoSave());
    EXPECT_EQ(app_.GetRangeNowUpdate(), 0);
    EXPECT_EQ(app_.GetDayRanges(), 127u);
    EXPECT_EQ(app_.GetTimeRange(3), (CKdApp::TimeRange {true, 480, 600}));
    // Ranges are numbered from 1 to 4; asking for a number beyond that gives an empty range.
    EXPECT_EQ(app_.GetTimeRange(5), CKdApp::TimeRange {});
}

TEST_F(CKdAppTest, NumbersOutsideTheirRangeAreClamped)
{
    struct Case {
        const char* section;
        const char* name;
        std::int32_t stored;
        // A pointer to the getter lets one table cover settings that are read through different
        // methods.
        std::int32_t (CKdApp::*get)() const;
        std::int32_t expected;
    };
    // Two lower limits are at work: 1 for the number of connections and the load durations, and 0
    // for the reminder, auto-save and range minutes, where 0 is itself a usable value. The 40
    // connections show that a value far above the default is left alone.
    const Case cases[] = {
        {"Settings\\Connections", "MaxConnections", 0, &CKdApp::GetMaxConnections, 1},
        {"Settings\\Connections", "MaxConnections", -3, &CKdApp::GetMaxConnections, 1},
        {"Settings\\Connections", "MaxConnections", 40, &CKdApp::GetMaxConnections, 40},
        {"Settings\\Connections", "DurationPrograms", 0, &CKdApp::GetDurationPrograms, 1},
        {"Settings\\Connections", "DurationExperts", -600, &CKdApp::GetDurationExperts, 1},
        {"Settings\\Connections", "DurationTryAgain", 0, &CKdApp::GetDurationTryAgain, 1},
        {"Settings\\General", "RemindMinutes", -1, &CKdApp::GetRemindMinutes, 0},
        {"Settings\\General", "AutoSaveDuration", -60, &CKdApp::GetAutoSaveDuration, 0},
        {"Settings\\General", "AutoSaveDuration", 0, &CKdApp::GetAutoSaveDuration, 0},
        {"Views\\DataGrid", "RangeNowBefore", -10, &CKdApp::GetRangeNowBefore, 0},
        {"Views\\DataGrid", "RangeNowAfter", -1, &CKdApp::GetRangeNowAfter, 0},
        {"Views\\DataGrid", "RangeNowUpdate", -5, &CKdApp::GetRangeNowUpdate, 0},
    };
    for (const Case& c : cases) {
        // A store of its own for each case, so that a value from an earlier row cannot reach a
        // later one.
        kd::MemorySettingsStore store;
        store.SetNumber(c.section, c.name, c.stored);
        CKdApp app(store, home_.Path());
        app.LoadSettings();
        EXPECT_EQ((app.*c.get)(), c.expected) << c.name << " " << c.stored;
    }

    // -30 is raised to 0 and 5000 lowered to 1440, which is 24 * 60 minutes. The switch was not
    // stored and stays off, yet the times are still clamped.
    store_.SetNumber("Settings\\Connections", "TimeRange1Start", -30);
    store_.SetNumber("Settings\\Connections", "TimeRange1Finish", 5000);
    app_.LoadSettings();
    EXPECT_EQ(app_.GetTimeRange(1), (CKdApp::TimeRange {false, 0, 1440}));
}

TEST_F(CKdAppTest, ChangedTemplateSwitchesTheDesignAndAnUnchangedOneDoesNothing)
{
    // The spaces around both texts are there to be trimmed; the theme is reported as "Office XP"
    // and the folder becomes Design/blue/.
    WriteTemplate("default.kdz", "<?xml version=\"1.0\"?><Design><Theme> Office XP </Theme>"
                                 "<Directory> blue </Directory></Design>");
    std::vector<std::string> themes;
    // Set before the first load, because that load is the one that switches the design.
    app_.SetDesignChangedHandler([&](const std::string& theme) { themes.push_back(theme); });

    app_.LoadSettings();
    // The template name has not changed since the first load, so the handler must not be called
    // again; the list of themes keeps its single entry.
    app_.LoadSettings();

    EXPECT_EQ(themes, std::vector<std::string> {"Office XP"});
    EXPECT_EQ(app_.GetDesignDirectory(), "blue");
    EXPECT_EQ(app_.GetDataFolder(CKdApp::kChosenDesign), app_.GetProgramFolder() + "Design/blue/");
}

TEST_F(CKdAppTest, DesignTemplateFilesOfEveryShape)
{
    struct Case {
        const char* xml;
        bool loaded;
        const char* theme;
        const char* directory;
    };
    // A blank element and a missing one differ: blank texts fall back to the default theme and
    // directory and the file still loads, while a missing element or broken XML makes it fail.
    const Case cases[] = {
        {"<Design><Theme>Native XP</Theme><Directory>d1</Directory></Design>", true, "Native XP", "d1"},
        {"<Design><Theme>  </Theme><Directory></Directory></Design>", true, "Office 2007 R2 LunaBlue", "default"},
        // The theme read before a missing directory still counts.
        {"<Design><Theme>Office 2003</Theme></Design>", false, "Office 2003", "previous"},
        {"<Design><Directory>d2</Directory></Design>", false, "", "previous"},
        {"<Design><Theme>", false, "", "previous"},
    };
    for (const Case& c : cases) {
        kd::MemorySettingsStore store;
        CKdApp app(store, home_.Path());
        WriteTemplate("previous.kdz", "<Design><Theme>x</Theme><Directory>previous</Directory></Design>");
        WriteTemplate("case.kdz", c.xml);
        // The first load gives the application a known theme and directory. After a failed file
        // the directory must still be "previous", while the theme is overwritten: a file without
        // one leaves it empty, not "x".
        rs::Template.Write(store, "previous.kdz");
        app.LoadSettings();
        // The name has to change between the two loads, as an unchanged template is not read
        // again.
        rs::Template.Write(store, "case.kdz");
        app.LoadSettings();

        EXPECT_EQ(app.GetThemeName(), c.theme) << c.xml;
        EXPECT_EQ(app.GetDesignDirectory(), c.directory) << c.xml;
        std::string theme;
        // LoadSettings does not show whether the template was read, so the file is loaded once
        // more directly to get the result. The theme it hands back was checked above and is
        // ignored here.
        EXPECT_EQ(app.LoadDesignTemplate(theme), c.loaded) << c.xml;
    }
}

TEST_F(CKdAppTest, FoldersEndWithASeparatorAndUnknownKindsGiveTheProgramFolder)
{
    const std::string home = app_.GetProgramFolder();
    // The program folder is kept in the Windows-1251 code page, so the UTF-8 path of the test
    // folder is converted before comparing.
    EXPECT_EQ(home, kd::Utf8ToCp1251(home_.Path().string()) + "/");
    // A missing separator is added, and one that is already there is not doubled.
    EXPECT_EQ(CKdApp(store_, "relative").GetProgramFolder(), "relative/");
    EXPECT_EQ(CKdApp(store_, "/data/Kadrum/").GetProgramFolder(), "/data/Kadrum/");

    EXPECT_EQ(app_.GetLibsFolder(), home + "Libs/");
    EXPECT_EQ(app_.GetCacheFolder(), home + "Cache/");
    EXPECT_EQ(app_.GetIncomingCacheFolder(), home + "Cache/incoming/");
    EXPECT_EQ(app_.GetSitesFolder(), home + "Sites/");
    EXPECT_EQ(app_.GetSoundsFolder(), home + "Sounds/");
    EXPECT_EQ(app_.GetDatabasesFolder(), home + "Databases/");
    EXPECT_EQ(app_.GetIncomingFolder(), home + "Incoming/");

    // 8 and -1 lie on either side of the known kinds and fall back to the program folder itself,
    // which is why their folder is empty.
    const std::pair<int, const char*> kinds[] = {
        {0, "Catalogues/"}, {1, "Design/"}, {3, "Export/"}, {4, "Images/"}, {5, "Print/"},
        {6, "Design/Default/"}, {7, "Covers/"}, {8, ""}, {-1, ""},
    };
    for (const auto& [kind, folder] : kinds)
        EXPECT_EQ(app_.GetDataFolder(kind), home + folder) << kind;

    const HtmlFolders html = app_.GetHtmlFolders();
    EXPECT_EQ(html.defaultDesign, home + "Design/Default/");
    EXPECT_EQ(html.images, home + "Images/");
    EXPECT_EQ(html.program, home);
}

TEST_F(CKdAppTest, AutoSaveIsDueAfterWholeMinutes)
{
    app_.LoadSettings();
    // Large enough that a last save time of 0 lies far more than an hour back.
    const std::time_t save = 1'000'000;
    app_.SetLastSaveTime(save);
    // The default duration is 60 minutes, so 3599 seconds are too few and 3600 are enough.
    EXPECT_FALSE(app_.IsAutoSaveDue(false, save + 60 * 60 - 1));
    EXPECT_TRUE(app_.IsAutoSaveDue(false, save + 60 * 60));
    // Without this rule a clock set back would hold off saving until it had caught up with the
    // last save time.
    EXPECT_TRUE(app_.IsAutoSaveDue(false, save - 1)); // the clock was set back

    app_.SetLastSaveTime(0);
    EXPECT_TRUE(app_.IsAutoSaveDue(false, save)); // never saved: due at once

    store_.SetNumber("Settings\\General", "AutoSave", 0);
    store_.SetNumber("Settings\\General", "AutoSaveOnExit", 0);
    app_.LoadSettings();
    EXPECT_FALSE(app_.IsAutoSaveDue(false, save));
    // The first argument tells an exit from a periodic check; each asks its own setting, and both
    // are off at this point.
    EXPECT_FALSE(app_.IsAutoSaveDue(true, save));
    store_.SetNumber("Settings\\General", "AutoSaveOnExit", 1);
    app_.LoadSettings();
    // AutoSave is still 0 from above, so the answer rests on AutoSaveOnExit.
    EXPECT_TRUE(app_.IsAutoSaveDue(true, save)); // regardless of AutoSave
}

TEST_F(CKdAppTest, BusyIndicatorSeesOnlyTheOutermostSection)
{
    // Lives on the test's stack while app_ belongs to the fixture and outlives it, so nothing may
    // call SetBusy once the test body has ended.
    struct Recorder : BusyIndicator {
        void ShowBusy(bool on) override { calls.push_back(on); }
        std::vector<bool> calls;
    } recorder;
    app_.SetBusyIndicator(&recorder);

    // The nesting depth runs 1, 2, 1, 0, 0, 1. The indicator is called when the depth leaves 0 and
    // when it returns there, which gives true, false, true.
    app_.SetBusy(true);
    app_.SetBusy(true);
    app_.SetBusy(false);
    EXPECT_TRUE(app_.IsBusy());
    app_.SetBusy(false);
    // If the depth fell to -1 here, the next beginning would bring it to 0 and the indicator would
    // stay off.
    app_.SetBusy(false); // one end too many changes nothing
    app_.SetBusy(true);

    EXPECT_EQ(recorder.calls, (std::vector<bool> {true, false, true}));
}

TEST_F(CKdAppTest, BookmarksLoadOncePerStoredEntry)
{
    Bookmark(0, 11);
    Bookmark(1, 12);
    store_.SetNumber("Bookmarks", "NumBookmarks", 2);

    app_.LoadSettings();
    // A second load has to replace the list; appending would give four bookmarks.
    app_.LoadSettings();

    ASSERT_EQ(app_.GetBookmarks().size(), 2u);
    EXPECT_EQ(app_.GetBookmarks()[1]->GetMovie(), 12);
}

TEST_F(CKdAppTest, AddBookmarkRefusesTheSamePlaceAndRewritesTheSection)
{
    EXPECT_EQ(app_.AddBookmark(), CKdApp::AddResult::NoPlace);
    // The count is not stored with it, so this entry stays out of the list while its values lie in
    // the section.
    Bookmark(5, 99); // a stale entry beyond the list
    // The seventh argument is the film, 7, and comes back below as Item000MovieIndex.
    app_.GetHistory().Record(CKdHistoryItem(2, 0, "x", {"a"}, {1}, 0, 7, -1));

    EXPECT_EQ(app_.AddBookmark(), CKdApp::AddResult::Added);
    // Same place with another path text: still the same bookmark.
    app_.GetHistory().Record(CKdHistoryItem(2, 0, "x", {"b"}, {2}, 0, 7, -1));
    // The comparison leaves out the path given by the fourth and fifth arguments; {"b"}, {2} is
    // the same place as {"a"}, {1}.
    EXPECT_EQ(app_.AddBookmark(), CKdApp::AddResult::AlreadyThere);

    EXPECT_EQ(store_.GetNumber("Bookmarks", "NumBookmarks", 0), 1);
    EXPECT_EQ(store_.GetNumber("Bookmarks", "Item000MovieIndex", 0), 7);
    // Adding a bookmark clears the section before writing it; overwriting index 000 alone would
    // leave this stale value.
    EXPECT_FALSE(store_.HasValue("Bookmarks", "Item005MovieIndex"));
}

TEST_F(CKdAppTest, CoverListRefusesTheSameFilmTwice)
{
    app_.GetHistory().Record(CKdHistoryItem(2, 0, "", {}, {}, 0, 3, -1));
    EXPECT_EQ(app_.AddToCoverList(), CKdApp::AddResult::Added);
    // The history has not moved, so the second call offers film 3 again and the list stays at one
    // entry.
    EXPECT_EQ(app_.AddToCoverList(), CKdApp::AddResult::AlreadyThere);
    EXPECT_EQ(app_.GetCoverList().size(), 1u);
}

TEST_F(CKdAppTest, ScheduledExportsComeFromTheSectionOfTheDatabaseFileName)
{
    // The folder is dropped and the file name kept, so two databases of the same name in different
    // folders share one section.
    EXPECT_EQ(CKdApp::AutoExportSection("/home/u/Databases/CommonDb.kdm"), "AutoExports\\CommonDb.kdm");
    EXPECT_EQ(CKdApp::AutoExportSection("Mine.kdm"), "AutoExports\\Mine.kdm");

    store_.SetNumber("AutoExports\\Mine.kdm", "NumAutoExports", 3);
    std::vector<int> read;
    // Notes which indexes it is asked for and returns a null entry, as the test is about the calls
    // and not about the exports.
    const auto reader = [&](const kd::SettingsStore&, const std::string& section, int index) {
        EXPECT_EQ(section, "AutoExports\\Mine.kdm");
        read.push_back(index);
        return std::shared_ptr<CKdAutoExport>();
    };
    app_.LoadAutoExports("/somewhere/Mine.kdm", reader);
    // The stored count of 3 leads to one call for each index from 0 to 2, in order.
    EXPECT_EQ(read, (std::vector<int> {0, 1, 2}));

    read.clear();
    // No count is stored for this name, so the reader is not called at all.
    app_.LoadAutoExports("/somewhere/Other.kdm", reader);
    EXPECT_TRUE(read.empty());
    EXPECT_TRUE(app_.GetAutoExports().empty());
}

TEST_F(CKdAppTest, CleanCacheDeletesFilesButKeepsFolders)
{
    app_.CleanCache(); // makes the cache folder
    ASSERT_TRUE(std::filesystem::is_directory(home_.Path() / "Cache"));
    // Two levels below Cache: the cleaning empties Cache and Cache/incoming but does not go down
    // into this folder.
    std::filesystem::create_directories(home_.Path() / "Cache/incoming/deeper");
    home_.Write("Cache/a.log", "x");
    home_.Write("Cache/incoming/page.htm", "x");
    home_.Write("Cache/incoming/deeper/kept.txt", "x");

    app_.CleanCache();

    EXPECT_FALSE(std::filesystem::exists(home_.Path() / "Cache/a.log"));
    EXPECT_FALSE(std::filesystem::exists(home_.Path() / "Cache/incoming/page.htm"));
    EXPECT_TRUE(std::filesystem::exists(home_.Path() / "Cache/incoming/deeper/kept.txt"));
}

} // namespace
