/*
 * Pins down the rules of the settings tree held in memory: sections addressed by backslash paths,
 * each with named values that are numbers, strings or byte blocks. Values go in through the Set
 * calls and come back through a Get call of the matching kind, which falls back when the value is
 * absent or of another kind. Names ignore case, listings are sorted and cover one level, and
 * deleting a section takes its subtree along. Malformed paths are refused, and the last case runs
 * readers and writers on one store together.
 */
#include "platform/settings/MemorySettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/StringOps.h"
#include "tests/support/TestText.h"

namespace kd {
namespace {

using test::W;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Bytes = std::vector<std::uint8_t>;

TEST(MemorySettingsStore, ValuesOfEachKindRoundTrip)
{
    MemorySettingsStore store;
    // The default passed below, 7, is not in this list, so a lost value cannot pass for a stored
    // one.
    for (const std::int32_t number : {0, 1, -1, 60, INT32_MIN, INT32_MAX}) {
        ASSERT_TRUE(store.SetNumber("Settings\\General", "AutoSaveDuration", number));
        EXPECT_EQ(store.GetNumber("Settings\\General", "AutoSaveDuration", 7), number);
    }
    ASSERT_TRUE(store.SetUnsigned("Views\\DataGrid", "ColorNowBody", 0xFFFFFFFFu));
    EXPECT_EQ(store.GetUnsigned("Views\\DataGrid", "ColorNowBody", 0), 0xFFFFFFFFu);
    // Signed and unsigned numbers are one kind sharing the same 32 bits: 0xFFFFFFFF stored
    // unsigned reads back as -1.
    EXPECT_EQ(store.GetNumber("Views\\DataGrid", "ColorNowBody", 0), -1);

    const std::string title = W("Моя фильмотека") + "\x98" + W("Ёё");
    // The explicit length 14 keeps the NUL and the "z" behind it; without it the string would end
    // at the NUL.
    for (const std::string& text : {title, std::string(), std::string("a\nb\r\"q\"=x]\\\t\0z", 14)}) {
        ASSERT_TRUE(store.SetString("Settings\\General", "CoverTitle", text));
        EXPECT_EQ(store.GetString("Settings\\General", "CoverTitle", "default"), text);
    }

    // The second, empty block must come back as a present block of no bytes, not as std::nullopt.
    for (const Bytes& bytes : {Bytes{0x2c, 0, 0, 0, 0xff, 0x98}, Bytes{}}) {
        ASSERT_TRUE(store.SetBinary("Views\\General", "Placement", bytes));
        EXPECT_EQ(store.GetBinary("Views\\General", "Placement"), bytes);
    }
}

// A getter never converts between kinds: a mismatch is treated just like an absent value. Byte
// blocks take no default, so there the answer is std::nullopt.
TEST(MemorySettingsStore, AbsentOrOtherKindGivesTheDefault)
{
    MemorySettingsStore store;
    EXPECT_EQ(store.GetNumber("Settings\\Connections", "MaxConnections", 4), 4);
    EXPECT_EQ(store.GetUnsigned("Views\\DataGrid", "ColorBeforeText", 0x808080), 0x808080u);
    EXPECT_EQ(store.GetString("Settings\\General", "CoverTitle", W("Моя фильмотека")), W("Моя фильмотека"));
    EXPECT_EQ(store.GetBinary("Views\\General", "Placement"), std::nullopt);

    store.SetString("Settings\\Connections", "ProxyPort", "8080");
    store.SetNumber("Settings\\Connections", "ProxyServer", 1);
    store.SetBinary("Settings\\Connections", "ProxyUser", Bytes{1});
    // The string "8080" is not parsed as a number, so the caller gets its own default of 80.
    EXPECT_EQ(store.GetNumber("Settings\\Connections", "ProxyPort", 80), 80);
    EXPECT_EQ(store.GetString("Settings\\Connections", "ProxyServer", "none"), "none");
    EXPECT_EQ(store.GetString("Settings\\Connections", "ProxyUser", ""), "");
    EXPECT_EQ(store.GetBinary("Settings\\Connections", "ProxyPort"), std::nullopt);
    // HasValue asks only whether the name exists, whatever the kind, so it can be true where
    // GetString has just given the default.
    EXPECT_TRUE(store.HasValue("Settings\\Connections", "ProxyUser"));
}

TEST(MemorySettingsStore, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    MemorySettingsStore store;
    const std::string database = W("Фильмы.kdm");
    store.SetNumber("AutoExports\\" + database, "NumAutoExports", 2);
    // Addresses the same value as the line above through other letter cases. It has to replace the
    // 2 with 3 without adding a second entry or changing the spelling that the listings show.
    store.SetNumber("autoexports\\" + W("фИЛЬМЫ.KDM"), "numautoexports", 3);

    EXPECT_EQ(store.GetNumber("AUTOEXPORTS\\" + W("ФИЛЬМЫ.kdm"), "NUMAUTOEXPORTS", 0), 3);
    EXPECT_THAT(store.EnumerateSections(""), ElementsAre("AutoExports"));
    EXPECT_THAT(store.EnumerateSections("AutoExports"), ElementsAre(database));
    EXPECT_THAT(store.EnumerateValues("autoExports\\" + database), ElementsAre("NumAutoExports"));
}

TEST(MemorySettingsStore, ProgramSectionsAndNumberedNames)
{
    MemorySettingsStore store;
    store.SetNumber("Settings\\General", "AutoSave", 1);
    store.SetNumber("Settings\\Experts", "NumExperts", 1);
    // Numbered names are padded to three digits, so index 0 gives "Expert000ID". The L suffix
    // matters because %ld expects a long.
    store.SetNumber("Settings\\Experts", Format("Expert%03ldID", 0L), -1057);
    store.SetNumber("Settings\\Experts", Format("Expert%03ldAutoLoad", 0L), 7);
    store.SetString("Recent File List", "File1", W("/дом/Фильмы.kdm"));
    store.SetNumber("Recent File List", "UseCommonDb", 1);
    store.SetString("Filters\\View", Format("Filter%03ldTitle", 1L), W("Кино"));
    store.SetString("Filters\\View", Format("Filter%03ldChannels", 1L), "+1,2,3");
    store.SetString("Filters\\View", Format("Filter%03ldCategories", 1L), "-");

    EXPECT_EQ(store.GetString("Filters\\View", "Filter001Title", ""), W("Кино"));
    EXPECT_EQ(store.GetString("Filters\\View", "Filter001Channels", ""), "+1,2,3");
    EXPECT_EQ(store.GetString("Filters\\View", "Filter001Categories", ""), "-");
    EXPECT_EQ(store.GetNumber("Settings\\Experts", "Expert000ID", 0), -1057);
    EXPECT_EQ(store.GetString("Recent File List", "File1", ""), W("/дом/Фильмы.kdm"));

    // The order is by name and not by time of writing: "Settings" was written first but comes
    // last.
    EXPECT_THAT(store.EnumerateSections(""), ElementsAre("Filters", "Recent File List", "Settings"));
    EXPECT_THAT(store.EnumerateSections("Settings"), ElementsAre("Experts", "General"));
    // "Expert000AutoLoad" sorts before "Expert000ID" although it was written after it.
    EXPECT_THAT(store.EnumerateValues("Settings\\Experts"),
                ElementsAre("Expert000AutoLoad", "Expert000ID", "NumExperts"));
    EXPECT_THAT(store.EnumerateValues("Recent File List"), ElementsAre("File1", "UseCommonDb"));
    // "Settings" exists only as the parent of other sections. Listings do not reach down into
    // children, so it has no values of its own.
    EXPECT_THAT(store.EnumerateValues("Settings"), IsEmpty());
    // Listing an unknown section is no error and gives an empty result.
    EXPECT_THAT(store.EnumerateSections("Nowhere"), IsEmpty());
}

// A list writer deletes its section and writes the list whole, so entries
// beyond the new count are gone while the neighbouring list stays.
TEST(MemorySettingsStore, ListRewrittenAfterDeletingItsSectionLeavesNoStaleEntries)
{
    MemorySettingsStore store;
    const auto writeList = [&store](const std::string& section, const std::vector<std::string>& titles) {
        // Has to come before the writes, since it would otherwise remove the new entries too. On
        // the first call for a section there is nothing to delete, and the false result is
        // ignored.
        store.DeleteSection(section);
        store.SetNumber(section, "NumFilters", static_cast<std::int32_t>(titles.size()));
        for (std::size_t i = 0; i < titles.size(); ++i)
            store.SetString(section, Format("Filter%03ldTitle", static_cast<long>(i)), titles[i]);
    };
    writeList("Filters\\View", {"a", "b", "c"});
    writeList("Filters\\Export", {"x"});
    // Shrinks the list from three titles to one. Without the delete, Filter001Title and
    // Filter002Title would remain behind a count of 1.
    writeList("Filters\\View", {"d"});

    EXPECT_THAT(store.EnumerateValues("Filters\\View"), ElementsAre("Filter000Title", "NumFilters"));
    EXPECT_EQ(store.GetString("Filters\\View", "Filter000Title", ""), "d");
    EXPECT_FALSE(store.HasValue("Filters\\View", "Filter002Title"));
    EXPECT_EQ(store.GetString("Filters\\Export", "Filter000Title", ""), "x");
}

TEST(MemorySettingsStore, DeleteSectionRemovesTheWholeSubtreeOnly)
{
    MemorySettingsStore store;
    store.SetNumber("Filters\\View", "NumFilters", 1);
    store.SetNumber("Filters\\View\\Deep\\Deeper", "X", 1);
    // "Filters\Viewer" begins with the text "Filters\View" but is a sibling, so deletion has to
    // match whole names and not a string prefix.
    store.SetNumber("Filters\\Viewer", "NumFilters", 2);
    store.SetNumber("Filters", "Top", 3);

    // Spelled in another case than the section was made with. Both the direct value and the one
    // two levels further down have to go.
    EXPECT_TRUE(store.DeleteSection("FILTERS\\view"));
    EXPECT_FALSE(store.HasValue("Filters\\View", "NumFilters"));
    EXPECT_FALSE(store.HasValue("Filters\\View\\Deep\\Deeper", "X"));
    EXPECT_THAT(store.EnumerateSections("Filters"), ElementsAre("Viewer"));
    EXPECT_EQ(store.GetNumber("Filters\\Viewer", "NumFilters", 0), 2);
    EXPECT_EQ(store.GetNumber("Filters", "Top", 0), 3);
    // The section is already gone, and a delete that finds nothing reports false.
    EXPECT_FALSE(store.DeleteSection("Filters\\View"));
}

TEST(MemorySettingsStore, DeleteValueAndEmptySections)
{
    MemorySettingsStore store;
    store.SetNumber("Patterns\\Topic", "LastPattern", -1);
    EXPECT_TRUE(store.DeleteValue("Patterns\\Topic", "lastpattern"));
    // The value was just removed under another spelling, so a second delete has nothing to do and
    // returns false.
    EXPECT_FALSE(store.DeleteValue("Patterns\\Topic", "LastPattern"));
    EXPECT_FALSE(store.HasValue("Patterns\\Topic", "LastPattern"));
    // Like a registry key, the section outlives its last value.
    EXPECT_THAT(store.EnumerateSections("Patterns"), ElementsAre("Topic"));
}

// A doubled, leading or trailing backslash must not reach another section:
// "AutoExports\" + an empty database name may not delete every database's list.
TEST(MemorySettingsStore, MalformedPathsAddressNothing)
{
    MemorySettingsStore store;
    store.SetNumber("AutoExports\\a.kdm", "NumAutoExports", 1);
    // In turn an empty path, a lone backslash, and a trailing, leading and doubled one. The last
    // differs from the real section only by its extra backslash, so a parser that skipped empty
    // names would hit the stored list.
    for (const char* path : {"", "\\", "AutoExports\\", "\\AutoExports", "AutoExports\\\\a.kdm"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(store.SetNumber(path, "NumAutoExports", 5));
        EXPECT_FALSE(store.DeleteSection(path));
        EXPECT_FALSE(store.DeleteValue(path, "NumAutoExports"));
        // Reading through such a path gives the default, 9, rather than the stored 1 or the
        // refused 5.
        EXPECT_EQ(store.GetNumber(path, "NumAutoExports", 9), 9);
    }
    EXPECT_EQ(store.GetNumber("AutoExports\\a.kdm", "NumAutoExports", 0), 1);
    // For listing, the empty path is valid and means the root, although nothing can be written or
    // deleted there. A single name here also proves that the refused writes created no section.
    EXPECT_THAT(store.EnumerateSections(""), ElementsAre("AutoExports"));
    EXPECT_THAT(store.EnumerateValues(""), IsEmpty());
}

// Jobs read settings on their own threads while the interface writes them.
TEST(MemorySettingsStore, ConcurrentReadersAndWritersSeeWholeValues)
{
    MemorySettingsStore store;
    constexpr int kWriters = 3;
    constexpr int kRounds = 300;
    // Atomic because both reader threads may set it while they run.
    std::atomic<bool> torn {false};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        threads.emplace_back([&store, w] {
            // Each writer has a section of its own, while DurationTryAgain below is shared by all
            // three.
            const std::string section = "AutoExports\\db" + std::to_string(w);
            for (int i = 0; i < kRounds; ++i) {
                // Between this delete and the next write a reader may hold a section name whose
                // value is gone. It then gets the empty default, which counts as whole because it
                // contains nothing but "x".
                store.DeleteSection(section);
                // Lengths run from 0 to 49 and start over, so the stored text keeps changing size
                // under the readers.
                store.SetString(section, "Export000FileName", std::string(static_cast<std::size_t>(i % 50), 'x'));
                store.SetNumber("Settings\\Connections", "DurationTryAgain", i);
            }
        });
    }
    for (int r = 0; r < 2; ++r) {
        threads.emplace_back([&store, &torn] {
            for (int i = 0; i < kRounds; ++i) {
                for (const std::string& section : store.EnumerateSections("AutoExports")) {
                    const std::string name = store.GetString("AutoExports\\" + section, "Export000FileName", "");
                    if (name.find_first_not_of('x') != std::string::npos)
                        torn = true;
                }
                // The default 10 lies within 0 to 299, so a read before the first write does not
                // count as torn.
                const int minutes = store.GetNumber("Settings\\Connections", "DurationTryAgain", 10);
                if (minutes < 0 || minutes >= kRounds)
                    torn = true;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(torn);
    EXPECT_THAT(store.EnumerateSections("AutoExports"), ElementsAre("db0", "db1", "db2"));
    // The final round is 299, and 299 % 50 leaves a text of 49 characters. A lost value would show
    // as length 1, from the "?" default.
    for (int w = 0; w < kWriters; ++w)
        EXPECT_EQ(store.GetString("AutoExports\\db" + std::to_string(w), "Export000FileName", "?").size(),
                  static_cast<std::size_t>((kRounds - 1) % 50));
}

} // namespace
} // namespace kd
