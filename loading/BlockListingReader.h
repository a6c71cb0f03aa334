#pragma once
// The program's own text listing "KADRUM PROGRAM BLOCKS": Windows-1251
// lines, the format line, an empty line, then blocks separated by empty
// lines. A block is a header "DD.MM<TAB>channel id<TAB>time zone<TAB>channel
// name", programme lines "<TAB>HH:MM<TAB>title" and, after a programme line,
// its description lines "<TAB><TAB>text". Times are local times of the
// header's zone; the year is the one that puts the date nearest to now.
// Titles may begin with further starts of the same programme ("21:00, 23:00
// Title", "и 23:00") and carry an end time ("10:00-11:30 Title", "Title (до
// 11:30)").
//
// The reader takes the blocks of the database's channels inside the listing
// window, as the subscription, the expert's settings and the channel's
// conditions allow, and finishes each into the job's lists.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "loading/ListingContext.h"
#include "loading/TextListing.h"

class CKdLoaded;

class BlockListingReader : private TextListingReader {
public:
    static constexpr std::string_view kFormatLine = "KADRUM PROGRAM BLOCKS";

    struct Header {
        long channel = 0;
        std::time_t day = 0;
        long zoneOffset = 0; // seconds, for a numeric zone
        int zoneRow = -1;    // the zone table's row, -1 for a numeric zone
        std::string name;
    };
    enum class HeaderResult { Parsed, Malformed, ImpossibleDate };

    explicit BlockListingReader(ListingContext& context);

    // Reads the file into the job's lists, for the loaded-file record when
    // there is one and the expert (0 none). complete becomes 1 at the start
    // and 0 when a block names a channel the database does not have. True
    // when at least one block named a channel of the database; false for a
    // file of another format and when the job was cancelled.
    bool Read(const std::filesystem::path& path, CKdLoaded* loaded, std::uint32_t expertId, int& complete);

    // A date that does not exist, or a date field that is not "DD?MM", is
    // an impossible date; missing fields and unknown zones are malformed.
    static HeaderResult ParseBlockHeader(std::string_view line, Header& header);

    // A time at the position of the text: one or two hour digits, ":" or
    // ".", two minute digits, the position more than five characters before
    // the end. Leading: the text there must not begin with "-"; otherwise it
    // must, and the time follows it. Hours run to 23 (24:00 is the end of
    // the day), minutes to 59.
    static bool ParseTitleTime(std::string_view text, bool leading, std::size_t position, int& hour, int& minute,
                               int& hourDigits);

private:
    void StartBlock(const std::string& line) override;
    void ProgrammeLine(const std::string& line, const std::string& description) override;
    void EndBlock() override;
    // Rules shared by the line's start and the further starts in its title:
    // the true start of a local time after the previous local one, or
    // nothing when the time goes back too little to be a midnight or jumps
    // too far after an early start. offset loses a day at a midnight.
    bool StartOf(std::time_t local, std::time_t previous, int hour, int minute, long& offset,
                 std::time_t& start) const;
    // lastRowOffset becomes the zone row's offset at the last start taken.
    void ParseExtraTimes(std::string& title, std::vector<std::time_t>& starts, std::time_t lineLocal, long offset,
                         long& lastRowOffset) const;
    bool ParseTitleEnd(std::string& title, std::time_t start, long startRowOffset, long offset,
                       std::time_t& finish) const;
    std::time_t LocalTime(int hour, int minute) const;
    // The header's zone row's offset at that local time of the day; 0 for a
    // numeric zone.
    long RowOffset(int hour, int minute) const;

    int* complete_ = nullptr;
    std::uint32_t expertId_ = 0;
    Header header_;
    long runningOffset_ = 0;
    std::time_t previousStart_ = 0;
    int takenBlocks_ = 0;
    int blocksOutside_ = 0;
};
