/*
 * Reads the encyclopedia file as a row of blocks, each a header of packed size, content size and
 * checksum followed by packed bytes. ReadBlock unpacks one block into memory, and the typed reads
 * then take little-endian fields from it, moving a shared cursor forward. Raw reads, skips and
 * block chains work on the file position instead, which is separate from that cursor. Every size
 * or count is checked against the bytes available before it is used, and damage ends in a
 * CatalogueError.
 */
#include "encyclopedia/CKdStore.h"

#include <bit>
#include <cstring>
#include <zlib.h>

#include "encyclopedia/CatalogueError.h"
#include "encyclopedia/StoreKey.h"

namespace {

// Deflate never expands data by more than this factor; a header that claims
// more content than its packed bytes can hold is damage.
constexpr std::uint64_t kMaxInflateRatio = 1032;

std::uint32_t LittleEndian32(const std::uint8_t* bytes)
{
    // Widening before the shifts keeps the top byte out of the sign bit of an int. Bytes 2A 01 00
    // 00 give 42 + 256 = 298.
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace

CKdStore::CKdStore(const std::filesystem::path& path, std::uint32_t mode)
    : mode_(mode), file_(std::make_unique<StoreFile>(path))
{
    // Positions in the file are 32-bit.
    if (file_->Size() > UINT32_MAX)
        throw CatalogueError("the encyclopedia file is too large");
}

StoreFile& CKdStore::File()
{
    if (!file_)
        throw CatalogueError("the encyclopedia store has no file");
    return *file_;
}

void CKdStore::ForgetBlock()
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity of the
    // largest block.
    std::vector<std::uint8_t>().swap(content_);
    cursor_ = 0;
    current_.reset();
}

CKdStore::Header CKdStore::ReadHeader(std::uint32_t position)
{
    StoreFile& file = File();
    // The first test keeps the unsigned subtraction in the second from wrapping around. On success
    // the file stands right behind the header, where ReadBlock goes on reading.
    if (position > file.Size() || file.Size() - position < kHeaderSize)
        throw CatalogueError("block header outside the encyclopedia file");
    file.Seek(position);
    std::uint8_t raw[kHeaderSize];
    file.Read(raw, sizeof raw);
    Header header{LittleEndian32(raw), LittleEndian32(raw + 4), LittleEndian32(raw + 8)};
    if (header.packed > file.Size() - position - kHeaderSize)
        throw CatalogueError("block runs past the end of the encyclopedia file");
    return header;
}

void CKdStore::ReadBlock(std::uint32_t position)
{
    // The current block is only rewound, so repeated access costs no file read or inflating.
    if (current_ && *current_ == position) {
        cursor_ = 0;
        return;
    }
    // Forgotten before anything can fail, so after an exception no block counts as current and the
    // next call reads afresh.
    ForgetBlock();
    const Header header = ReadHeader(position);
    // Checked before the content buffer is allocated. The product is formed in 64 bits: 10 packed
    // bytes allow at most 10 * 1032 + 16 = 10336 bytes of content.
    if (header.unpacked > kMaxBlockSize ||
        header.unpacked > static_cast<std::uint64_t>(header.packed) * kMaxInflateRatio + 16)
        throw CatalogueError("implausible block size in the encyclopedia file");

    std::vector<std::uint8_t> packed(header.packed);
    File().Read(packed.data(), packed.size());
    for (auto& byte : packed)
        byte ^= kStoreKeyByte;
    // The checksum covers the packed bytes after the XOR, so this must stay behind the loop and
    // ahead of inflating.
    const uLong checksum = adler32(adler32(0L, Z_NULL, 0), packed.data(), static_cast<uInt>(packed.size()));
    if (checksum != header.checksum)
        throw CatalogueError("block checksum mismatch in the encyclopedia file");

    std::vector<std::uint8_t> content(header.unpacked);
    // Goes in as the buffer's capacity and comes back as the bytes written; a shorter result is
    // rejected too.
    uLongf produced = content.size();
    const int result = uncompress(content.data(), &produced, packed.data(), static_cast<uLong>(packed.size()));
    if (result != Z_OK || produced != content.size())
        throw CatalogueError("block of the encyclopedia file does not inflate to its size");

    content_ = std::move(content);
    cursor_ = 0;
    current_ = position;
    ++decoded_;
}

std::uint32_t CKdStore::SkipBlock(std::uint32_t position, std::uint32_t* unpackedSize)
{
    ForgetBlock();
    const Header header = ReadHeader(position);
    if (unpackedSize)
        *unpackedSize = header.unpacked;
    // ReadHeader has checked that the block ends inside the file, and the constructor limits the
    // file to 32-bit positions, so the narrowing below loses nothing.
    const std::uint64_t next = static_cast<std::uint64_t>(position) + kHeaderSize + header.packed;
    File().Seek(next);
    return static_cast<std::uint32_t>(next);
}

void CKdStore::ReadBlockChain(std::vector<std::uint32_t>& positions, std::uint32_t count)
{
    positions.clear();
    StoreFile& file = File();
    current_.reset();
    std::uint64_t offset = file.GetPosition();
    // Each block needs at least a header, which bounds count before memory is reserved for it.
    if (offset > file.Size() || (file.Size() - offset) / kHeaderSize < count)
        throw CatalogueError("more blocks announced than the encyclopedia file holds");
    positions.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const Header header = ReadHeader(static_cast<std::uint32_t>(offset));
        positions.push_back(static_cast<std::uint32_t>(offset));
        offset += kHeaderSize + header.packed;
        // ReadHeader stops behind the header, so the packed bytes are stepped over here. After the
        // last block the file stands where the next structure begins.
        file.Seek(offset);
    }
}

void CKdStore::ReadRawDWord(std::uint32_t& value)
{
    std::uint8_t raw[4];
    File().Read(raw, sizeof raw);
    value = LittleEndian32(raw);
}

void CKdStore::ReadBytes(void* buffer, std::size_t n)
{
    if (n > BlockRemaining())
        throw CatalogueError("read past the end of an encyclopedia block");
    // An empty block may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n)
        std::memcpy(buffer, content_.data() + cursor_, n);
    cursor_ += n;
}

void CKdStore::ReadByte(std::uint8_t& value) { ReadBytes(&value, 1); }

void CKdStore::ReadWord(std::uint16_t& value)
{
    std::uint8_t raw[2];
    ReadBytes(raw, sizeof raw);
    value = static_cast<std::uint16_t>(raw[0] | raw[1] << 8);
}

void CKdStore::ReadDWord(std::uint32_t& value)
{
    std::uint8_t raw[4];
    ReadBytes(raw, sizeof raw);
    value = LittleEndian32(raw);
}

void CKdStore::ReadQWord(std::uint64_t& value)
{
    std::uint8_t raw[8];
    ReadBytes(raw, sizeof raw);
    value = static_cast<std::uint64_t>(LittleEndian32(raw)) | static_cast<std::uint64_t>(LittleEndian32(raw + 4)) << 32;
}

void CKdStore::ReadDouble(double& value)
{
    std::uint64_t bits = 0;
    ReadQWord(bits);
    value = std::bit_cast<double>(bits);
}

void CKdStore::ReadString(std::string& text)
{
    std::uint32_t length = 0;
    ReadDWord(length);
    if (length > BlockRemaining())
        throw CatalogueError("string runs past the end of an encyclopedia block");
    const auto* first = reinterpret_cast<const char*>(content_.data() + cursor_);
    // Text ends at the first zero byte, but the cursor passes the whole stored length: with length
    // 5 and bytes a, b, 0, c, d the text is "ab" and the cursor moves by 5.
    const void* zero = std::memchr(first, 0, length);
    text.assign(first, zero ? static_cast<const char*>(zero) - first : length);
    cursor_ += length;
}

std::uint32_t CKdStore::ReadCount(std::size_t minimumSize)
{
    std::uint32_t count = 0;
    ReadDWord(count);
    // Dividing avoids the overflow that count * minimumSize could cause. With 100 bytes left and a
    // minimum of 4, counts up to 25 pass; a minimum of 0 turns the check off.
    if (minimumSize && count > BlockRemaining() / minimumSize)
        throw CatalogueError("count larger than the bytes left in an encyclopedia block");
    return count;
}

std::uint32_t CKdStore::GetPosition() const
{
    return file_ ? static_cast<std::uint32_t>(file_->GetPosition()) : 0;
}

void CKdStore::Seek(std::uint32_t position) { File().Seek(position); }

std::uint64_t CKdStore::FileSize() const { return file_ ? file_->Size() : 0; }

void CKdStore::SeekInBlock(std::size_t offset)
{
    // The end itself is allowed, as an empty remainder; any read of a byte from there throws.
    if (offset > content_.size())
        throw CatalogueError("seek past the end of an encyclopedia block");
    cursor_ = offset;
}
