/*
 * Takes programmes from a tab-separated listing, one channel block at a time. Read sets up the
 * expert and the counters and lets the base class's ReadFile go through the file; StartBlock
 * decides whether a block is skipped and sets its channel, ProgrammeLine counts a line and passes
 * it to AddSolidLine, and EndBlock finishes the block. The counters live across the blocks of one
 * Read and feed the coverage note at its end. The static parsers need no reader.
 */
#include "loading/SolidListingReader.h"

#include <algorithm>

#include "core/CKdExpert.h"
#include "core/CKdLocale.h"
#include "loading/CKdLoaded.h"
#include "loading/ListingChannels.h"
#include "loading/ListingResults.h"
#include "loading/ListingTime.h"
#include "loading/ListingTitle.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

constexpr std::size_t kStampLength = 20;
constexpr long kSecondsPerMinute = 60;
constexpr long kSecondsPerHour = 3600;

// The digits of a field of the stamp; -1 when it holds anything else.
int Field(std::string_view stamp, std::size_t at, std::size_t length)
{
    int value = 0;
    for (const char c : stamp.substr(at, length)) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

SolidListingReader::SolidListingReader(ListingContext& context) : TextListingReader(context) {}

bool SolidListingReader::ParseSolidChannel(std::string_view line, long& channel, std::string& name)
{
    const std::size_t tab = line.find('\t');
    // A tab in first place would leave no id; programme lines begin that way.
    if (tab == std::string_view::npos || tab == 0)
        return false;
    channel = kd::ReadDecimal(line.substr(0, tab));
    name = std::string(line.substr(tab + 1));
    return true;
}

bool SolidListingReader::ParseStamp(std::string_view stamp, std::int32_t minutes, std::time_t& start,
                                    std::time_t& date)
{
    // The fixed length lets the fields below be cut at fixed places: the date and time from 0, the
    // sign at 15, the offset from 16. The seconds at 12 and 13 are not looked at.
    if (stamp.size() != kStampLength || stamp[14] != ' ' || (stamp[15] != '+' && stamp[15] != '-'))
        return false;
    const int year = Field(stamp, 0, 4);
    const int month = Field(stamp, 4, 2);
    const int dayOfMonth = Field(stamp, 6, 2);
    const int hour = Field(stamp, 8, 2);
    const int minute = Field(stamp, 10, 2);
    const int zoneHours = Field(stamp, 16, 2);
    const int zoneMinutes = Field(stamp, 18, 2);
    // Field gives -1 for anything but digits, which the lower bounds refuse as well.
    if (zoneHours < 0 || zoneHours > 23 || zoneMinutes < 0 || zoneMinutes > 59)
        return false;
    const auto local = MakeListingTime(year, month, dayOfMonth, hour, minute);
    if (!local)
        return false;
    // For "20240115203000 +0300" the zone is 10800 seconds. A plus means local time is ahead of
    // UTC, so it is subtracted and 20:30 becomes 17:30 UTC.
    const long zone = zoneHours * kSecondsPerHour + zoneMinutes * kSecondsPerMinute;
    start = *local + minutes * kSecondsPerMinute + (stamp[15] == '+' ? -zone : zone);
    // Taking off the time of day leaves the start of the written date, 73800 seconds back for
    // 20:30. Neither the offset nor the minutes shift it.
    date = *local - (hour * kSecondsPerHour + minute * kSecondsPerMinute);
    return true;
}

bool SolidListingReader::ParseSolidTime(std::string_view stamp, std::int32_t minutes, std::time_t& start,
                                        std::time_t& day)
{
    std::time_t date = 0;
    if (!ParseStamp(stamp, minutes, start, date))
        return false;
    day = BroadcastDayFinder().DayOf(date, start);
    return true;
}

bool SolidListingReader::Read(const std::filesystem::path& path, CKdLoaded* loaded)
{
    const ListingSource source =
        loaded != nullptr ? ListingSource::Of(context_.kernel, loaded->GetExpertId()) : ListingSource();
    expertId_ = source.expert ? source.expert->GetId() : 0;
    // The counters start over, so that one reader can read several files.
    takenInBlock_ = 0;
    takenLines_ = 0;
    linesWithoutItem_ = 0;
    if (!ReadFile(path, kFormatLine, loaded, source))
        return false;
    NoteCoverage(loaded, takenLines_, linesWithoutItem_);
    // Lines count as taken even when AddSolidLine drops them, so true does not promise that a
    // programme was stored.
    return takenLines_ > 0;
}

void SolidListingReader::StartBlock(const std::string& line)
{
    // The block is skipped until its channel proves wanted; an unreadable channel line or an id
    // without a locale leaves it so.
    skip_ = true;
    takenInBlock_ = 0;
    long channel = 0;
    std::string name;
    if (!ParseSolidChannel(line, channel, name))
        return;
    if (const CKdLocale* locale = channels_->FindLocale(channel)) {
        skip_ = !TakeEntry(*locale, expertId_) || !channels_->IsAvailable(channel);
        channel_ = locale->GetChannel();
    }
    // The id is narrowed to 16 bits, so only 1 to 65535 may pass; 65537 would otherwise turn into
    // 1.
    if (source_.expert && context_.unknownChannel && channel > 0 && channel <= 0xFFFF)
        context_.unknownChannel(*source_.expert, name, static_cast<std::uint16_t>(channel), nullptr);
}

void SolidListingReader::EndBlock()
{
    // Ten lines taken and eight items in the block add 2. This is worked out before FinishBlock
    // gets the block.
    linesWithoutItem_ += takenInBlock_ - static_cast<int>(block_.items.size());
    takenInBlock_ = 0;
    FinishBlock(0, false);
}

void SolidListingReader::ProgrammeLine(const std::string& line, const std::string& description)
{
    // Counted before parsing, so that refused and filtered lines show up as lines without an item.
    ++takenInBlock_;
    ++takenLines_;
    AddSolidLine(line, description);
}

void SolidListingReader::AddSolidLine(const std::string& line, const std::string& description)
{
    if (line.empty() || line[0] != '\t')
        return;
    const std::size_t second = line.find('\t', 1);
    // The start field needs at least one character. With full stamps the second tab is at 21, the
    // third at 42 and the title begins at 43.
    if (second == std::string::npos || second < 2)
        return;
    std::time_t start = 0;
    std::time_t date = 0;
    if (!ParseStamp(std::string_view(line).substr(1, second - 1), minutes_, start, date)) {
        NoteRefused(kImpossibleTime, line);
        return;
    }
    const std::time_t day = broadcastDays_.DayOf(date, start);
    // Days outside the window or the loaded file's period are dropped silently; only impossible
    // times are noted.
    if (!window_.Contains(day))
        return;
    if (loaded_ != nullptr && loaded_->IsOutsidePeriod(day))
        return;
    const std::size_t third = line.find('\t', second + 2);
    std::time_t stop = 0;
    std::time_t stopDate = 0;
    if (third == std::string::npos)
        return;
    if (!ParseStamp(std::string_view(line).substr(second + 1, third - second - 1), minutes_, stop, stopDate)) {
        NoteRefused(kImpossibleTime, line);
        return;
    }
    // The listing's end of the broadcast; a stop not after the start gives
    // none (the merge ends the programme where the next begins).
    const std::time_t finish = stop > start ? stop : 0;

    std::string title = line.substr(third + 1);
    TidyTitleSpacing(title);
    title = NormaliseListingTitle(title);
    // Without a subscription a line is of use only for its description, so one without any is
    // dropped and the others are marked.
    const bool derivedOnly = !subscribed_;
    if (derivedOnly && description.empty())
        return;
    block_.AddItem(day, start, finish, title, channel_, expertId_, true, derivedOnly, description);
}
