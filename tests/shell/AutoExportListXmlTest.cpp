// The scheduled exports in the settings file and in the running program:
// every database's entries exported and imported whole, a refused element
// refusing the file, the due copies, and the last attempts coming back.

#include "shell/AutoExportListXml.h"

#include <gtest/gtest.h>

#include "loading/ThreadDataPayloads.h"
#include "printing/CKdAutoExport.h"
#include "shell/AutoExportSchedule.h"
#include "tests/shell/SettingsSet.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"

namespace {

using kd::test::SettingsSet;
using kd::test::W;

// zone_ and clock_ fix the hour for the due test: 08:00 UTC is 11:00 in Moscow, so a daily entry
// set for 06:00 has already come round.
class AutoExportListXmlTest : public ::testing::Test {
protected:
    // The model is handed the address of the list that sits in the same object, so an ExportSet
    // has to stay where it was built; a copy would still point at the first object's list.
    struct ExportSet {
        explicit ExportSet(const kd::SecretProtector& protector) : set(protector) { set.model.autoExports = &list; }
        SettingsSet set;
        AutoExportListXml list;
    };

    // Time is given in minutes from midnight, so 7 * 60 is 07:00. The last attempt of 0 leaves the
    // entry open to run, while an attempt a minute ago holds the third entry of the due test back.
    static CKdAutoExport Daily(const std::string& file, std::int32_t minutes)
    {
        CKdAutoExport entry;
        entry.SetTopicality(CKdAutoExport::kDaily);
        entry.SetTime(minutes);
        entry.SetFileName(file);
        entry.SetLastAttempt(0);
        return entry;
    }

    static constexpr std::time_t kNow = 1710316800; // 13 March 2024 08:00 UTC
    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::FixedClock clock_ {kNow};
    kd::test::TempFolder folder_ {"kadrum-autoexport-xml"};
    // Declared after folder_, because its key file path is taken from that folder while the
    // fixture is being built.
    kd::SecretProtector protector_ {folder_.Path() / "secret.key"};
};

TEST_F(AutoExportListXmlTest, EveryDatabasesEntriesComeBackWhole)
{
    ExportSet source(protector_);
    CKdAutoExport jtv = Daily("/srv/jtv", 7 * 60);
    jtv.SetMode(CKdAutoExport::kJtvWithAnnouncements);
    jtv.SetInTimeOnly(true);
    // The quotes here and the ampersand in the filter title below must be escaped in an XML
    // attribute, so they show whether the text survives the way out and back.
    CKdAutoExport page = Daily(W("/srv/Программа \"дня\".htm"), 20 * 60 + 15);
    page.SetTemplate("/home/u/.local/share/Kadrum/Export/html.xsl");
    page.SetMode(100);
    page.SetFilterTitle(W("Фильмы & сериалы"));
    jtv.SaveToRegistry(source.set.store, "AutoExports\\CommonDb.kdm", 0);
    page.SaveToRegistry(source.set.store, "AutoExports\\CommonDb.kdm", 1);
    // SaveToRegistry is told the index of its entry, and the number of entries is stored
    // separately; the two have to agree for the section to be complete.
    source.set.store.SetNumber("AutoExports\\CommonDb.kdm", "NumAutoExports", 2);
    jtv.SaveToRegistry(source.set.store, W("AutoExports\\Вторая.kdm"), 0);
    source.set.store.SetNumber(W("AutoExports\\Вторая.kdm"), "NumAutoExports", 1);
    const std::string file = source.set.Export();
    // 420 minutes come out as 07:00 with a leading zero, and DayOfWeek is -1 because a daily entry
    // here was given no day.
    EXPECT_NE(file.find("<AutoExport Database=\"CommonDb.kdm\" Topicality=\"1\" DayOfWeek=\"-1\" Time=\"07:00\""),
              std::string::npos)
        << file;

    ExportSet target(protector_);
    ASSERT_TRUE(target.set.Import(file, false));
    // The second import of the same file must not append to the section: the count checked below
    // is still 2.
    ASSERT_TRUE(target.set.Import(file, true));
    std::vector<CKdAutoExport> read;
    // The order of these pairs fixes what read[0], read[1] and read[2] mean below: jtv, page, and
    // jtv again from the second database.
    for (const auto& [section, index] : {std::pair {std::string("AutoExports\\CommonDb.kdm"), 0},
                                         std::pair {std::string("AutoExports\\CommonDb.kdm"), 1},
                                         std::pair {W("AutoExports\\Вторая.kdm"), 0}}) {
        read.emplace_back();
        read.back().LoadFromRegistry(target.set.store, section, index);
    }
    EXPECT_EQ(target.set.store.GetNumber("AutoExports\\CommonDb.kdm", "NumAutoExports", 0), 2);
    EXPECT_TRUE(read[0].IsEqual(jtv));
    // The file carries only the style sheet's file name; the run finds it
    // in the export folder by that name.
    EXPECT_EQ(read[1].GetTemplate(), "html.xsl");
    // With the full path put back, IsEqual can compare the remaining fields.
    read[1].SetTemplate(page.GetTemplate());
    EXPECT_TRUE(read[1].IsEqual(page));
    EXPECT_TRUE(read[2].IsEqual(jtv));
}

TEST_F(AutoExportListXmlTest, ARefusedElementRefusesTheFileAndChangesNothing)
{
    ExportSet target(protector_);
    Daily("/srv/old", 60).SaveToRegistry(target.set.store, "AutoExports\\CommonDb.kdm", 0);
    target.set.store.SetNumber("AutoExports\\CommonDb.kdm", "NumAutoExports", 1);
    const std::string before = target.set.Dump();
    // The first element is well formed and the second has 7:00 without the leading zero. A reader
    // that stored elements as it met them would already have replaced /srv/old by the time it
    // refused.
    const std::string file = "<?xml version=\"1.0\"?><Settings><Personal><AutoExports>"
                             "<AutoExport Database=\"CommonDb.kdm\" Time=\"07:00\" FileName=\"/srv/new\"/>"
                             "<AutoExport Database=\"CommonDb.kdm\" Time=\"7:00\" FileName=\"/srv/bad\"/>"
                             "</AutoExports></Personal></Settings>";
    EXPECT_FALSE(target.set.Import(file, false));
    // The whole dump is compared, so neither the old entry nor any other value in it may have
    // moved.
    EXPECT_EQ(target.set.Dump(), before);
}

TEST_F(AutoExportListXmlTest, DueCopiesGoAndTheirLastAttemptsComeBack)
{
    kd::MemorySettingsStore store;
    // At 11:00 local time the first entry is due, the default-built second one counts after a
    // load, and the third is held back by the attempt set below.
    CKdApp::AutoExportList entries {std::make_shared<CKdAutoExport>(Daily("/srv/a", 6 * 60)),
                                    std::make_shared<CKdAutoExport>(CKdAutoExport()),
                                    std::make_shared<CKdAutoExport>(Daily("/srv/c", 6 * 60))};
    entries[2]->SetLastAttempt(kNow - 60);
    const auto due = AutoExportSchedule::CopyDue(entries, true);
    ASSERT_EQ(due.size(), 1u);
    // This compares the pointers and not the entries, so it fails if the list's own object were
    // handed out.
    EXPECT_NE(due[0], entries[0]) << "a copy goes to the job";
    EXPECT_EQ(AutoExportSchedule::CopyDue(entries, false).size(), 2u) << "after a load the every-load entry too";

    AutoExportResults results;
    results.items = due;
    // results.items shares its objects with due, so the attempt is noted on the copy; entries[0]
    // stays unchanged until ApplyResults carries it over.
    results.items[0]->SetLastAttempt(kNow);
    AutoExportSchedule::ApplyResults(entries, results, store, "AutoExports\\CommonDb.kdm");
    EXPECT_EQ(entries[0]->GetLastAttempt(), kNow);
    EXPECT_EQ(store.GetNumber("AutoExports\\CommonDb.kdm", "Export000LastAttempt", 0), kNow);
    // The third entry has a last attempt in memory but was not among the results, so nothing is
    // written under its index.
    EXPECT_FALSE(store.HasValue("AutoExports\\CommonDb.kdm", "Export002LastAttempt"));
}

} // namespace
