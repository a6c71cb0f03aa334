/*
 * Converts between the two byte strings of a JTV pair and entries of file time and text. Read
 * walks the index records and follows each offset into the data, checking every bound before it
 * touches the bytes. Add does the reverse, growing records and data side by side, and IndexBytes
 * puts the count in front only at the end. The static time conversions share no state with a pair.
 */
#include "core/JtvPair.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kFileTimeUnitsPerSecond = 10000000;
// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::int64_t kFileTimeEpochTo1970 = 11644473600;
// The largest file time a date can be made of.
constexpr std::uint64_t kLargestFileTime = 0x7FFFFFFFFFFFFFFF;

std::uint16_t Word(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint64_t QuadWord(std::string_view bytes, std::size_t at)
{
    // Each byte is widened to 64 bits before the shift, since a shift by 32 or more would not fit
    // an int.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

void PutWord(std::string& bytes, std::size_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>((value >> 8) & 0xFF);
}

void PutQuadWord(std::string& bytes, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace

bool JtvPair::Read(std::string_view index, std::string_view data, std::vector<Entry>& entries)
{
    if (index.size() < 2)
        return false;
    const std::size_t count = Word(index, 0);
    // Two records need 2 + 2 * 12 = 26 bytes; surplus bytes after the last record are ignored.
    if (index.size() < 2 + count * kRecordSize)
        return false;
    // From here on a failure leaves the entries read so far in the vector, so its content counts
    // only when true is returned.
    entries.clear();
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 + i * kRecordSize;
        const std::uint64_t fileTime = QuadWord(index, at + 2);
        const std::size_t offset = Word(index, at + 10);
        // The two length bytes must lie inside the data before they are read.
        if (fileTime > kLargestFileTime || offset + 2 > data.size())
            return false;
        const std::size_t length = Word(data, offset);
        if (offset + 2 + length > data.size())
            return false;
        entries.push_back({fileTime, std::string(data.substr(offset + 2, length))});
    }
    return true;
}

std::uint64_t JtvPair::FileTimeOf(std::time_t wallClock)
{
    const std::int64_t seconds = static_cast<std::int64_t>(wallClock) + kFileTimeEpochTo1970;
    // Moments up to the start of 1601 become 0, as the unsigned file time has no negative values.
    // The wall clock 0 gives 11644473600 * 10000000.
    return seconds <= 0 ? 0 : static_cast<std::uint64_t>(seconds) * kFileTimeUnitsPerSecond;
}

std::time_t JtvPair::WallClockOf(std::uint64_t fileTime)
{
    // The division drops fractions of a second; the subtraction is signed, so times before 1970
    // come out negative.
    return static_cast<std::time_t>(static_cast<std::int64_t>(fileTime / kFileTimeUnitsPerSecond) -
                                    kFileTimeEpochTo1970);
}

JtvPair::JtvPair() : data_(kDataHeader) {}

bool JtvPair::Add(std::uint64_t fileTime, std::string_view text)
{
    // The new entry starts where the data ends now: the first at 26, after the header, and after a
    // text of 3 bytes the next at 26 + 2 + 3 = 31. Both limits are tested before anything is
    // appended, so a refusal leaves the pair unchanged.
    const std::size_t offset = data_.size();
    if (count_ >= kLargestWord || offset > kLargestWord)
        return false;
    const std::string_view stored = text.substr(0, std::min(text.size(), kLargestWord));
    PutWord(records_, 0);
    PutQuadWord(records_, fileTime);
    PutWord(records_, offset);
    PutWord(data_, stored.size());
    data_ += stored;
    ++count_;
    return true;
}

std::string JtvPair::IndexBytes() const
{
    std::string bytes;
    bytes.reserve(2 + records_.size());
    PutWord(bytes, count_);
    return bytes + records_;
}
