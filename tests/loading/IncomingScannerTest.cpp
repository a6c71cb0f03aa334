// The incoming folders: archives unpacked by their magic with caps and
// plain names, JTV pairs from archives and loose, the records of known
// files, files still being written.
#include "loading/IncomingScanner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "loading/QueueListingFiles.h"
#include "tests/loading/IncomingArchiveFixture.h"
#include "tests/loading/IncomingTestSupport.h"
#include "tests/loading/JtvPairFixture.h"

namespace {

using namespace kd::test;
using Texts = std::vector<std::string>;
namespace fs = std::filesystem;

// Takes UTF-8 and returns Windows-1251 bytes holding one programme, at 20:00 MSK on channel 101.
// The day and the title are the two things a caller can vary, so Listing("13.03", "Первый") must
// come back as the item "101 13.03 13.03 20:00-- Первый".
std::string Listing(const char* day, const char* title)
{
    // The channel's name makes the text Russian enough to tell its code page.
    return BlocksListing(std::string(day) + "\t101\tMSK\tПервый канал", {std::string("20:00\t") + title});
}

TEST(IncomingScannerTest, ArchivesAreUnpackedByTheirMagicAndDeleted)
{
    const std::string first = Listing("13.03", "Первый");
    const std::string second = Listing("14.03", "Второй");
    std::string corrupt = StoredRar({{"c.txt", first}});
    // Offset 32 skips the 7-byte signature and the 13-byte main header and lands on byte 12 of the
    // first entry's header. XOR with a nonzero value is certain to change the byte, whatever it
    // held.
    corrupt[7 + 13 + 12] ^= 0x55; // the entry header no longer fits its checksum
    const struct {
        const char* name;
        std::string bytes;
        Texts items;
        // Folders are cut off at both kinds of slash: "../x.txt" is recorded as "x.txt" and
        // "/abs/dir\y.txt" as "y.txt", so an entry cannot choose a place outside the cache folder.
        Texts archived; // the names the entries were recorded under
    } cases[] = {
        {"two.zip", StoredZip({{"a.txt", first}, {"b.txt", second}}),
         {"101 13.03 13.03 20:00-- Первый", "101 14.03 14.03 20:00-- Второй"}, {"a.txt", "b.txt"}},
        {"empty.zip", StoredZip({}), {}, {}},
        {"names.zip", StoredZip({{"../x.txt", first}, {"/abs/dir\\y.txt", second}}),
         {"101 13.03 13.03 20:00-- Первый", "101 14.03 14.03 20:00-- Второй"}, {"x.txt", "y.txt"}},
        {"listing.gz", Gzip(first), {"101 13.03 13.03 20:00-- Первый"}, {}},
        {"stored.rar", StoredRar({{"folder", "", ArchiveEntry::Folder}, {"r.txt", second}}),
         {"101 14.03 14.03 20:00-- Второй"}, {"r.txt"}},
        {"corrupt.rar", corrupt, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that the history and the items compared below come from
        // this one archive.
        IncomingWorld world;
        const fs::path archive = world.Drop(c.name, c.bytes);
        int activity = 0;
        // The scan is called by itself first: it unpacks but leaves recognition to the cycle
        // below, which gives the test a moment to look at the history while the unpacked files are
        // still waiting.
        world.Listings().Scanner().ScanFolder(world.folders.incoming, false, activity);
        Texts archived;
        for (const CKdFileHistory& history : world.Listings().Scanner().History()) {
            EXPECT_EQ(history.GetSaved().parent_path(), world.folders.incomingCache);
            // The recorded name is the archive's path, one separator and the entry's name. A gzip
            // file has no entries, so its record is the bare path; that is turned into "" here,
            // because substr past the end would throw.
            const std::string name = U(history.GetArchivedName());
            archived.push_back(name == archive.string() ? "" : name.substr(archive.string().size() + 1));
        }
        // The table leaves the names of listing.gz empty, but unpacking it does make one record,
        // without an entry name. It is told apart here from empty.zip and corrupt.rar, which must
        // leave no record.
        EXPECT_EQ(archived, std::string(c.name) == "listing.gz" ? Texts{""} : c.archived);
        world.Cycle();
        EXPECT_EQ(world.Items(), c.items);
        EXPECT_TRUE(world.Files(world.folders.incomingCache).empty());
        // Only what was no archive stays, as a file nothing recognised.
        EXPECT_EQ(fs::exists(archive), std::string(c.name) == "corrupt.rar");
    }
}

// Programmes of one start and channel stand in the order their files were
// taken: loose files by their own names (the queued ones too), entries in
// the order of their archive, whatever names unpacking gave them.
TEST(IncomingScannerTest, TheFilesOfAScanAreTakenInAFixedOrder)
{
    IncomingWorld world;
    std::vector<ArchiveEntry> second;
    std::vector<ArchiveEntry> first;
    // The names run backwards, so sorting the entries by name would give a to f and fail. Day,
    // time and channel are the same throughout, which leaves the order of taking as the one thing
    // that can order the items.
    for (const char* name : {"f", "e", "d", "c", "b", "a"}) {
        second.push_back({std::string(name) + ".txt", Listing("13.03", (std::string("Второй ") + name).c_str())});
        first.push_back({std::string(name) + ".txt", Listing("13.03", (std::string("Первый ") + name).c_str())});
    }
    // Queued as b before a, while the expected list has the entries of a.zip first: the archives
    // go by name, not by when they arrived.
    world.Queue("b.zip", StoredZip(second));
    world.Queue("a.zip", StoredZip(first));
    const TempFolder user;
    // Passed as z before a and expected as a before z, so the order of the import call does not
    // count either.
    const std::vector<std::string> queued = QueueListingFiles(
        {W(user.Write("z.txt", Listing("13.03", "Свободный z")).string()),
         W(user.Write("a.txt", Listing("13.03", "Свободный a")).string())},
        W(world.folder.Path().string()), W(world.folders.incomingCache.string()));
    ASSERT_EQ(queued.size(), 2u);
    world.Cycle();
    // The loose files go in the pass that unpacks the archives, the
    // entries in the next.
    Texts expected{"101 13.03 13.03 20:00-- Свободный a", "101 13.03 13.03 20:00-- Свободный z"};
    // Twelve entries follow the two loose files: f to a from a.zip, then f to a from b.zip.
    for (const char* archive : {"Первый", "Второй"})
        for (const char* name : {"f", "e", "d", "c", "b", "a"})
            expected.push_back(std::string("101 13.03 13.03 20:00-- ") + archive + " " + name);
    EXPECT_EQ(world.Items(), expected);
}

TEST(IncomingScannerTest, GzipIsKnownByItsMagicNotByItsLength)
{
    IncomingWorld world;
    // A text that the gzip reader would pass through unchanged.
    world.Drop("plain.txt", Listing("13.03", "Текст"));
    world.Cycle();
    EXPECT_EQ(world.Items(), Texts{"101 13.03 13.03 20:00-- Текст"});
    // The right item alone would not prove the point, since reading through gzip gives the same
    // text. An empty history shows that the file was not taken for an archive.
    EXPECT_TRUE(world.Listings().Scanner().History().empty());
}

TEST(IncomingScannerTest, CapsStopBombsAndArchivesKeepOnlyTheirFiles)
{
    const std::string listing = Listing("13.03", "Малый");
    const std::string big(4096, 'x');
    // The cycle cap of 1 MiB is far above the 100000 bytes of the largest case, so the other three
    // caps decide the outcomes.
    IncomingUnpacker::Limits limits;
    limits.entryBytes = 2048;
    limits.archiveBytes = 5000;
    limits.cycleBytes = 1 << 20;
    limits.entries = 3;
    const struct {
        const char* name;
        std::string bytes;
        // How many files may be left in the cache. In archive.zip a and b make 4000 bytes and c
        // would make 6000, over the cap of 5000, so two remain and even the small d is not taken.
        // In entries.zip the fourth entry is over the cap of 3. In kinds.zip the folder and the
        // link are passed over.
        std::size_t unpacked;
    } cases[] = {
        {"entry.zip", StoredZip({{"big.txt", big}, {"small.txt", listing}}), 1},
        {"archive.zip", StoredZip({{"a", std::string(2000, 'a')}, {"b", std::string(2000, 'b')},
                                    {"c", std::string(2000, 'c')}, {"d", listing}}), 2},
        {"bomb.gz", Gzip(std::string(100000, '\0')), 0},
        {"entries.zip", StoredZip({{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}}), 3},
        {"kinds.zip", StoredZip({{"dir/", "", ArchiveEntry::Folder}, {"link", "/etc/passwd", ArchiveEntry::Link},
                                  {"file.txt", listing}}), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncomingWorld world;
        const fs::path archive = world.Drop(c.name, c.bytes);
        int activity = 0;
        // The limits count at the first call of Listings in a world, which creates the
        // recognition; later calls return the same object and ignore their argument.
        world.Listings(limits).Scanner().ScanFolder(world.folders.incoming, false, activity);
        EXPECT_EQ(world.Files(world.folders.incomingCache).size(), c.unpacked);
        for (const std::string& name : world.Files(world.folders.incomingCache)) {
            EXPECT_LE(fs::file_size(world.folders.incomingCache / name), limits.entryBytes);
            // Checked separately because file_size follows a link and would report the size of its
            // target.
            EXPECT_FALSE(fs::is_symlink(world.folders.incomingCache / name));
        }
        // A capped archive is no archive: it stays as a plain file.
        EXPECT_EQ(fs::exists(archive), std::string(c.name) != "kinds.zip");
    }
}

TEST(IncomingScannerTest, JtvPairsArePairedInArchivesAndLoose)
{
    // The second programme alone has a bracketed description, so one announcement is expected, and
    // the item's title ends before the bracket.
    const JtvPair pair({{2024, 3, 13, 19, 0, "Новости"}, {2024, 3, 13, 19, 30, "Кино [Про жизнь]"}});
    // Without a site's time zone the times are the computer's local times.
    const Texts items{"101 13.03 13.03 19:00-- Новости", "101 13.03 13.03 19:30-- Кино"};
    const std::string dosName = "\x8f\xa5\xe0\xa2\xeb\xa9"; // "Первый" in cp866
    // The zip cases store the .pdt before the .ndx and the rar case the other way round, so
    // pairing must not depend on which half comes first.
    const auto dropZip = [&](IncomingWorld& world, bool utf8) {
        const std::string name = utf8 ? std::string("Первый") : dosName;
        world.Drop("jtv.zip", StoredZip({{"tv/" + name + ".pdt", pair.data, ArchiveEntry::File, utf8},
                                         {"tv/" + name + ".ndx", pair.index, ArchiveEntry::File, utf8}}));
    };
    const struct {
        const char* name;
        std::function<void(IncomingWorld&)> drop;
    } cases[] = {
        {"zip with DOS names", [&](IncomingWorld& world) { dropZip(world, false); }},
        {"zip with UTF-8 names", [&](IncomingWorld& world) { dropZip(world, true); }},
        {"rar", [&](IncomingWorld& world) {
             world.Drop("jtv.rar", StoredRar({{dosName + ".ndx", pair.index}, {dosName + ".pdt", pair.data}}));
         }},
        {"loose in Incoming", [&](IncomingWorld& world) {
             world.Drop("Первый.ndx", pair.index);
             world.Drop("Первый.pdt", pair.data);
         }},
        {"imported", [&](IncomingWorld& world) {
             const TempFolder source;
             const std::vector<std::string> files{W(source.Write("Первый.pdt", pair.data).string()),
                                                  W(source.Write("Первый.ndx", pair.index).string())};
             EXPECT_EQ(QueueListingFiles(files, W(world.folders.cache.string()),
                                         W(world.folders.incomingCache.string()))
                           .size(),
                       2u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncomingWorld world;
        // A pair names its channel by its file name alone. This alias leads from "Первый" to
        // channel 101, and a name decoded in the wrong code page would not match it.
        world.WriteAliases("101\tПервый\n");
        c.drop(world);
        world.Cycle();
        EXPECT_EQ(world.Items(), items);
        EXPECT_EQ(world.Announcements(), Texts{"101 13.03 19:30 Кино: Про жизнь"});
        EXPECT_TRUE(world.Files(world.folders.incoming).empty());
        EXPECT_TRUE(world.Files(world.folders.incomingCache).empty());
        // A recognised pair leaves no record behind, unlike a file that nothing recognised.
        EXPECT_TRUE(world.Listings().Scanner().KnownFiles().empty());
    }
}

TEST(IncomingScannerTest, UnrecognisedFilesAreAnalysedOnceUntilTheyChangeAndForgottenWhenGone)
{
    IncomingWorld world;
    const fs::path file = world.Drop("notes.txt", "nothing to see here\n");
    // Two cycles over an unchanged file must still leave one record, which is marked as done.
    world.Cycle();
    world.Cycle();
    auto& scanner = world.Listings().Scanner();
    ASSERT_EQ(scanner.KnownFiles().size(), 1u);
    EXPECT_TRUE(scanner.KnownFiles()[0]->IsDone());
    EXPECT_TRUE(fs::exists(file)); // left where the user put it

    // The bytes stay the same: a new modification time is enough to make it another file to the
    // scanner.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    world.Cycle();
    EXPECT_EQ(scanner.KnownFiles().size(), 2u); // a new file; the old record stays while the file is there

    fs::remove(file);
    world.Cycle();
    EXPECT_TRUE(scanner.KnownFiles().empty());
}

TEST(IncomingScannerTest, AFileStillBeingWrittenWaitsForTheNextScan)
{
    IncomingWorld world;
    const fs::path file = world.Drop("late.txt", Listing("13.03", "Поздний"));
    // The descriptor stays open for writing during the cycle; a read lease is refused as long as
    // it is.
    const int writer = ::open(file.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(writer, 0);
    world.Cycle();
    // Must be asked before the close. With the writer still open, "complete" can only mean that
    // leases do not work here, and the expectations below would then fail for no fault of the
    // scanner.
    const bool leases = !IncomingScanner::IsFileComplete(file);
    ::close(writer);
    if (!leases)
        GTEST_SKIP() << "this file system grants no leases";
    EXPECT_TRUE(world.Items().empty());
    // No record may be made of the waiting file, or the next cycle could take it for one already
    // analysed.
    EXPECT_TRUE(world.Listings().Scanner().KnownFiles().empty());
    world.Cycle();
    EXPECT_EQ(world.Items(), Texts{"101 13.03 13.03 20:00-- Поздний"});
}

} // namespace
