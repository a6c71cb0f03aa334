/*
 * Checks how the store finds, decodes and reads blocks of a catalogue file. A block is a header of
 * three little-endian words (packed size, unpacked size, checksum) followed by a zlib stream XORed
 * with a key byte. The tests write small files, partly by hand so that the reader is checked
 * without the writer, decode a block with ReadBlock and then read values from it. The store keeps
 * one current block with a read position, and a failed ReadBlock leaves none.
 */
#include "encyclopedia/CKdStore.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "encyclopedia/CKdCatDataset.h"
#include "encyclopedia/CatalogueError.h"
#include "encyclopedia/StoreKey.h"
#include "platform/archive/FileException.h"
#include "tests/encyclopedia/CatalogueFixture.h"
#include "tools/catalogue/CatalogueFileWriter.h"
#include "tools/catalogue/StoreBuffer.h"

namespace {

using enc_test::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// One block assembled by hand: header, then a zlib stream with one stored
// deflate block holding a dataset record (key 7, list {1, 2}), each packed
// byte XORed with the key byte.
Bytes HandAssembledBlock()
{
    // The unpacked 16 bytes are the key, the list count and two values of four bytes each. The
    // checksum is taken before the XOR.
    Bytes block = {0x1B, 0x00, 0x00, 0x00,  // packed size 27
                   0x10, 0x00, 0x00, 0x00,  // unpacked size 16
                   0x3A, 0x03, 0xB8, 0x3A}; // Adler-32 of the 27 packed bytes
    // Two bytes of zlib header, 0x01 for a final stored block, the length 0x0010 and its
    // complement 0xFFEF, the 16 content bytes, then their own Adler-32, big-endian. That is
    // 0x00A8000D: the low half is 1 + 7 + 2 + 1 + 2 = 13. In all 2 + 1 + 4 + 16 + 4 = 27 bytes,
    // the packed size in the header.
    const Bytes stream = {0x78, 0x01, 0x01, 0x10, 0x00, 0xEF, 0xFF, 0x07, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
                          0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xA8, 0x00, 0x0D};
    for (auto byte : stream)
        block.push_back(byte ^ kStoreKeyByte);
    return block;
}

// A block whose checksum is right but whose packed bytes are no zlib stream.
Bytes BlockOfGarbage()
{
    // The first two bytes are a valid zlib header. The low three bits of 0x07 then announce a
    // final block of the reserved type 3, which inflating must reject.
    const Bytes packed = {0x78, 0x01, 0x07, 0x07, 0x07, 0x07};
    StoreBuffer block;
    block.DWord(static_cast<std::uint32_t>(packed.size()));
    block.DWord(4);
    // Computed over the plain packed bytes, as in a good block, so that the failure comes from
    // inflating and not from the checksum.
    block.DWord(static_cast<std::uint32_t>(adler32(adler32(0L, Z_NULL, 0), packed.data(), packed.size())));
    for (auto byte : packed)
        block.Byte(byte ^ kStoreKeyByte);
    return block.Take();
}

Bytes Block(const StoreBuffer& content) { return CatalogueFileWriter::EncodeBlock(content.Data()); }

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class StoreTest : public ::testing::Test {
protected:
    std::filesystem::path Write(const Bytes& bytes)
    {
        // Numbered names let a test write several files without overwriting an earlier one.
        const auto path = folder_.Path() / ("file" + std::to_string(++files_) + ".cta");
        enc_test::WriteFile(path, bytes);
        return path;
    }

    TempFolder folder_;
    int files_ = 0;
};

TEST_F(StoreTest, ReadsAHandAssembledBlock)
{
    CKdStore store(Write(HandAssembledBlock()));
    store.ReadBlock(0);
    ASSERT_EQ(store.BlockSize(), 16u);
    auto record = store.ReadObject<CKdCatDataset>();
    EXPECT_EQ(record->Key(), 7u);
    EXPECT_EQ(record->List().Values(), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(store.BlockRemaining(), 0u);
}

TEST_F(StoreTest, WriterEncodesTheSameBytesAReaderDecodes)
{
    StoreBuffer content;
    content.DWord(7);
    content.DWordList({1, 2});
    // A round trip: what is compared is the decoded content, not the packed bytes, which may
    // differ from the block built by hand.
    const Bytes block = Block(content);
    CKdStore store(Write(block));
    store.ReadBlock(0);
    std::vector<std::uint8_t> decoded(store.BlockSize());
    store.ReadBytes(decoded.data(), decoded.size());
    EXPECT_EQ(decoded, content.Data());
}

TEST_F(StoreTest, CurrentBlockOnlyRewindsUntilAnotherOperationForgetsIt)
{
    StoreBuffer content;
    content.DWord(0x11223344);
    // The two blocks are identical, so only their positions tell them apart.
    const Bytes first = Block(content);
    const Bytes second = Block(content);
    CKdStore store(Write(Concat({first, second})));
    const auto secondPosition = static_cast<std::uint32_t>(first.size());

    store.ReadBlock(0);
    std::uint32_t value = 0;
    store.ReadDWord(value);
    // Reading the current block again goes back to its start without decoding, so the counter
    // stays at 1 although four bytes had been read.
    store.ReadBlock(0);
    EXPECT_EQ(store.DecodedBlocks(), 1u);
    EXPECT_EQ(store.BlockPosition(), 0u);

    // SkipBlock returns where the next block begins and forgets the current one, so the next
    // ReadBlock(0) has to decode again.
    EXPECT_EQ(store.SkipBlock(0), secondPosition);
    EXPECT_FALSE(store.CurrentBlock());
    store.ReadBlock(0);
    EXPECT_EQ(store.DecodedBlocks(), 2u);

    store.Seek(0);
    std::vector<std::uint32_t> positions;
    store.ReadBlockChain(positions, 2);
    EXPECT_EQ(positions, (std::vector<std::uint32_t>{0, secondPosition}));
    EXPECT_FALSE(store.CurrentBlock());
    // The chain walk forgot the block too. The first call decodes, the second only rewinds: 3 in
    // all.
    store.ReadBlock(secondPosition);
    store.ReadBlock(secondPosition);
    EXPECT_EQ(store.DecodedBlocks(), 3u);
}

TEST_F(StoreTest, StringsEndAtAZeroByteButConsumeTheirLength)
{
    StoreBuffer content;
    content.String("");
    content.DWord(5);
    content.Bytes(Bytes{'a', 'b', 0, 'c', 'd'});
    content.Word(0xBEEF);
    CKdStore store(Write(Block(content)));
    store.ReadBlock(0);
    // The old text must be replaced even when the string read is empty.
    std::string text = "stale";
    store.ReadString(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(store.BlockPosition(), 4u);
    // All five bytes are consumed although the text ends at the zero. Stopping there would make
    // the next word 'c', 'd' instead of 0xBEEF.
    store.ReadString(text);
    EXPECT_EQ(text, "ab");
    std::uint16_t after = 0;
    store.ReadWord(after);
    EXPECT_EQ(after, 0xBEEF);
}

TEST_F(StoreTest, BlockWithoutContentIsEmpty)
{
    CKdStore store(Write(Block(StoreBuffer())));
    store.ReadBlock(0);
    // Size 0 is also what a failed read leaves, but here the block was read without an exception.
    EXPECT_EQ(store.BlockSize(), 0u);
    std::uint8_t byte = 0;
    EXPECT_THROW(store.ReadByte(byte), CatalogueError);
}

TEST_F(StoreTest, MissingFileFailsToOpen)
{
    // A file that cannot be opened is reported with a different exception type from damaged
    // content.
    EXPECT_THROW(CKdStore(folder_.Path() / "absent.cta"), kd::FileException);
}

// Damaged blocks fail with CatalogueError and leave no block current.
TEST_F(StoreTest, DamagedBlocksFailCleanly)
{
    const Bytes good = HandAssembledBlock();
    // The offsets count from the start of the block: 0 packed size, 4 unpacked size, 8 checksum,
    // 12 the first packed byte. The new bytes go in as they are, without the XOR.
    auto patched = [&good](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
        Bytes copy = good;
        std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
        return copy;
    };
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty file", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 8)},
        {"packed bytes cut short", Bytes(good.begin(), good.end() - 1)},
        {"packed size past the end", patched(0, {0xFF, 0xFF, 0x00, 0x00})},
        {"wrong checksum", patched(8, {0x3B})},
        {"unpacked size too large", patched(4, {0x11})},
        {"unpacked size too small", patched(4, {0x0F})},
        {"absurd unpacked size", patched(4, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"packed bytes changed", patched(14, {0x00})},
        {"no zlib stream", BlockOfGarbage()},
    };
    // Other exception types would fail the test too, so the absurd unpacked size must not surface
    // as a failed allocation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CKdStore store(Write(c.bytes));
        EXPECT_THROW(store.ReadBlock(0), CatalogueError);
        EXPECT_FALSE(store.CurrentBlock());
        EXPECT_EQ(store.BlockSize(), 0u);
    }
}

TEST_F(StoreTest, ReadsAreBoundedByTheBlockAndTheFile)
{
    StoreBuffer content;
    // The block has five bytes. After the length is read one is left, too few for 1000 characters
    // or 1000 items.
    content.DWord(1000); // a string length, and a count, far past the end
    content.Byte(1);
    CKdStore store(Write(Block(content)));
    store.ReadBlock(0);
    std::string text;
    EXPECT_THROW(store.ReadString(text), CatalogueError);
    // Rewinds after the failed read, so that the same four bytes are now taken as a count.
    store.ReadBlock(0);
    EXPECT_THROW(store.ReadCount(1), CatalogueError);
    store.SeekInBlock(4);
    std::uint32_t value = 0;
    EXPECT_THROW(store.ReadDWord(value), CatalogueError);
    // Position 6 lies beyond the five bytes, so the seek itself fails, not a later read.
    EXPECT_THROW(store.SeekInBlock(6), CatalogueError);

    // Two bytes are left in the file, and a raw double word needs four.
    store.Seek(static_cast<std::uint32_t>(store.FileSize() - 2));
    EXPECT_THROW(store.ReadRawDWord(value), CatalogueError);
    store.Seek(0);
    std::vector<std::uint32_t> positions;
    // The file has one block, so a chain of two runs past its end. The huge count must also end in
    // CatalogueError and not in an error from the vector.
    EXPECT_THROW(store.ReadBlockChain(positions, 2), CatalogueError);
    EXPECT_THROW(store.ReadBlockChain(positions, 0xFFFFFFFF), CatalogueError);
}

} // namespace
