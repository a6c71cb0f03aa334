/*
 * Wraps the bytes of an archive in a file that can be compressed and, with a password, also
 * scrambled. Packing compresses, takes the checksum of the compressed body, scrambles it and then
 * writes the header; unpacking a scrambled file unscrambles, compares the checksum and inflates.
 * Data without the header passes through unpacking unchanged. The constructor reads the whole file
 * into memory_ and opens archive_ on it, or opens an empty archive for storing. When storing, the
 * file is written in Close, and destruction without Close drops the data.
 */
#include "core/CKdPackedArchive.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include <zlib.h>

#include "core/ShowMessageBox.h"
#include "platform/archive/ArchiveException.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/MemoryException.h"
#include "platform/archive/UserException.h"

namespace {

constexpr char kMagic[3] = {'K', 'D', 'M'};
// Three bytes of magic, one flag byte, the unpacked length and the checksum with four bytes
// apiece: 3 + 1 + 4 + 4.
constexpr std::size_t kHeaderSize = 12;
constexpr std::uint8_t kFlagPacked = 1;
constexpr std::uint8_t kFlagScrambled = 3;

// Deflate cannot expand data by more than about 1032 to 1, and no database or
// kernel file comes near a gigabyte: a header length beyond either is damage.
constexpr std::uint64_t kMaxInflationRatio = 1032;
constexpr std::uint64_t kMaxArchiveLength = std::uint64_t{1} << 30;

std::uint32_t ReadU32(const std::uint8_t* p)
{
    // Lowest byte first, whatever the machine's own order. The bytes are widened to unsigned
    // before shifting, because a byte of 0x80 or more shifted by 24 would not fit a signed int.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void WriteU32(std::uint8_t* p, std::uint32_t value)
{
    // The counterpart of ReadU32: 0x01020304 is stored as 04 03 02 01.
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
}

void XorWith(std::span<std::uint8_t> buffer, std::uint8_t key)
{
    // Applying the same key twice restores the bytes, so this one function both scrambles and
    // unscrambles.
    for (std::uint8_t& byte : buffer)
        byte ^= key;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes)
{
    // Called with a null buffer, zlib returns the start value of the sum, which is also the result
    // for empty input.
    uLong sum = adler32(0L, Z_NULL, 0);
    std::size_t done = 0;
    // adler32 takes a 32-bit length; feed it in slices.
    while (done < bytes.size()) {
        const auto slice = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        sum = adler32(sum, bytes.data() + done, slice);
        done += slice;
    }
    return static_cast<std::uint32_t>(sum);
}

struct Header {
    std::uint8_t flag = 0;
    std::uint64_t length = 0; // of the archive data
    std::uint32_t checksum = 0;
};

bool HasHeader(std::span<const std::uint8_t> file)
{
    // The size is tested first, so that the comparison and ReadHeader stay inside the file.
    // Anything shorter than 12 bytes counts as having no header.
    return file.size() >= kHeaderSize && std::memcmp(file.data(), kMagic, sizeof kMagic) == 0;
}

Header ReadHeader(std::span<const std::uint8_t> file)
{
    return Header{file[3], ReadU32(file.data() + 4), ReadU32(file.data() + 8)};
}

// Unscrambles a scrambled body where it stands and checks it against the
// header's checksum, a slice at a time while the slice is in the cache.
void CheckScrambled(std::span<std::uint8_t> body, const Header& header, const std::string& password)
{
    if (header.flag != kFlagScrambled)
        return;
    constexpr std::size_t kSlice = 64 * 1024;
    const std::uint8_t key = CKdPackedArchive::FoldKey(password);
    uLong sum = adler32(0L, Z_NULL, 0);
    // The last slice is shorter: 100000 bytes are handled as 65536 and 34464. Within a slice the
    // unscrambling must precede the sum, which was taken over the unscrambled body.
    for (std::size_t done = 0; done < body.size(); done += kSlice) {
        const std::span<std::uint8_t> slice = body.subspan(done, std::min(kSlice, body.size() - done));
        if (!password.empty())
            XorWith(slice, key);
        sum = adler32(sum, slice.data(), static_cast<uInt>(slice.size()));
    }
    // By now the body has been changed in place, so a caller must pass bytes it can give up. The
    // user sees the message before the exception leaves.
    if (static_cast<std::uint32_t>(sum) != header.checksum) {
        ShowMessageBox("Password incorrect!!!", kMbOk);
        throw kd::UserException("Password incorrect!!!");
    }
}

void CheckLength(const Header& header, std::size_t bodySize)
{
    // Has to run before the room is allocated, so that a damaged length is not requested from
    // memory. A body of 100 bytes may claim up to 100 * 1032 + 64 = 103264 bytes; the 64 leaves
    // some slack for tiny bodies.
    if (header.length > kMaxArchiveLength || header.length > bodySize * kMaxInflationRatio + 64)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic,
                                   "the packed file is damaged: impossible archive length");
}

void Inflate(std::span<const std::uint8_t> body, std::uint8_t* data, std::uint64_t length)
{
    uLongf unpacked = static_cast<uLongf>(length);
    uLong consumed = static_cast<uLong>(body.size());
    const int result = uncompress2(data, &unpacked, body.data(), &consumed);
    // A stream that ends early can still report success, so the length is compared too: a header
    // promising 500 bytes over a stream of 400 is refused.
    if (result != Z_OK || unpacked != length)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic,
                                   "the packed file is damaged: its body does not unpack");
}

} // namespace

std::uint8_t CKdPackedArchive::FoldKey(const std::string& password)
{
    // Folds the characters into one byte: "ab" gives 0x61 ^ 0x62 = 0x03, and an empty password
    // gives 0.
    std::uint8_t key = 0;
    for (const char c : password)
        key ^= static_cast<std::uint8_t>(c);
    return key;
}

bool CKdPackedArchive::Scramble(std::span<std::uint8_t> buffer, const std::string& password) const
{
    // False tells the caller that the buffer was left as it is.
    if (password.empty())
        return false;
    XorWith(buffer, FoldKey(password));
    return true;
}

std::vector<std::uint8_t> CKdPackedArchive::Pack(std::span<const std::uint8_t> data, const std::string& password)
{
    // The header holds the length in 32 bits, so longer data cannot be described.
    if (data.size() > std::numeric_limits<std::uint32_t>::max())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Limit, "archive data too large to pack");

    // The upper bound for the compressed size, so compress2 cannot run out of room; the surplus is
    // cut off afterwards.
    uLongf packedLength = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> file;
    try {
        file.resize(kHeaderSize + packedLength);
    } catch (const std::bad_alloc&) {
        throw kd::MemoryException("not enough memory to pack the archive");
    }
    // Level 1 favours speed over size.
    const int result = compress2(file.data() + kHeaderSize, &packedLength, data.data(),
                                 static_cast<uLong>(data.size()), 1);
    if (result != Z_OK)
        throw kd::MemoryException("the archive data cannot be compressed");
    file.resize(kHeaderSize + packedLength);

    const std::span<std::uint8_t> body(file.data() + kHeaderSize, packedLength);
    // Taken before scrambling, because CheckScrambled compares it after unscrambling; swapping the
    // two steps would make a correct password fail.
    const std::uint32_t checksum = Adler32(body);
    if (!password.empty())
        XorWith(body, FoldKey(password));

    std::memcpy(file.data(), kMagic, sizeof kMagic);
    file[3] = password.empty() ? kFlagPacked : kFlagScrambled;
    WriteU32(file.data() + 4, static_cast<std::uint32_t>(data.size()));
    WriteU32(file.data() + 8, checksum);
    return file;
}

std::vector<std::uint8_t> CKdPackedArchive::Unpack(std::span<const std::uint8_t> file, const std::string& password)
{
    if (!HasHeader(file))
        return {file.begin(), file.end()};
    const Header header = ReadHeader(file);
    std::span<const std::uint8_t> body = file.subspan(kHeaderSize);
    std::vector<std::uint8_t> unscrambled;
    if (header.flag == kFlagScrambled) {
        // The caller's bytes are read-only here, so unscrambling works on a copy, which must live
        // until Inflate is done.
        unscrambled.assign(body.begin(), body.end());
        CheckScrambled(unscrambled, header, password);
        body = unscrambled;
    }
    CheckLength(header, body.size());
    std::vector<std::uint8_t> data;
    try {
        data.resize(header.length);
    } catch (const std::bad_alloc&) {
        throw kd::MemoryException("not enough memory to unpack the archive");
    }
    Inflate(body, data.data(), header.length);
    return data;
}

CKdPackedArchive::Unpacked CKdPackedArchive::UnpackOwned(std::vector<std::uint8_t> file, const std::string& password)
{
    Unpacked unpacked;
    if (!HasHeader(file)) {
        // Without a header the buffer is moved on instead of copied.
        unpacked.whole_ = std::move(file);
        return unpacked;
    }
    const Header header = ReadHeader(file);
    // The file belongs to this call, so the body is unscrambled inside it without a second buffer.
    const std::span<std::uint8_t> body = std::span(file).subspan(kHeaderSize);
    CheckScrambled(body, header, password);
    CheckLength(header, body.size());
    try {
        // Inflating writes every byte: none is cleared first.
        unpacked.room_ = std::make_unique_for_overwrite<std::uint8_t[]>(header.length);
    } catch (const std::bad_alloc&) {
        throw kd::MemoryException("not enough memory to unpack the archive");
    }
    unpacked.size_ = header.length;
    Inflate(body, unpacked.room_.get(), header.length);
    return unpacked;
}

// A password implies packing, even when packed is false. The test reads password_ because the
// parameter has been moved from by then; this needs password_ to be declared before packed_, as
// members are initialised in that order.
CKdPackedArchive::CKdPackedArchive(const std::filesystem::path& file, Mode mode, std::string password,
                                   bool packed, const kd::SerialRegistry& registry)
    : file_(file), mode_(mode), password_(std::move(password)), packed_(packed || !password_.empty())
{
    if (mode_ == Mode::Load) {
        std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(file_);
        if (packed_) {
            memory_ = UnpackOwned(std::move(bytes), password_);
        } else {
            memory_ = Unpacked();
            memory_.whole_ = std::move(bytes);
        }
        // memory_ must be complete first, since the archive is opened on its bytes.
        archive_ = std::make_unique<kd::Archive>(kd::Archive::ForLoading(memory_.Bytes(), registry));
    } else {
        archive_ = std::make_unique<kd::Archive>(kd::Archive::ForStoring());
    }
}

CKdPackedArchive::~CKdPackedArchive()
{
    // Reached without Close, for example when an exception interrupts storing: nothing is written
    // and the file on disk stays as it was.
    if (!closed_)
        Abort();
}

void CKdPackedArchive::Close()
{
    // A second call, or one after Abort, does nothing.
    if (closed_)
        return;
    if (mode_ == Mode::Store) {
        const std::vector<std::uint8_t>& data = archive_->Bytes();
        if (packed_)
            kd::DiskFile::WriteAtomically(file_, Pack(data, password_));
        else
            kd::DiskFile::WriteAtomically(file_, data);
    }
    archive_.reset();
    memory_ = Unpacked();
    // Set last: if packing or writing throws, the object still counts as open and the destructor
    // discards the data.
    closed_ = true;
}

void CKdPackedArchive::Abort()
{
    // The archive goes before the memory it was opened on.
    archive_.reset();
    memory_ = Unpacked();
    closed_ = true;
}
