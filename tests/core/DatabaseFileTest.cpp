#include "core/DatabaseFile.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CKdBase.h"
#include "core/CKdCategory.h"
#include "core/CKdKernel.h"
#include "core/CKdPackedArchive.h"
#include "core/PackedArchiveKeys.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ArchiveException.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/FileContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::At;
using kd::test::DayOf;
using kd::test::FindBrokenInvariant;
using kd::test::ReadBytes;

class DatabaseFileTest : public ::testing::Test {
protected:
    kd::test::ScopedZone zone_{"Europe/Moscow"};
    const std::time_t first_ = DayOf(2024, 3, 11);
    kd::test::FixedClock clock_{At(first_, 12, 0)};
    kd::test::TempFolder folder_;
};

TEST_F(DatabaseFileTest, GeneratedDatabasesReadBackEqual)
{
    struct Case {
        const char* name;
        kd::test::GeneratedShape shape;
    };
    kd::test::GeneratedShape twoWeeks;
    twoWeeks.firstDay = first_;
    kd::test::GeneratedShape large = twoWeeks;
    large.channels = 20;
    large.perDay = 150; // 42 000 programmes
    large.films = 2000;
    large.reviewed = 500;
    for (const Case& c : {Case{"ten channels, two weeks", twoWeeks}, Case{"more than 40 000 objects", large}}) {
        SCOPED_TRACE(c.name);
        CKdBase base;
        GenerateDatabase(base, c.shape);
        const std::filesystem::path file = folder_.Path() / "base.kdb";
        const DatabaseFile::Times times{At(first_, 13, 0), At(first_, 12, 30), At(first_, 11, 0)};
        DatabaseFile().Save(file, base, times);

        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        ASSERT_GE(bytes.size(), 12u);
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("KDM\x03", 4));

        DatabaseFile::Times loadedTimes;
        const std::unique_ptr<CKdBase> loaded = DatabaseFile().Load(file, loadedTimes);
        EXPECT_EQ(loadedTimes.nextDownload, times.nextDownload);
        EXPECT_EQ(loadedTimes.lastCheck, times.lastCheck);
        EXPECT_EQ(loadedTimes.newestAdvice, times.newestAdvice);
        EXPECT_EQ(loaded->Topics().size(), base.Topics().size());
        EXPECT_EQ(FindBrokenInvariant(*loaded), "");

        // Written again, the loaded database gives the same file.
        const std::filesystem::path again = folder_.Path() / "again.kdb";
        DatabaseFile().Save(again, *loaded, loadedTimes);
        EXPECT_EQ(ReadBytes(again), bytes);
    }
}

// The stored file of a small database of every kind of record, with the
// kernel's run state, as earlier versions wrote it: any change to the writer
// or to the packing that alters a stored byte shows here.
TEST_F(DatabaseFileTest, SavedFileMatchesTheStoredFormat)
{
    CKdBase base;
    GenerateDatabase(base, kd::test::SmallShape(first_));
    CKdKernel kernel;
    for (const std::uint8_t id : {4, 9})
        kernel.GetCategories().push_back(std::make_unique<CKdCategory>(id, "c", "c", "", ""));
    kernel.GetCategories()[1]->SetSelected(true);

    const std::filesystem::path file = folder_.Path() / "small.kdb";
    DatabaseFile(&kernel).Save(file, base, DatabaseFile::Times{At(first_, 13, 0), At(first_, 12, 30), 0});
    const std::vector<std::uint8_t> golden = ReadBytes(KADRUM_FIXTURES_DIR "/database/small.kdb");
    ASSERT_FALSE(golden.empty());
    const std::vector<std::uint8_t> saved = ReadBytes(file);
    // The archive data first, for a readable difference.
    EXPECT_EQ(CKdPackedArchive::Unpack(saved, std::string(kDatabaseArchiveKey)),
              CKdPackedArchive::Unpack(golden, std::string(kDatabaseArchiveKey)));
    EXPECT_EQ(saved, golden);
}

TEST_F(DatabaseFileTest, EmptyFileIsAnEmptyDatabase)
{
    const auto file = folder_.Write("empty.kdb", "");
    DatabaseFile::Times times{1, 2, 3};
    const auto base = DatabaseFile().Load(file, times);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->Topics().empty());
    EXPECT_EQ(times.nextDownload, 1);
}

TEST_F(DatabaseFileTest, EveryTruncationIsRefusedCleanly)
{
    CKdBase base;
    GenerateDatabase(base, kd::test::SmallShape(first_));
    kd::Archive archive = kd::Archive::ForStoring();
    archive.WriteObject(&base);
    archive << std::int32_t{0} << std::int32_t{0} << std::int32_t{0};
    const std::vector<std::uint8_t> bytes = archive.TakeBytes();

    // Plain archive data is read too, so every cut reaches the object graph.
    for (std::size_t size = 1; size < bytes.size(); ++size) {
        const auto file =
            folder_.Write("cut.kdb", std::string(reinterpret_cast<const char*>(bytes.data()), size));
        DatabaseFile::Times times;
        EXPECT_THROW(DatabaseFile().Load(file, times), kd::ArchiveException) << "cut at " << size;
    }
    const auto whole = folder_.Write("whole.kdb", std::string(bytes.begin(), bytes.end()));
    DatabaseFile::Times times;
    EXPECT_EQ(DatabaseFile().Load(whole, times)->Topics().size(), 18u);
}

TEST_F(DatabaseFileTest, AFileWithAnEmptyProgrammeEntryIsRefusedCleanly)
{
    // A null in the programme list: the load fails after the list was read.
    const std::filesystem::path file =
        std::filesystem::path(KADRUM_FIXTURES_DIR) / "database" / "database-null-programme.kdm";
    DatabaseFile::Times times;
    EXPECT_THROW(DatabaseFile().Load(file, times), kd::ArchiveException);
}

// Ten changed bytes of the demo database: a programme that ends in 1970 after
// it starts in 2026. The load drops that finish (an unknown finish is
// allowed), says so, and counts the database as changed.
TEST_F(DatabaseFileTest, AProgrammeEndingBeforeItStartsLosesItsFinish)
{
    const std::filesystem::path damaged =
        std::filesystem::path(KADRUM_FIXTURES_DIR) / "database" / "database-finish-before-start.kdm";
    const auto endsBeforeStart = [](const CKdBase& base) {
        return std::count_if(base.Topics().begin(), base.Topics().end(), [](const auto& topic) {
            return topic->GetFinish() != 0 && topic->GetFinish() < topic->GetStart();
        });
    };
    DatabaseFile::Times times;
    const std::unique_ptr<CKdBase> loaded = DatabaseFile().Load(damaged, times);
    ASSERT_FALSE(loaded->Topics().empty());
    EXPECT_EQ(endsBeforeStart(*loaded), 0);
    EXPECT_EQ(loaded->GetDroppedFinishes(), 1u);
    EXPECT_TRUE(loaded->GetChangedDuringLoad());
    EXPECT_EQ(FindBrokenInvariant(*loaded), "");

    // Saved and read again it is whole.
    const std::filesystem::path file = folder_.Path() / "repaired.kdm";
    DatabaseFile().Save(file, *loaded, times);
    const std::unique_ptr<CKdBase> again = DatabaseFile().Load(file, times);
    EXPECT_EQ(again->Topics().size(), loaded->Topics().size());
    EXPECT_EQ(endsBeforeStart(*again), 0);
    EXPECT_EQ(again->GetDroppedFinishes(), 0u);
}

TEST_F(DatabaseFileTest, ChannelIdsBeyondTheTablesAreRefused)
{
    CKdBase base;
    kd::test::AddTopic(base, first_, At(first_, 10, 0), 9999, "x");
    const std::filesystem::path file = folder_.Path() / "wide.kdb";
    DatabaseFile().Save(file, base, {});
    DatabaseFile::Times times;
    EXPECT_THROW(DatabaseFile().Load(file, times), kd::ArchiveException);
}

} // namespace

namespace {

// The kernel keeps its run state (here: the categories the user chose) in the
// database file. Reading holds it apart: the kernel gets it only when the
// reader applies it, so a file refused after reading changes nothing.
TEST_F(DatabaseFileTest, TheKernelsRunStateTravelsWithTheDatabase)
{
    const auto makeKernel = [] {
        auto kernel = std::make_unique<CKdKernel>();
        for (const std::uint8_t id : {1, 2, 3})
            kernel->GetCategories().push_back(std::make_unique<CKdCategory>(id, "c", "c", "", ""));
        return kernel;
    };
    const auto selected = [](const CKdKernel& kernel) {
        std::vector<bool> flags;
        for (const auto& category : kernel.GetCategories())
            flags.push_back(category->IsSelected());
        return flags;
    };

    const auto written = makeKernel();
    written->GetCategories()[1]->SetSelected(true);
    CKdBase base;
    const auto file = folder_.Path() / "base.kdm";
    DatabaseFile(written.get()).Save(file, base, DatabaseFile::Times{});

    const auto read = makeKernel();
    read->GetCategories()[0]->SetSelected(true);
    DatabaseFile::Times times;
    DatabaseFile::RunState state;
    ASSERT_NE(DatabaseFile(read.get()).Load(file, times, &state), nullptr);
    ASSERT_TRUE(state.IsHeld());
    EXPECT_EQ(selected(*read), (std::vector<bool>{true, false, false})) << "untouched until applied";
    state.ApplyTo(*read);
    EXPECT_EQ(selected(*read), (std::vector<bool>{false, true, false}));

    // Without a kernel the state is neither written nor read; a kernel
    // reading such a file refuses it, as it does a damaged state.
    const auto bare = folder_.Path() / "bare.kdm";
    DatabaseFile().Save(bare, base, DatabaseFile::Times{});
    DatabaseFile::RunState none;
    ASSERT_NE(DatabaseFile().Load(file, times, &none), nullptr);
    EXPECT_FALSE(none.IsHeld());
    EXPECT_THROW(DatabaseFile(read.get()).Load(bare, times, &state), kd::ArchiveException);
    EXPECT_EQ(selected(*read), (std::vector<bool>{false, true, false}));
}

} // namespace
