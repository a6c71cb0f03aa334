#pragma once
// Random-access reader of the encyclopedia file: a sequence of compressed,
// scrambled blocks with bare 32-bit counts between them. Exactly one block is
// decoded at a time; field reads work inside it, raw reads on the file.
//
// Block header (little-endian): packed size P, unpacked size U, Adler-32 of
// the P packed bytes after unscrambling; then P bytes of a zlib stream, each
// XORed with the key byte. Everything read is checked: a block that does not
// fit the file, a failed checksum or inflate, and a read past the end of the
// block or the file throw CatalogueError.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "encyclopedia/StoreFile.h"

class CKdStore {
public:
    static constexpr std::uint32_t kModeRead = 1;
    static constexpr std::uint32_t kHeaderSize = 12;
    // No block of a real encyclopedia comes near this (the index block of
    // 100 000 films and 200 000 persons is about 20 MB); a larger U is damage.
    static constexpr std::uint32_t kMaxBlockSize = 64u << 20;

    // Without a file (for objects built in memory).
    CKdStore() = default;
    // Opens the file read-only; throws kd::FileException when it cannot.
    explicit CKdStore(const std::filesystem::path& path, std::uint32_t mode = kModeRead);

    CKdStore(const CKdStore&) = delete;
    CKdStore& operator=(const CKdStore&) = delete;

    bool HasFile() const { return file_ != nullptr; }
    std::uint32_t Mode() const { return mode_; }

    // Makes the block at that file offset current, its content rewound.
    // Asking for the current block again only rewinds.
    void ReadBlock(std::uint32_t position);
    // Reads the header at the offset, moves the file past the block and
    // returns that position; no block is current afterwards. U is returned
    // through unpackedSize when asked for.
    std::uint32_t SkipBlock(std::uint32_t position, std::uint32_t* unpackedSize = nullptr);
    // From the file position, walks count consecutive blocks and records the
    // offset of each; no block is current afterwards.
    void ReadBlockChain(std::vector<std::uint32_t>& positions, std::uint32_t count);
    // A count that stands outside the blocks.
    void ReadRawDWord(std::uint32_t& value);

    // Field reads from the current block, little-endian as stored.
    void ReadBytes(void* buffer, std::size_t n);
    void ReadByte(std::uint8_t& value);
    void ReadWord(std::uint16_t& value);
    void ReadDWord(std::uint32_t& value);
    void ReadQWord(std::uint64_t& value);
    void ReadDouble(double& value);
    // A 32-bit length n and n bytes; the text ends at a zero byte inside them,
    // all n bytes are consumed.
    void ReadString(std::string& text);
    // A 32-bit count of elements of at least minimumSize stored bytes each,
    // checked against the bytes left in the block.
    std::uint32_t ReadCount(std::size_t minimumSize);

    // Creates an object and has it read itself from the current block.
    template <class T>
    std::unique_ptr<T> ReadObject()
    {
        auto object = std::make_unique<T>();
        object->Load(*this);
        return object;
    }

    // The file's own position.
    std::uint32_t GetPosition() const;
    void Seek(std::uint32_t position);
    std::uint64_t FileSize() const;

    // The current block: its file offset (none when no block is current), its
    // content size, and the read position inside it.
    std::optional<std::uint32_t> CurrentBlock() const { return current_; }
    std::size_t BlockSize() const { return content_.size(); }
    std::size_t BlockPosition() const { return cursor_; }
    std::size_t BlockRemaining() const { return content_.size() - cursor_; }
    void SeekInBlock(std::size_t offset);

    // How many blocks this store has decoded so far.
    std::uint64_t DecodedBlocks() const { return decoded_; }

private:
    struct Header {
        std::uint32_t packed = 0;
        std::uint32_t unpacked = 0;
        std::uint32_t checksum = 0;
    };

    StoreFile& File();
    Header ReadHeader(std::uint32_t position);
    void ForgetBlock();

    std::uint32_t mode_ = 0;
    std::unique_ptr<StoreFile> file_;
    std::vector<std::uint8_t> content_;
    std::size_t cursor_ = 0;
    std::optional<std::uint32_t> current_;
    std::uint64_t decoded_ = 0;
};
