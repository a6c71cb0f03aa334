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
constexpr std::size_t kHeaderSize = 12;
constexpr std::uint8_t kFlagPacked = 1;
constexpr std::uint8_t kFlagScrambled = 3;

// Deflate cannot expand data by more than about 1032 to 1, and no database or
// kernel file comes near a gigabyte: a header length beyond either is damage.
constexpr std::uint64_t kMaxInflationRatio = 1032;
constexpr std::uint64_t kMaxArchiveLength = std::uint64_t{1} << 30;

std::uint32_t ReadU32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

void WriteU32(std::uint8_t* p, std::uint32_t value)
{
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
    p[2] = static_cast<std::uint8_t>(value >> 16);
    p[3] = static_cast<std::uint8_t>(value >> 24);
}

void XorWith(std::span<std::uint8_t> buffer, std::uint8_t key)
{
    for (std::uint8_t& byte : buffer)
        byte ^= key;
}

std::uint32_t Adler32(std::span<const std::uint8_t> bytes)
{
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

} // namespace

std::uint8_t CKdPackedArchive::FoldKey(const std::string& password)
{
    std::uint8_t key = 0;
    for (const char c : password)
        key ^= static_cast<std::uint8_t>(c);
    return key;
}

bool CKdPackedArchive::Scramble(std::span<std::uint8_t> buffer, const std::string& password) const
{
    if (password.empty())
        return false;
    XorWith(buffer, FoldKey(password));
    return true;
}

std::vector<std::uint8_t> CKdPackedArchive::Pack(std::span<const std::uint8_t> data, const std::string& password)
{
    if (data.size() > std::numeric_limits<std::uint32_t>::max())
        throw kd::ArchiveException(kd::ArchiveException::Cause::Limit, "archive data too large to pack");

    uLongf packedLength = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> file;
    try {
        file.resize(kHeaderSize + packedLength);
    } catch (const std::bad_alloc&) {
        throw kd::MemoryException("not enough memory to pack the archive");
    }
    const int result = compress2(file.data() + kHeaderSize, &packedLength, data.data(),
                                 static_cast<uLong>(data.size()), 1);
    if (result != Z_OK)
        throw kd::MemoryException("the archive data cannot be compressed");
    file.resize(kHeaderSize + packedLength);

    const std::span<std::uint8_t> body(file.data() + kHeaderSize, packedLength);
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
    if (file.size() < kHeaderSize || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return {file.begin(), file.end()};

    const std::uint8_t flag = file[3];
    const std::uint64_t length = ReadU32(file.data() + 4);
    const std::uint32_t checksum = ReadU32(file.data() + 8);
    std::vector<std::uint8_t> body(file.begin() + kHeaderSize, file.end());

    if (flag == kFlagScrambled) {
        if (!password.empty())
            XorWith(body, FoldKey(password));
        if (Adler32(body) != checksum) {
            ShowMessageBox("Password incorrect!!!", kMbOk);
            throw kd::UserException("Password incorrect!!!");
        }
    }

    if (length > kMaxArchiveLength || length > body.size() * kMaxInflationRatio + 64)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic,
                                   "the packed file is damaged: impossible archive length");

    std::vector<std::uint8_t> data;
    try {
        data.resize(length);
    } catch (const std::bad_alloc&) {
        throw kd::MemoryException("not enough memory to unpack the archive");
    }
    uLongf unpacked = static_cast<uLongf>(length);
    uLong consumed = static_cast<uLong>(body.size());
    const int result = uncompress2(data.data(), &unpacked, body.data(), &consumed);
    if (result != Z_OK || unpacked != length)
        throw kd::ArchiveException(kd::ArchiveException::Cause::Generic,
                                   "the packed file is damaged: its body does not unpack");
    return data;
}

CKdPackedArchive::CKdPackedArchive(const std::filesystem::path& file, Mode mode, std::string password,
                                   bool packed, const kd::SerialRegistry& registry)
    : file_(file), mode_(mode), password_(std::move(password)), packed_(packed || !password_.empty())
{
    if (mode_ == Mode::Load) {
        const std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(file_);
        memory_ = packed_ ? Unpack(bytes, password_) : bytes;
        archive_ = std::make_unique<kd::Archive>(kd::Archive::ForLoading(memory_, registry));
    } else {
        archive_ = std::make_unique<kd::Archive>(kd::Archive::ForStoring());
    }
}

CKdPackedArchive::~CKdPackedArchive()
{
    if (!closed_)
        Abort();
}

void CKdPackedArchive::Close()
{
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
    std::vector<std::uint8_t>().swap(memory_);
    closed_ = true;
}

void CKdPackedArchive::Abort()
{
    archive_.reset();
    std::vector<std::uint8_t>().swap(memory_);
    closed_ = true;
}
