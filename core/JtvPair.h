#pragma once
// The JTV listing format, one pair of files per channel: an index (.ndx)
// with a 16-bit record count and 12-byte records (2 bytes 0, the start as an
// 8-byte file time of the local wall clock, a 16-bit offset into the data
// file), and a data file (.pdt) with a 26-byte header and, at each offset, a
// 16-bit length and that many bytes of Windows-1251 text. Numbers are
// little-endian. Offsets, lengths and the count being 16 bits wide, a pair
// addresses at most 65 535 entries, the last of which starts at an offset
// of at most 65 535.
//
// The reader takes both files' bytes; the writer gathers a pair in memory,
// leaving out what would no longer be addressable.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

class JtvPair {
public:
    struct Entry {
        std::uint64_t fileTime = 0;
        std::string text;
    };

    // The data file's header: the title and three line feeds.
    static constexpr std::string_view kDataHeader = "JTV 3.x TV Program Data\n\n\n";
    static constexpr std::size_t kRecordSize = 12;
    static constexpr std::size_t kLargestWord = 0xFFFF;
    // The most either file can hold that a record can reach.
    static constexpr std::size_t kLongestIndex = 2 + kLargestWord * kRecordSize;
    static constexpr std::size_t kLongestData = kLargestWord + 2 + kLargestWord;

    // The entries of the pair in index order; false when the count, an
    // offset, a length or a file time does not fit the files.
    static bool Read(std::string_view index, std::string_view data, std::vector<Entry>& entries);

    // The file time (100 ns since 1 January 1601) of a wall-clock time given
    // in the day-value convention (its calendar fields taken as UTC), and
    // back. No zone is applied either way: the file time is the wall clock.
    static std::uint64_t FileTimeOf(std::time_t wallClock);
    static std::time_t WallClockOf(std::uint64_t fileTime);

    // An empty pair: the data header, no records.
    JtvPair();

    // Appends an entry, its text cut to 65 535 bytes. False, and nothing
    // added, when the pair holds 65 535 entries or the entry would start
    // beyond offset 65 535.
    bool Add(std::uint64_t fileTime, std::string_view text);

    std::size_t Count() const { return count_; }
    // The index file's bytes: the count, then the records.
    std::string IndexBytes() const;
    const std::string& DataBytes() const { return data_; }

private:
    std::string records_;
    std::string data_;
    std::size_t count_ = 0;
};
