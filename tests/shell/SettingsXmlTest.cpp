/*
 * Checks how the program's settings go out to an XML file and come back. The tests populate a
 * SettingsSet, export it to text and import that text, or a small hand-written file, into another
 * set, then compare dumps, exports or single values of the store and the kernel. Import has two
 * modes: with false it checks the file and writes nothing, with true it applies it. Several tests
 * change the store by hand and then call LoadSettings, so that the application takes up the new
 * values before the next export or import.
 */
#include <gtest/gtest.h>

#include <string>

#include "loading/ProxyPassword.h"
#include "shell/SettingsImport.h"
#include "tests/shell/SettingsSet.h"
#include "tests/support/RecordingMessageBox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::SettingsSet;
using kd::test::W;

// The file with the one change; the text to change must be there.
std::string Changed(std::string file, const std::string& from, const std::string& to)
{
    // The first match is the one changed: in "a=1 a=1", changing "a=1" to "a=2" gives "a=2 a=1". A
    // text that occurs more than once must therefore be made longer until its first match is the
    // one meant.
    const std::size_t at = file.find(from);
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns nothing.
    // The test fails, yet goes on with the unchanged file.
    EXPECT_NE(at, std::string::npos) << kd::test::U(from);
    // Calling replace with npos would throw std::out_of_range and hide the message above.
    if (at != std::string::npos)
        file.replace(at, from.size(), to);
    return file;
}

// A settings file of only the personal elements given.
std::string Personal(const std::string& elements)
{
    // There is no Common part, and sections not given are simply absent, so a test built on this
    // also needs the import to accept a partial file.
    return "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n<Settings><Personal>" + elements +
           "</Personal></Settings>";
}

// Gives the sets of one test a common key file in a temporary folder, so that a password protected
// by one set can be read by another.
class SettingsXmlTest : public ::testing::Test {
protected:
    kd::test::TempFolder folder_ {"kadrum-settings-xml"};
    // Must stay below folder_: members are initialised in the order of their declaration, and the
    // key path is built from folder_.
    kd::SecretProtector protector_ {folder_.Path() / "secret.key"};
};

TEST_F(SettingsXmlTest, ExportMatchesTheGoldenFileAndComesBackWholeThroughAnEmptySet)
{
    SettingsSet full(protector_);
    full.Populate();
    const std::string file = full.Export();
    // Compared as one string, so a changed attribute order, indent or line end in the writer fails
    // here too, even if the import would still take the file.
    EXPECT_EQ(file, kd::test::ReadText(KADRUM_FIXTURES_DIR "/settings/export.xml"));

    SettingsSet empty(protector_);
    // Taken before the check pass, to show afterwards that a file accepted with false has left the
    // store as it was.
    const std::string before = empty.Dump();
    ASSERT_TRUE(empty.Import(file, false));
    EXPECT_EQ(empty.Dump(), before) << "the check pass wrote";
    ASSERT_TRUE(empty.Import(file, true));
    // The application loads the imported values from the store, so the export that follows has to
    // be rebuilt from what was stored.
    empty.app.LoadSettings();
    EXPECT_EQ(empty.Export(), file);

    // Every value of the populated store came back as it was.
    const std::string imported = empty.Dump();
    std::size_t start = 0;
    const std::string values = full.Dump();
    // Walks the dump line by line and keeps the line end in the searched text, so that a value
    // which is merely the start of a longer one does not match: "x=4" with its line end is not
    // found in "x=45". Lines that the imported dump has in addition are allowed.
    for (std::size_t end; (end = values.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = values.substr(start, end - start + 1);
        EXPECT_NE(imported.find(line), std::string::npos) << kd::test::U(line);
    }
}

TEST_F(SettingsXmlTest, EveryChoiceOfPartsGivesAFileItsOwnImportAccepts)
{
    SettingsSet full(protector_);
    full.Populate();
    // The three low bits of choice stand for the three flags, so 0 to 7 covers each combination
    // once. Choice 5 is binary 101 and gives true, false, true.
    for (int choice = 0; choice < 8; ++choice) {
        const SettingsFileParts parts {(choice & 1) != 0, (choice & 2) != 0, (choice & 4) != 0};
        SettingsSet target(protector_);
        EXPECT_TRUE(target.Import(full.Export(parts), false)) << "parts " << choice;
    }
    // With no part chosen the declaration and an empty root are still written, which the loop
    // above has shown to be importable as choice 0.
    EXPECT_EQ(full.Export({false, false, false}),
              "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n<Settings>\r\n</Settings>");
    // The third flag alone gives the Common part. The file name holds an ampersand and angle
    // brackets, which have to be escaped inside an attribute.
    EXPECT_EQ(full.Export({false, false, true}),
              "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\r\n<Settings>\r\n\r\n  <Common>\r\n"
                  + W("    <CommonDb Enable=\"0\" FileName=\"/общая/база &amp; &lt;копия&gt;.kdm\"/>\r\n")
                  + "  </Common>\r\n</Settings>");
}

// Each file is the golden one with one value spoiled; the import refuses it
// in the check pass and leaves the store, the kernel and the database alone,
// also when the spoiled value comes after elements that would have replaced
// whole sections.
TEST_F(SettingsXmlTest, ARefusedFileChangesNothing)
{
    SettingsSet full(protector_);
    full.Populate();
    const std::string file = full.Export();
    // The text in from must match the exported file exactly, line ends included, or Changed
    // reports it as missing. what names the case in the failure messages.
    struct Case {
        const char* what;
        std::string from;
        std::string to;
    };
    // Some cases add an element instead of spoiling one. The condition case puts a good Condition
    // in front of one without its Expert, and the common database case puts an empty CommonDb in
    // front of the good one, so a valid neighbour must not carry the bad element through.
    const Case cases[] = {
        {"unknown element of the root", "  <Common>", "  <Extra/>\r\n  <Common>"},
        {"text in the root", "<Settings>\r\n", "<Settings>\r\nloose"},
        {"comment in the root", "<Settings>\r\n", "<Settings><!-- note -->\r\n"},
        {"General without attributes",
         "<General AutoStartApp=\"0\" ShowStartup=\"0\" MaximizeOnStart=\"1\" HideOnStart=\"0\" HideOnExit=\"0\" "
         "AutoSave=\"0\" AutoSaveOnExit=\"1\" AutoSaveDuration=\"45\"/>",
         "<General/>"},
        {"number of letters", "AutoSaveDuration=\"45\"", "AutoSaveDuration=\"abc\""},
        {"empty number", "NowBefore=\"20\"", "NowBefore=\"\""},
        {"port", "Port=\"3128\"", "Port=\"port\""},
        {"six days", "DayRanges=\"XXXXX--\"", "DayRanges=\"XXXXX-\""},
        {"one-digit hour", "Start=\"08:00\"", "Start=\"8:00\""},
        {"hour 25", "Finish=\"22:00\"", "Finish=\"25:00\""},
        {"minute 60", "Start=\"00:30\"", "Start=\"00:60\""},
        {"window 5", "Code=\"4\"", "Code=\"5\""},
        {"unknown colour", "ID=\"after\"", "ID=\"later\""},
        {"unknown event", "ID=\"versions\"", "ID=\"updates\""},
        {"unknown expert", "ID=\"XMLS\"", "ID=\"NONE\""},
        {"unknown adviser", "ID=\"12\"", "ID=\"13\""},
        {"archive size", "ArchiveSize=\"4\"", "ArchiveSize=\"abc\""},
        {"unknown category", "<Category ID=\"1\">", "<Category ID=\"9\">"},
        {"scheduled export refused", "Name=\"weekly\"", "Name=\"bad\""},
        {"scheduled export of no database", "Database=\"base.kdm\" Name=\"daily\"", "Database=\"\" Name=\"daily\""},
        {"scheduled export of a database in a folder", "Database=\"base.kdm\" Name=\"daily\"",
         "Database=\"old\\base.kdm\" Name=\"daily\""},
        {"filter refused", "Name=\"site\"", "Name=\"bad\""},
        {"bookmark number", "Movie=\"77\"", "Movie=\"x\""},
        {"common database without attributes", "<CommonDb Enable=\"0\"", "<CommonDb/><CommonDb Enable=\"0\""},
        // An element without the attribute that says what it is about.
        {"channel without its id", "<Channel ID=\"1\" ", "<Channel "},
        {"condition without its source", "Minutes=\"60\"/>",
         "Minutes=\"60\"><Condition Expert=\"TEST\" Minutes=\"5\"/><Condition Minutes=\"5\"/></Channel>"},
        {"expert without its id", "<Expert ID=\"XMLS\" ", "<Expert "},
        {"adviser without its id", "<Adviser ID=\"12\" ", "<Adviser "},
        {"category without its id", "<Category ID=\"1\">", "<Category>"},
        {"festival without its id", "<Festival ID=\"5\"/>", "<Festival/>"},
        {"region without its name", "<Region Name=\"Asia\"/>", "<Region/>"},
        {"scheduled export without its database", "Database=\"base.kdm\" Name=\"daily\"", "Name=\"daily\""},
    };
    for (const Case& c : cases) {
        SettingsSet target(protector_);
        target.Populate();
        // These values differ from those in the file, where AutoSaveDuration is 45 and not 5. If
        // the target matched the file, an import that wrote part of it before refusing could go
        // unnoticed.
        target.store.SetNumber("Settings\\General", "AutoSaveDuration", 5);
        target.store.SetString("Filters\\Export", "Entry000Name", "other");
        target.app.LoadSettings();
        // Both records are taken after LoadSettings, so that they describe the target with the two
        // changed values in place.
        const std::string dump = target.Dump();
        const std::string state = target.Export();
        const std::filesystem::path path = folder_.Write("spoiled.xml", Changed(file, W(c.from), W(c.to)));

        // Has to exist before the run, so that the refusal is recorded in it. A new one for each
        // case keeps the earlier messages out of the comparison.
        kd::test::RecordingMessageBox box;
        // Goes through Run with a file on disk, unlike the other tests, which hand the text to
        // SettingsSet::Import and choose the pass themselves.
        EXPECT_FALSE(SettingsImport(target.model, {}).Run(path)) << c.what;
        // The whole list of boxes is compared, so a second message for the same file would fail as
        // well as a missing one.
        const std::vector<kd::test::RecordingMessageBox::Shown> refused {
            {W("Невозможно импортировать установки! Возможно, формат данного файла на соответствует шаблону файла с "
               "установками."),
             16}};
        EXPECT_EQ(box.Boxes(), refused) << c.what;
        EXPECT_EQ(target.Dump(), dump) << c.what;
        EXPECT_EQ(target.Export(), state) << c.what;
    }
}

TEST_F(SettingsXmlTest, ValuesTheReadersAcceptAndWhereTheyGo)
{
    // elements is the inside of the Personal part; section, name and number say which stored value
    // to read afterwards and what it must be. A number of -1 means that the import wrote nothing
    // there, as -1 is the default given to GetNumber.
    struct Case {
        std::string elements;
        const char* section;
        const char* name;
        std::int32_t number;
    };
    // Worked numbers: "12ab" is read up to the first letter and gives 12. "24:59" is 24 * 60 + 59
    // = 1499 minutes and is clamped to 1440, the end of the day. In "X-X-X-X" the first character
    // is the lowest bit, so bits 0, 2, 4 and 6 are set: 1 + 4 + 16 + 64 = 85, or 0x55. OpenStyle 0
    // to 2 set the start flags, while 3 is accepted but writes none, hence -1.
    const Case cases[] = {
        {"<General AutoSaveDuration=\"0\"/>", "Settings\\General", "AutoSaveDuration", 0},
        {"<General AutoSaveDuration=\"12ab\"/>", "Settings\\General", "AutoSaveDuration", 12},
        {"<General AutoSaveDuration=\" +7\"/>", "Settings\\General", "AutoSaveDuration", 7},
        // Numbers are clamped to the ranges the program uses them in.
        {"<General AutoSaveDuration=\"-5\"/>", "Settings\\General", "AutoSaveDuration", 0},
        {"<Network MaxConnections=\"0\"/>", "Settings\\Connections", "MaxConnections", 1},
        {"<Sheduler Programs=\"0\"/>", "Settings\\Connections", "DurationPrograms", 1},
        {"<Sheduler TimeRanges=\"1\"><TimeRange Code=\"2\" Start=\"24:59\"/></Sheduler>", "Settings\\Connections", "TimeRange2Start",
         1440},
        // A flag is on for every text but "0".
        {"<General AutoSave=\"yes\"/>", "Settings\\General", "AutoSave", 1},
        {"<General AutoSave=\"0\"/>", "Settings\\General", "AutoSave", 0},
        {"<Sheduler DayRanges=\"X-X-X-X\"/>", "Settings\\Connections", "DayRanges", 0x55},
        {"<Views OpenStyle=\"0\"/>", "Settings\\General", "HideOnStart", 0},
        {"<Views OpenStyle=\"1\"/>", "Settings\\General", "MaximizeOnStart", 0},
        {"<Views OpenStyle=\"2\"/>", "Settings\\General", "HideOnStart", 1},
        {"<Views OpenStyle=\"2\"/>", "Settings\\General", "MaximizeOnStart", 1},
        {"<Views OpenStyle=\"3\"/>", "Settings\\General", "HideOnStart", -1},
        {"<Views ViewStyle=\"0\"><Color ID=\"now\" Body=\"255\"/></Views>", "Views\\DataGrid", "ColorNowText", 0},
        {"<Views ViewStyle=\"0\"><Color ID=\"now\" Body=\"255\"/></Views>", "Views\\DataGrid", "ColorNowBody", 255},
        {"<Alerts AllBlink=\"1\"><Event ID=\"reminder\" Enable=\"1\" FileName=\"ring.wav\"/></Alerts>", "Settings\\General",
         "AlertTopics", 1},
        {"<Alerts AllBlink=\"1\"><Event ID=\"reminder\" FileName=\"ring.wav\"/></Alerts>", "Settings\\General", "AlertTopicsPopup",
         0},
        {"<Alerts AllBlink=\"1\"><Event FileName=\"ring.wav\"/></Alerts>", "Settings\\General", "AlertTopics", -1},
        // A window without its number changes none.
        {"<Sheduler TimeRanges=\"1\"><TimeRange Enable=\"1\"/></Sheduler>", "Settings\\Connections", "TimeRange1", -1},
        // Elements of other names inside the personal part are skipped.
        {"<Unknown/><General AutoSave=\"0\"/>", "Settings\\General", "AutoSave", 0},
    };
    for (const Case& c : cases) {
        // A new set for each case, because the cases that expect -1 would otherwise find what an
        // earlier case had stored.
        SettingsSet target(protector_);
        const std::string file = Personal(c.elements);
        // Both passes must take the file: the odd values above count as valid, not as errors that
        // the check lets slip.
        ASSERT_TRUE(target.Import(file, false)) << c.elements;
        ASSERT_TRUE(target.Import(file, true)) << c.elements;
        EXPECT_EQ(target.store.GetNumber(c.section, c.name, -1), c.number) << c.elements;
    }
}

TEST_F(SettingsXmlTest, TheReminderEventSetsTheValuesTheReminderReads)
{
    // Enable is 0 here, and the sound, beep and popup are stored all the same, so switching the
    // event off does not lose its other choices.
    SettingsSet target(protector_);
    ASSERT_TRUE(target.Import(Personal("<Alerts AllBlink=\"1\"><Event ID=\"reminder\" Enable=\"0\" FileName=\"ring.wav\" "
                                       "Beep=\"1\" Popup=\"1\"/></Alerts>"),
                              true));
    EXPECT_EQ(target.store.GetNumber("Settings\\General", "AlertTopics", -1), 0);
    EXPECT_EQ(target.store.GetString("Settings\\General", "AlertTopicsSound", ""), "ring.wav");
    EXPECT_EQ(target.store.GetNumber("Settings\\General", "AlertTopicsBeep", -1), 1);
    EXPECT_EQ(target.store.GetNumber("Settings\\General", "AlertTopicsPopup", -1), 1);
}

TEST_F(SettingsXmlTest, AnEveryDayMaskAndAFinishOfZeroComeBackAsTheirFullForms)
{
    SettingsSet source(protector_);
    // Zero is stored for both the days and the finish. No day chosen is taken as every day, which
    // comes back as seven set bits, 127; a finish of zero is taken as midnight at the end of the
    // day, 24 * 60 = 1440.
    source.store.SetNumber("Settings\\Connections", "DayRanges", 0);
    source.store.SetNumber("Settings\\Connections", "TimeRange2Finish", 0);
    // Without this the export would not be sure to see the two values just put into the store.
    source.app.LoadSettings();
    SettingsSet target(protector_);
    ASSERT_TRUE(target.Import(source.Export(), true));
    EXPECT_EQ(target.store.GetNumber("Settings\\Connections", "DayRanges", -1), 127);
    EXPECT_EQ(target.store.GetNumber("Settings\\Connections", "TimeRange2Finish", -1), 1440);
    // A zero start stays zero, unlike a zero finish: for a start it is midnight at the beginning
    // of the day.
    EXPECT_EQ(target.store.GetNumber("Settings\\Connections", "TimeRange2Start", -1), 0);
}

TEST_F(SettingsXmlTest, ImportedFiltersReplaceOnlyTheirOwnList)
{
    SettingsSet target(protector_);
    target.Populate();
    ASSERT_TRUE(target.Import(Personal("<ExportFilters><Filter Name=\"new\"/></ExportFilters>"), true));
    EXPECT_EQ(target.store.GetNumber("Filters\\Export", "NumFilters", -1), 1);
    EXPECT_EQ(target.store.GetString("Filters\\Export", "Entry000Name", ""), "new");
    // The entry after the last new one must be gone from the store and not merely left beyond the
    // count in NumFilters.
    EXPECT_FALSE(target.store.HasValue("Filters\\Export", "Entry001Name"));
    // The view filters have a section of their own that the file does not mention, so the
    // populated entry is still there.
    EXPECT_EQ(target.store.GetNumber("Filters\\View", "NumFilters", -1), 1);
    EXPECT_EQ(target.store.GetString("Filters\\View", "Entry000Name", ""), "films");
}

TEST_F(SettingsXmlTest, ScheduledExportsAreCountedPerDatabaseAndReplaceEveryDatabasesList)
{
    SettingsSet target(protector_);
    target.Populate();
    // The two exports of b.kdm are parted by one of a.kdm, so the entry number has to be kept per
    // database: "one" becomes Entry000 and "three" Entry001 of b.kdm, although "three" is the
    // third element of the file.
    ASSERT_TRUE(target.Import(Personal("<AutoExports><AutoExport Database=\"b.kdm\" Name=\"one\"/>"
                                       "<AutoExport Database=\"a.kdm\" Name=\"two\"/>"
                                       "<AutoExport Database=\"b.kdm\" Name=\"three\"/></AutoExports>"),
                              true));
    // The full list of sections is compared, which shows that databases from Populate which the
    // file does not name have lost their lists.
    EXPECT_EQ(target.store.EnumerateSections("AutoExports"), (std::vector<std::string> {"a.kdm", "b.kdm"}));
    EXPECT_EQ(target.store.GetNumber("AutoExports\\b.kdm", "NumAutoExports", -1), 2);
    EXPECT_EQ(target.store.GetString("AutoExports\\b.kdm", "Entry001Name", ""), "three");
    EXPECT_EQ(target.store.GetNumber("AutoExports\\a.kdm", "NumAutoExports", -1), 1);
}

TEST_F(SettingsXmlTest, TheTemplateIsRefusedWhileTheProgramHasNoTemplateName)
{
    SettingsSet target(protector_);
    // The same text is tried twice, and what changes between the tries is the template name in the
    // store. The answer thus depends on the program's state and not on the file alone.
    const std::string file = Personal("<Views Template=\"night.kdz\"/>");
    EXPECT_TRUE(target.Import(file, false));
    target.store.SetString("Views\\General", "Template", "");
    target.app.LoadSettings();
    EXPECT_FALSE(target.Import(file, false));
}

TEST_F(SettingsXmlTest, ThePasswordTravelsOnlyProtected)
{
    SettingsSet source(protector_);
    // As an earlier version kept it.
    source.store.SetString("Settings\\Connections", "ProxyPass", W("секрет"));
    // The store holds the password in the clear at this point, so it is the export that has to
    // protect it.
    const std::string file = source.Export();
    EXPECT_EQ(file.find(W("секрет")), std::string::npos);

    SettingsSet target(protector_);
    ASSERT_TRUE(target.Import(file, true));
    const std::string stored = ProxyPassword::ReadProtected(target.store);
    EXPECT_TRUE(ProxyPassword::IsProtectedForm(stored));
    // The stored text is found in the file as it stands, so the import keeps the protected form
    // instead of protecting the password anew.
    EXPECT_NE(file.find(stored), std::string::npos);
    // Reading it back works because source and target use the same protector and so the same key.
    EXPECT_EQ(ProxyPassword::Read(target.store, protector_), W("секрет"));

    // A file holding it in the clear is taken, but stored protected.
    SettingsSet clear(protector_);
    ASSERT_TRUE(clear.Import(Personal("<Network FastLoadMode=\"0\"><Proxy Password=\"plain\"/></Network>"), true));
    EXPECT_TRUE(ProxyPassword::IsProtectedForm(ProxyPassword::ReadProtected(clear.store)));
    EXPECT_EQ(ProxyPassword::Read(clear.store, protector_), "plain");
}

TEST_F(SettingsXmlTest, ExpertsAdvisersAndTheCommonDatabaseGoIntoTheKernel)
{
    SettingsSet target(protector_);
    // AutoLoad 65538 is 65536 + 2, one more than 16 bits can hold by two, so the low 16 bits leave
    // 2.
    ASSERT_TRUE(target.Import(Personal("<Experts ConnectionType=\"1\"><Expert ID=\"XMLS\" AutoLoad=\"65538\"/>"
                                       "</Experts><Advisers><Adviser ID=\"12\" AutoLoad=\"3\"/></Advisers>"),
                              true));
    const CKdKernel& kernel = target.Kernel();
    EXPECT_EQ(kernel.GetExperts()[2]->GetAutoLoad(), 2); // 16 bits used
    // An expert that the file leaves out still has its loading value, in contrast to the advisers
    // below.
    EXPECT_EQ(kernel.GetExperts()[0]->GetAutoLoad(), 7);
    // Advisers the file does not name stop loading.
    EXPECT_EQ(kernel.GetAdvisers()[0]->GetAutoLoad(), 0);
    EXPECT_EQ(kernel.GetAdvisers()[1]->GetAutoLoad(), 3);
    EXPECT_EQ(target.store.GetNumber("Settings\\Connections", "ConnectionType", -1), 1);

    const std::string common = "<?xml version=\"1.0\"?><Settings><Common><CommonDb Enable=\"1\" FileName=\"c.kdm\"/>"
                               "</Common></Settings>";
    // Switched off first, so that the 1 found after the import must have come from the file.
    target.Kernel().SetCommonDbEnable(0);
    ASSERT_TRUE(target.Import(common, true));
    EXPECT_EQ(kernel.GetCommonDbEnable(), 1);
    EXPECT_EQ(kernel.GetCommonDbFileName(), "c.kdm");
}

} // namespace
