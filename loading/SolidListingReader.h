#pragma once
// The text listing "KADRUM PROGRAM SOLID" that the recognition module writes
// for XML and binary listings: Windows-1251 lines, the format line, an empty
// line, then blocks separated by empty lines. A block is a channel line
// "channel id<TAB>channel name" (the name may be empty) and programme lines
// "<TAB>start<TAB>stop<TAB>title", each followed by its description lines
// "<TAB><TAB>text". A time stamp is "YYYYMMDDhhmmss +hhmm": the local time
// and its offset from UTC. A stop after the start is the programme's end; a
// stop equal to the start says that the end is not known.
//
// The reader takes the blocks of the database's channels inside the listing
// window, as the subscription and the expert's settings allow, and finishes
// each into the job's lists without the checks the block listings need.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "loading/ListingContext.h"
#include "loading/ListingTime.h"
#include "loading/TextListing.h"

class CKdLoaded;

class SolidListingReader : private TextListingReader {
public:
    static constexpr std::string_view kFormatLine = "KADRUM PROGRAM SOLID";

    explicit SolidListingReader(ListingContext& context);

    // Reads the file into the job's lists, for the loaded-file record when
    // there is one. True when at least one programme line was taken; false
    // for a file of another format and when the job was cancelled.
    bool Read(const std::filesystem::path& path, CKdLoaded* loaded);

    // "id<TAB>name": a tab after at least one character; the name may be
    // empty.
    static bool ParseSolidChannel(std::string_view line, long& channel, std::string& name);
    // The stamp's moment in UTC, shifted by the minutes, and the broadcast
    // day it belongs to; false for a stamp of another form, a field out of
    // range or a date that does not exist.
    static bool ParseSolidTime(std::string_view stamp, std::int32_t minutes, std::time_t& start, std::time_t& day);
    // The same with the day of the stamp's date (a day value) in place of
    // the broadcast day.
    static bool ParseStamp(std::string_view stamp, std::int32_t minutes, std::time_t& start, std::time_t& date);

private:
    void StartBlock(const std::string& line) override;
    void ProgrammeLine(const std::string& line, const std::string& description) override;
    void EndBlock() override;
    void AddSolidLine(const std::string& line, const std::string& description);

    std::uint32_t expertId_ = 0;
    BroadcastDayFinder broadcastDays_;
    std::uint16_t channel_ = 0;
    int takenInBlock_ = 0;
    int takenLines_ = 0;
    int linesWithoutItem_ = 0;
};
