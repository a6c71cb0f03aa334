/*
 * Stores a channel-day linked to its next day and compares it with a fixed byte string, then loads
 * it back and checks the links. Damaged records must raise ArchiveException. A day only points to
 * its next day and its programmes, so each loaded object has to be adopted separately.
 */
#include "core/CKdUnit.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/CKdTopic.h"
#include "platform/archive/ArchiveException.h"
#include "tests/core/RecordArchive.h"
#include "tests/platform/archive/GoldenBytes.h"

namespace {

using kd::test::Bytes;

// A channel-day of channel 3 whose next day is written inside it (a forward
// reference), holding one programme; the next day holds none. Indexes:
// class CKdUnit 1, first day 2, second day 3, class CKdTopic 4, programme 5.
const char* const kChain = "FFFF 0100 0700 'CKdUnit' | 00F8EC65 0300"
                           " | 0180 | 8049EE65 0300 | 0000 | 0000 | 0000 | 0100 44434241"
                           " | 0100 | FFFF 0100 0800 'CKdTopic' | 00F8EC65 4818EE65 00000000 | 01 'T' | 0000"
                           "   | 0300 00 00000000 00 00 00000000 00"
                           " | 0100 01000000 | 0000";

TEST(CKdUnitTest, ChainOfDaysRoundTrip)
{
    CKdTopic topic(1710028800, 1710102600, 0, "T", 3, 0, false, false);
    // One day later: 1710028800 + 86400.
    CKdUnit next(1710115200, 3);
    next.AnnouncementSources() = {0x41424344};
    CKdUnit first(1710028800, 3);
    first.SetNext(&next);
    first.Topics() = {&topic};
    // Topic and announcement sources are two separate lists, stored in that order after the
    // programmes. The true argument of HasSource selects the first list and false the second.
    first.TopicSources() = {1};
    const Bytes golden = kd::test::Hex(kChain);
    // Storing the first day alone is enough, because the next day and the programme are reached
    // through its pointers.
    EXPECT_EQ(kd::test::StoreObjects(&first), golden);

    kd::Archive archive = kd::Archive::ForLoading(golden, kd::test::StoredRegistry());
    auto loaded = archive.Adopt(archive.ReadObject<CKdUnit>());
    // The next day and the programme can be reached only through the first day, so that one is
    // adopted first.
    auto loadedNext = archive.Adopt(loaded->GetNext());
    ASSERT_EQ(loaded->Topics().size(), 1u);
    auto loadedTopic = archive.Adopt(loaded->Topics()[0]);
    archive.CheckAllAdopted();
    EXPECT_EQ(loaded->GetDay(), 1710028800);
    EXPECT_EQ(loaded->GetChannel(), 3);
    EXPECT_EQ(loadedNext->GetDay(), 1710115200);
    EXPECT_EQ(loadedNext->GetNext(), nullptr);
    EXPECT_EQ(loadedTopic->GetTitle(), "T");
    EXPECT_TRUE(loaded->HasSource(1, true));
    EXPECT_FALSE(loaded->HasSource(1, false));
    EXPECT_TRUE(loadedNext->HasSource(0x41424344, false));
    EXPECT_FALSE(loadedNext->HasSource(0x41424344, true));
}

TEST(CKdUnitTest, RefusesDamagedChannelDays)
{
    // The first record is refused for its channel, since 9998 is the highest allowed. The second
    // announces one programme but has a null object in its place, which would otherwise leave a
    // null pointer in Topics().
    const char* damaged[] = {
        "FFFF 0100 0700 'CKdUnit' | 00F8EC65 0F27 | 0000 | 0000 | 0000 | 0000",   // channel 9999
        "FFFF 0100 0700 'CKdUnit' | 00F8EC65 0300 | 0000 | 0100 0000 | 0000 | 0000", // an empty programme entry
    };
    for (const char* hex : damaged) {
        const Bytes bytes = kd::test::Hex(hex);
        kd::Archive archive = kd::Archive::ForLoading(bytes, kd::test::StoredRegistry());
        EXPECT_THROW(archive.ReadObject<CKdUnit>(), kd::ArchiveException) << hex;
    }
}

} // namespace
