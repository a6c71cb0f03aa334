/*
 * Appends every item to one growing byte buffer, so the order of calls is the order in the file.
 * The array methods write an uncompressed count first, gather the records in a StoreBuffer and
 * hand it to Block, which stores what EncodeBlock returns.
 */
#include "tools/catalogue/CatalogueFileWriter.h"

#include <stdexcept>
#include <zlib.h>

#include "encyclopedia/StoreKey.h"
#include "tools/catalogue/StoreBuffer.h"

std::vector<std::uint8_t> CatalogueFileWriter::EncodeBlock(std::span<const std::uint8_t> content)
{
    // An upper bound going in; compress2 replaces it with the real length, to which the buffer is
    // then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(content.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, content.data(), static_cast<uLong>(content.size()), Z_BEST_COMPRESSION) !=
        Z_OK)
        throw std::runtime_error("cannot compress an encyclopedia block");
    packed.resize(packedSize);
    // Taken before the XOR below, so it covers the plain zlib stream.
    const uLong checksum = adler32(adler32(0L, Z_NULL, 0), packed.data(), static_cast<uInt>(packed.size()));

    StoreBuffer block;
    block.DWord(static_cast<std::uint32_t>(packed.size()));
    block.DWord(static_cast<std::uint32_t>(content.size()));
    block.DWord(static_cast<std::uint32_t>(checksum));
    for (auto& byte : packed)
        byte ^= kStoreKeyByte;
    block.Bytes(packed);
    return block.Take();
}

void CatalogueFileWriter::Block(std::span<const std::uint8_t> content)
{
    const auto block = EncodeBlock(content);
    bytes_.insert(bytes_.end(), block.begin(), block.end());
}

void CatalogueFileWriter::RawDWord(std::uint32_t value)
{
    StoreBuffer raw;
    raw.DWord(value);
    bytes_.insert(bytes_.end(), raw.Data().begin(), raw.Data().end());
}

void CatalogueFileWriter::DynamicArray(const std::vector<std::vector<std::uint8_t>>& records)
{
    RawDWord(static_cast<std::uint32_t>(records.size()));
    for (std::size_t first = 0; first < records.size(); first += kBlockObjects) {
        StoreBuffer content;
        // Offsets count from the start of the block's content. With 1203 records the third block
        // holds 203, and its last 297 entries stay 0.
        std::vector<std::uint32_t> offsets(kBlockObjects, 0);
        for (std::size_t j = 0; j < kBlockObjects && first + j < records.size(); ++j) {
            offsets[j] = static_cast<std::uint32_t>(content.Size());
            content.Bytes(records[first + j]);
        }
        for (auto offset : offsets)
            content.DWord(offset);
        Block(content.Data());
    }
}

void CatalogueFileWriter::SolidArray(const std::vector<std::vector<std::uint8_t>>& records)
{
    // Without records this still writes a block, unlike DynamicArray, which then writes the count
    // alone.
    RawDWord(static_cast<std::uint32_t>(records.size()));
    StoreBuffer content;
    for (const auto& record : records)
        content.Bytes(record);
    Block(content.Data());
}
