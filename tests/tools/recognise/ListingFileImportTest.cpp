// Listing files imported into a programme database file outside the
// program.
#include "tools/recognise/ListingFileImport.h"

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/DatabaseFile.h"
#include "tests/support/FileContent.h"
#include "tests/support/FixedClock.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"

namespace {

using namespace kd::test;
namespace fs = std::filesystem;

// Leaves out the date, so 08:00 of the next day looks earlier than 19:00 although it comes later.
// The buffer holds the five characters and the closing zero.
std::string HourMinute(std::time_t moment)
{
    std::tm local{};
    localtime_r(&moment, &local);
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

// A program folder with the recognition module and a kernel of channel 7,
// an XMLTV listing of three programmes on it, and the clock on its day.
struct ImportWorld {
    // The members are built in this order, which matters: the zone and the clock stand before any
    // date is used, and home exists before the database path is formed from it.
    ScopedZone zone{"Europe/Moscow"};
    FixedClock clock{At(DayOf(2024, 3, 13), 12, 0)};
    TempFolder home;
    TempFolder work;
    fs::path listing;
    // Only a path at first. The constructor makes its folder but no file, so a first import has to
    // create the database.
    fs::path database = home.Path() / "Databases" / "Week.kdm";

    ImportWorld()
    {
        fs::create_directories(home.Path() / "Libs");
        fs::create_directories(home.Path() / "Sites");
        fs::create_directories(database.parent_path());
        fs::copy_file(LOADER_MODULE, home.Path() / "Libs" / "loader.dll");
        CKdKernel kernel;
        // The channel's title is the same as the display name in the listing; that is how the
        // programmes of id "a" get to channel 7.
        kernel.GetChannels().push_back(
            std::make_unique<CKdChannel>(7, 1, W("Первый канал"), std::vector<std::uint16_t>{}, 0, 1));
        EXPECT_TRUE(kernel.WriteFile(home.Path() / CKdKernel::kFileName));
        // The times carry no offset and are read as UTC, so 16:00 becomes 19:00 in Moscow and
        // 05:00 on the 14th becomes 08:00. The last programme has no stop, which must not keep it
        // out.
        listing = home.Write(
            "week.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tv><channel id=\"a\"><display-name>Первый канал"
            "</display-name></channel>\n"
            "<programme start=\"20240313160000\" stop=\"20240313170000\" channel=\"a\"><title>Новости</title>"
            "</programme>\n<programme start=\"20240313170000\" stop=\"20240313183000\" channel=\"a\">"
            "<title>Х/ф Амели</title><desc>О Париже</desc></programme>\n"
            "<programme start=\"20240314050000\" channel=\"a\"><title>Утро</title></programme>\n</tv>\n");
    }

    // Loads the kernel from the folder each time, so nothing but the files carries over from one
    // import to the next.
    ListingFileImport Import() const
    {
        const std::unique_ptr<CKdKernel> kernel = LoadProgramKernel(home.Path());
        return ImportListingFiles(home.Path(), {listing}, database, *kernel, work.Path());
    }

    // The database file's programmes as "channel HH:MM title".
    std::vector<std::string> Stored() const
    {
        // Meant for after an import that succeeded, since the database file has to be there and
        // readable. The lines keep the order of the database.
        const std::unique_ptr<CKdKernel> kernel = LoadProgramKernel(home.Path());
        DatabaseFile::Times times;
        const std::unique_ptr<CKdBase> base = DatabaseFile(kernel.get()).Load(database, times);
        std::vector<std::string> lines;
        for (const auto& topic : base->Topics())
            lines.push_back(std::to_string(topic->GetChannel()) + " " + HourMinute(topic->GetStart()) + " " +
                            topic->GetTitle());
        return lines;
    }
};

// Importing the same file twice must not double the programmes. The numbers tell the cases apart:
// added counts what this run brought in, programmes what the database holds afterwards.
TEST(ListingFileImportTest, ANewDatabaseGetsTheProgrammesAndASecondRunAddsNothing)
{
    const ImportWorld world;
    // 08:00 stands last because it belongs to 14 March, the day after the other two.
    const std::vector<std::string> expected{"7 19:00 " + W("Новости"), "7 20:00 " + W("Х/ф Амели"),
                                            "7 08:00 " + W("Утро")};

    const ListingFileImport first = world.Import();
    ASSERT_EQ(first.error, "");
    EXPECT_TRUE(first.created);
    EXPECT_EQ(first.recognition.recognised, std::vector<bool>{true});
    EXPECT_EQ(first.added, 3u);
    EXPECT_EQ(first.programmes, 3u);
    EXPECT_EQ(world.Stored(), expected);

    // The file is recognised again, but its three programmes are already stored: 0 added, still 3
    // in all, and the stored lines are unchanged.
    const ListingFileImport second = world.Import();
    ASSERT_EQ(second.error, "");
    EXPECT_FALSE(second.created);
    EXPECT_EQ(second.recognition.recognised, std::vector<bool>{true});
    EXPECT_EQ(second.added, 0u);
    EXPECT_EQ(second.programmes, 3u);
    EXPECT_EQ(world.Stored(), expected);
}

// First makes the bytes of two database files, then puts these and a plain text in the place of
// the database and imports over each. The import must say which file it refuses and why, and must
// not change a byte of it.
TEST(ListingFileImportTest, ADatabaseThatCannotBeTakenIsRefusedAndLeftAsItWas)
{
    std::string foreign; // a sound database on a channel the kernel lacks
    {
        // Each world lives in a block of its own, so there is never more than one at a time to set
        // the zone and the clock. Only the bytes of the file are carried out of the block.
        const ImportWorld world;
        // Locale, unit and topic all name channel 9, while the folder's kernel has channel 7
        // alone. The file can thus be read well and fails only on the check of its channels.
        CKdBase base;
        base.Locales().push_back(std::make_unique<CKdLocale>(9, W("Чужой"), 0, true, 1));
        base.Units().push_back(std::make_unique<CKdUnit>(DayOf(2024, 3, 13), 9));
        base.Topics().push_back(std::make_unique<CKdTopic>(DayOf(2024, 3, 13), At(DayOf(2024, 3, 13), 9, 0), 0,
                                                           W("Чужое"), 9, 0, true, false));
        // The base owns the topic; the unit of the day holds a plain pointer to it. The topic must
        // therefore be in the base first and stay there as long as the unit does.
        base.Units().back()->Topics().push_back(base.Topics().back().get());
        const std::unique_ptr<CKdKernel> kernel = LoadProgramKernel(world.home.Path());
        DatabaseFile(kernel.get()).Save(world.database, base, {});
        foreign = ReadText(world.database);
    }
    std::string truncated;
    {
        const ImportWorld world;
        // A real database comes from a successful import and is then cut to half its bytes, so
        // that it begins like a sound file and breaks off.
        ASSERT_EQ(world.Import().error, "");
        truncated = ReadText(world.database);
        truncated.resize(truncated.size() / 2);
    }
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"not a database", "KADRUM? no", "is not a readable programme database"},
        {"cut in half", truncated, "is not a readable programme database"},
        {"unknown channels", foreign, "channels the kernel does not know"},
    };
    // A fresh world for each case keeps one refused file from influencing the next. The bytes are
    // written before the import, which then finds a database at the path instead of creating one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportWorld world;
        WriteFile(world.database, c.bytes);
        const ListingFileImport outcome = world.Import();
        // The message is checked in two parts, the path of the file and the reason, so the wording
        // between them may change.
        EXPECT_NE(outcome.error.find(world.database.string()), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
        EXPECT_EQ(ReadText(world.database), c.bytes);
    }

    // The same rule for another file of the folder: with an encyclopedia that cannot be read the
    // import stops before it writes, and no new database is left behind.
    const ImportWorld world;
    world.home.Write("Kadrum.cta", "not an encyclopedia");
    EXPECT_NE(world.Import().error.find("is not a readable encyclopedia"), std::string::npos);
    EXPECT_FALSE(fs::exists(world.database));
}

} // namespace
