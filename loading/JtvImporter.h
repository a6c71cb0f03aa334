#pragma once
// JTV listings: one pair of files per channel, an index (.ndx) and a data
// file (.pdt), named after the channel. The index holds a 16-bit record
// count and 12-byte records (2 bytes not read, the start as an 8-byte file
// time in the source's local time, a 16-bit offset into the data file); at
// each offset the data file holds a 16-bit length and that many bytes of
// Windows-1251 text: the title, optionally followed by a description in
// square brackets (a backslash and an "n" in it stand for a line break).
// Numbers are little-endian.
//
// The channel is named by the recognition module; the times are those of
// the downloading site description's time zone when it states one. The pair
// becomes one block of the job's lists.

#include <filesystem>
#include <string>
#include <string_view>

#include "loading/ListingContext.h"

class ChannelRecogniser;
class CKdLoaded;

class JtvImporter {
public:
    // Without a recogniser the recognition module lacks it.
    JtvImporter(ListingContext& context, const ChannelRecogniser* recogniser);

    // Imports the pair for the index file's loaded-file record when there is
    // one; the channel name is in upper case. 1 when the pair was read or
    // its channel needs nothing; 0 when the channel was not recognised, when
    // the pair is damaged (anything it gives of itself does not fit the
    // files; nothing is imported then), and when the job was cancelled (what
    // was read before is kept).
    int Import(const std::filesystem::path& index, const std::filesystem::path& data, const CKdLoaded* loaded,
               const std::string& channelName);

    // The name as the recognition module expects it: "." as "+", "_" as a
    // blank, "," as "/", no double blanks.
    static std::string PrepareChannelName(std::string_view name);

private:
    ListingContext& context_;
    const ChannelRecogniser* recogniser_;
};
