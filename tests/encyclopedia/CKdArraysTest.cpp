/*
 * Checks the two array types that read records from a catalogue store: the dynamic one, which
 * splits records into blocks and keeps a limited number loaded, and the solid one, which gives way
 * when another solid array is used. Write builds a file with known arrays, the tests load them one
 * after another from the same store, and record keys show which array and index a record came
 * from. Loading leaves the store at the next array, so arrays must be loaded in the order they
 * were written.
 */
#include <gtest/gtest.h>

#include "encyclopedia/CKdCatDataset.h"
#include "encyclopedia/CKdDynamicArray.h"
#include "encyclopedia/CKdSolidArray.h"
#include "encyclopedia/CatalogueError.h"
#include "tests/encyclopedia/CatalogueFixture.h"
#include "tools/catalogue/CatalogueFileWriter.h"
#include "tools/catalogue/StoreBuffer.h"

namespace {

using Records = std::vector<std::vector<std::uint8_t>>;

// Dataset records whose key is their index plus a base, so that records of
// different arrays differ.
Records Numbered(std::uint32_t count, std::uint32_t base = 0)
{
    // The list {i, 2i} leaves out the base, so it gives the index within the array, while the key
    // also tells the array.
    Records records;
    for (std::uint32_t i = 0; i < count; ++i) {
        StoreBuffer record;
        record.DWord(base + i);
        record.DWordList({i, i * 2});
        records.push_back(record.Take());
    }
    return records;
}

class ArraysTest : public ::testing::Test {
protected:
    // A file of dynamic arrays of the given sizes, then two solid arrays.
    std::filesystem::path Write(std::initializer_list<std::uint32_t> dynamicSizes)
    {
        // The file name is fixed, so a second call within one test would overwrite the first file.
        CatalogueFileWriter writer;
        std::uint32_t base = 0;
        for (auto size : dynamicSizes) {
            writer.DynamicArray(Numbered(size, base));
            // Dynamic array n has keys from n * 100000, which keeps them apart as long as no array
            // reaches 100000 records.
            base += 100000;
        }
        writer.SolidArray(Numbered(3, 500000));
        writer.SolidArray(Numbered(2, 600000));
        const auto path = folder_.Path() / "arrays.cta";
        enc_test::WriteFile(path, writer.Bytes());
        return path;
    }

    enc_test::TempFolder folder_;
};

TEST_F(ArraysTest, BlocksHoldFiveHundredRecords)
{
    // Blocks are counted by rounding up: 1000 records fill two, and the 1001st opens a third. The
    // empty array has no blocks but must still be loaded, to move the store on to the next one.
    CKdStore store(Write({0, 1000, 1001}));
    CKdDynamicArray<CKdCatDataset> none, thousand, more;
    none.Load(store);
    thousand.Load(store);
    more.Load(store);
    EXPECT_EQ(none.BlockPositions().size(), 0u);
    EXPECT_EQ(thousand.BlockPositions().size(), 2u);
    EXPECT_EQ(more.BlockPositions().size(), 3u);
    EXPECT_EQ(more.Count(), 1001u);
    EXPECT_EQ(none.GetAt(0, store), nullptr);

    // The indexes sit on both sides of the block borders: 499 ends the first block, 500 begins the
    // second, and 1000 is alone in the third.
    for (std::uint32_t index : {0u, 499u, 500u, 501u, 999u, 1000u}) {
        SCOPED_TRACE(index);
        auto record = more.GetAt(index, store);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Key(), 200000 + index);
        EXPECT_EQ(record->List().Values(), (std::vector<std::uint32_t>{index, index * 2}));
    }
    EXPECT_EQ(more.GetAt(1001, store), nullptr);
    EXPECT_EQ(thousand.GetAt(999, store)->Key(), 100999u);
}

TEST_F(ArraysTest, CacheDropsTheLeastRecentlyUsedBeyondAThousand)
{
    CKdStore store(Write({1500}));
    CKdDynamicArray<CKdCatDataset> array;
    array.Load(store);

    // Loads 1 first, but the loop touches it again after 0, so at the end 0 is the oldest and 1
    // the next.
    auto held = array.GetAt(1, store);
    for (std::uint32_t i = 0; i < 1000; ++i)
        array.GetAt(i, store);
    EXPECT_EQ(array.LoadedCount(), 1000u);
    EXPECT_TRUE(array.IsLoaded(0));

    // A hit refreshes 0; the next miss drops 1, the oldest.
    array.GetAt(0, store);
    array.GetAt(0, store);
    array.GetAt(1000, store);
    EXPECT_EQ(array.LoadedCount(), 1000u);
    EXPECT_TRUE(array.IsLoaded(0));
    EXPECT_FALSE(array.IsLoaded(1));
    EXPECT_TRUE(array.IsLoaded(1000));

    // The dropped record stays usable while it is held; asking again loads
    // it afresh.
    EXPECT_EQ(held->Key(), 1u);
    // Comparing pointers is meaningful because held keeps the old record alive, so the new one
    // cannot get its address. Loading 1 again pushes out another record, and the count stays at
    // 1000.
    EXPECT_NE(array.GetAt(1, store), held);
    EXPECT_EQ(array.LoadedCount(), 1000u);
}

TEST_F(ArraysTest, ClearForgetsRecordsAndBlocks)
{
    CKdStore store(Write({600}));
    CKdDynamicArray<CKdCatDataset> array;
    array.Load(store);
    // Index 550 lies in the second block, so Clear has to forget more than the first.
    auto held = array.GetAt(550, store);
    array.Clear();
    EXPECT_EQ(array.Count(), 0u);
    EXPECT_EQ(array.LoadedCount(), 0u);
    EXPECT_EQ(array.GetAt(550, store), nullptr);
    EXPECT_EQ(held->Key(), 550u);
}

TEST_F(ArraysTest, OneSolidArrayIsResidentAtATime)
{
    CKdStore store(Write({}));
    CKdSolidArray<CKdCatDataset> first, second;
    first.Load(store);
    second.Load(store);
    EXPECT_EQ(first.Count(), 3u);
    // Loading a solid array decodes nothing; the block is decoded on the first access.
    EXPECT_EQ(store.DecodedBlocks(), 0u);

    auto held = first.GetAt(2, store);
    EXPECT_EQ(held->Key(), 500002u);
    first.GetAt(0, store);
    EXPECT_EQ(store.DecodedBlocks(), 1u);
    EXPECT_TRUE(first.IsResident());

    // Using the second array displaces the first, so going back to it decodes again: one block for
    // first, one for second, one more for first makes three. The record in held outlives this.
    EXPECT_EQ(second.GetAt(1, store)->Key(), 600001u);
    EXPECT_FALSE(first.IsResident());
    EXPECT_EQ(first.GetAt(0, store)->Key(), 500000u);
    EXPECT_EQ(store.DecodedBlocks(), 3u);
    EXPECT_EQ(held->Key(), 500002u);

    EXPECT_EQ(first.GetAt(3, store), nullptr);
    first.Unload();
    EXPECT_FALSE(first.IsResident());
    // After Free the array is empty, so even index 0, valid before, gives null.
    first.Free();
    EXPECT_EQ(first.Count(), 0u);
    EXPECT_EQ(first.GetAt(0, store), nullptr);
}

// A count that promises more records or blocks than the file holds fails on
// loading; a record block that lost its offset table fails on access.
TEST_F(ArraysTest, DamagedArraysFailCleanly)
{
    {
        CatalogueFileWriter writer;
        // 2000 records would need four blocks of 500, but one empty block follows.
        writer.RawDWord(2000);
        writer.Block(StoreBuffer().Data());
        const auto path = folder_.Path() / "short.cta";
        enc_test::WriteFile(path, writer.Bytes());
        CKdStore store(path);
        CKdDynamicArray<CKdCatDataset> array;
        EXPECT_THROW(array.Load(store), CatalogueError);
        // The failed load has already moved the store, so it goes back for the solid array to read
        // the same count.
        store.Seek(0);
        CKdSolidArray<CKdCatDataset> solid;
        EXPECT_THROW(solid.Load(store), CatalogueError);
    }
    {
        CatalogueFileWriter writer;
        writer.RawDWord(1);
        StoreBuffer content;
        // The count and the block chain are in order, so Load succeeds. The four bytes of content
        // hold no offset table, which shows only when a record is asked for.
        content.DWord(7);
        writer.Block(content.Data());
        const auto path = folder_.Path() / "no-table.cta";
        enc_test::WriteFile(path, writer.Bytes());
        CKdStore store(path);
        CKdDynamicArray<CKdCatDataset> array;
        array.Load(store);
        EXPECT_THROW(array.GetAt(0, store), CatalogueError);
    }
}

} // namespace
