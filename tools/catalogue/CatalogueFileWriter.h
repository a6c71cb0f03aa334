#pragma once
// Writes the items of an encyclopedia file in the layout its reader expects:
// blocks (packed size, unpacked size, Adler-32 of the zlib stream, the stream
// XORed with the key byte), bare 32-bit counts, record arrays of 500 records
// to a block with their offset tables, and one-block datasets.

#include <cstdint>
#include <span>
#include <vector>

class CatalogueFileWriter {
public:
    static constexpr std::uint32_t kBlockObjects = 500;

    // Appends one block holding the content.
    void Block(std::span<const std::uint8_t> content);
    void RawDWord(std::uint32_t value);
    // A count, then ceil(n / 500) blocks of records, each ending in the
    // 500 offsets of its records (unused entries 0).
    void DynamicArray(const std::vector<std::vector<std::uint8_t>>& records);
    // A count, then one block with the records one after another.
    void SolidArray(const std::vector<std::vector<std::uint8_t>>& records);

    std::uint32_t Position() const { return static_cast<std::uint32_t>(bytes_.size()); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    // The stored form of one block, without appending it.
    static std::vector<std::uint8_t> EncodeBlock(std::span<const std::uint8_t> content);

private:
    std::vector<std::uint8_t> bytes_;
};
