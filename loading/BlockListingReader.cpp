/*
 * Reads a listing made of channel-day blocks, each a header line followed by programme lines with
 * clock times, and turns those times into absolute ones. StartBlock takes the date, channel and
 * time zone from the header and resets the running state; ProgrammeLine then relies on that state,
 * so lines must arrive in file order. Clock times are counted from the header's day, and each
 * midnight passed is recorded by taking a day off the running offset. Further starts and an end
 * time written into the title are cut out of it before the items are added to the block.
 */
#include "loading/BlockListingReader.h"

#include <algorithm>

#include "core/CKdExpert.h"
#include "core/CKdLocale.h"
#include "core/TvDate.h"
#include "loading/CKdLoaded.h"
#include "loading/ListingChannels.h"
#include "loading/ListingResults.h"
#include "loading/ListingTime.h"
#include "loading/ListingTitle.h"
#include "loading/TimeZoneTable.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"

namespace {

constexpr long kSecondsPerMinute = 60;
constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerDay = 86400;
// A start less than this before the previous one is out of order, not past
// midnight.
constexpr long kMidnightStep = 3 * kSecondsPerHour;
// After a start this early in the day, a start this much later is a listing
// error.
constexpr long kEarlyStart = 3 * kSecondsPerHour;
constexpr long kLongestJump = 21 * kSecondsPerHour;
// The year of a header's date is the one that puts it at most this many
// days away from now.
constexpr long kHalfYearDays = 180;
// The smallest programme line: TAB, the time field of five characters, TAB.
constexpr std::size_t kTimeFieldEnd = 6;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// A clock time of a listing: hours to 23, or the day's end 24:00.
bool IsClockTime(int hour, int minute)
{
    if (minute < 0 || minute > 59)
        return false;
    return (hour >= 0 && hour <= 23) || (hour == 24 && minute == 0);
}

} // namespace

BlockListingReader::BlockListingReader(ListingContext& context) : TextListingReader(context) {}

// Expects date, channel, zone and name separated by tabs. Channel, zone and name are stored before
// the date is checked, so they are filled in even when the result is ImpossibleDate.
BlockListingReader::HeaderResult BlockListingReader::ParseBlockHeader(std::string_view line, Header& header)
{
    const std::size_t firstTab = line.find('\t');
    if (firstTab == std::string_view::npos || firstTab == 0 || firstTab + 1 == line.size())
        return HeaderResult::Malformed;
    const std::size_t secondTab = line.find('\t', firstTab + 1);
    if (secondTab == std::string_view::npos)
        return HeaderResult::Malformed;
    const std::size_t thirdTab = line.find('\t', secondTab + 1);
    if (thirdTab == std::string_view::npos)
        return HeaderResult::Malformed;
    if (!ParseTimeZone(line.substr(secondTab + 1, thirdTab - secondTab - 1), header.zoneRow, header.zoneOffset))
        return HeaderResult::Malformed;
    header.channel = kd::ReadDecimal(line.substr(firstTab + 1, secondTab - firstTab - 1));
    header.name = std::string(line.substr(thirdTab + 1));

    const std::string_view dayText = line.substr(0, 2);
    // The month stands at characters 3 and 4; a shorter date field would let this reach into the
    // channel number.
    const std::string_view monthText = firstTab >= 5 ? line.substr(3, 2) : std::string_view();
    if (!AllDigits(dayText) || !AllDigits(monthText))
        return HeaderResult::ImpossibleDate;
    const int day = kd::ReadDecimal(dayText);
    const int month = kd::ReadDecimal(monthText);
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return HeaderResult::ImpossibleDate;

    // The year that puts the date nearest to now; a 29 February is placed
    // on the 28th of a year without it to find that year.
    const std::time_t now = CurrentTime();
    std::tm today{};
    gmtime_r(&now, &today);
    int year = today.tm_year + 1900;
    const auto probe = MakeListingTime(year, month, std::min(day, DaysInMonth(year, month)), 0, 0);
    if (!probe)
        return HeaderResult::ImpossibleDate;
    const long daysAgo = static_cast<long>((now - *probe) / kSecondsPerDay);
    // Read on 20 December 2024, "05.01" first lands on 5 January 2024, 350 days back, and so moves
    // to 2025. Read on 3 January 2025, "28.12" lies almost a year ahead and moves back to 2024.
    if (daysAgo > kHalfYearDays)
        ++year;
    else if (daysAgo < -kHalfYearDays)
        --year;
    // Built again from the header's own day, not the shortened one, now that the year is settled.
    const auto value = MakeListingTime(year, month, day, 0, 0);
    if (!value)
        return HeaderResult::ImpossibleDate;
    header.day = *value;
    return HeaderResult::Parsed;
}

// Reads a time such as "7:30" or "19.45" at the position, or just after a dash there when leading
// is false. The time takes hourDigits + 3 characters, which the callers use to cut it out. The
// outputs count only when the result is true, as they may be set before the clock check fails.
bool BlockListingReader::ParseTitleTime(std::string_view text, bool leading, std::size_t position, int& hour,
                                        int& minute, int& hourDigits)
{
    // At least six characters must remain from the position on, the dash included.
    if (position >= text.size() || text.size() - position <= 5)
        return false;
    if (leading == (text[position] == '-'))
        return false;
    if (!leading)
        ++position;
    auto isSeparator = [&](std::size_t at) { return at < text.size() && (text[at] == ':' || text[at] == '.'); };
    if (isSeparator(position + 1))
        hourDigits = 1;
    else if (isSeparator(position + 2))
        hourDigits = 2;
    else
        return false;
    const std::string_view hourText = text.substr(position, static_cast<std::size_t>(hourDigits));
    const std::size_t minuteAt = position + static_cast<std::size_t>(hourDigits) + 1;
    if (minuteAt + 2 > text.size())
        return false;
    const std::string_view minuteText = text.substr(minuteAt, 2);
    if (!AllDigits(hourText) || !AllDigits(minuteText))
        return false;
    hour = kd::ReadDecimal(hourText);
    minute = kd::ReadDecimal(minuteText);
    return IsClockTime(hour, minute);
}

bool BlockListingReader::Read(const std::filesystem::path& path, CKdLoaded* loaded, std::uint32_t expertId,
                              int& complete)
{
    complete = 1;
    // StartBlock reports through this pointer, which is valid only while the file is being read.
    complete_ = &complete;
    expertId_ = expertId;
    takenBlocks_ = 0;
    blocksOutside_ = 0;
    const bool read = ReadFile(path, kFormatLine, loaded, ListingSource::Of(context_.kernel, expertId));
    complete_ = nullptr;
    if (!read)
        return false;
    NoteCoverage(loaded, takenBlocks_, blocksOutside_);
    return takenBlocks_ > 0;
}

void BlockListingReader::StartBlock(const std::string& line)
{
    // Set first, so that a bad header or an unknown channel leaves the block marked as skipped.
    skip_ = true;
    const HeaderResult result = ParseBlockHeader(line, header_);
    if (result == HeaderResult::ImpossibleDate)
        NoteRefused(kImpossibleDate, line);
    if (result != HeaderResult::Parsed)
        return;

    if (const CKdLocale* locale = channels_->FindLocale(header_.channel)) {
        const bool usable = TakeEntry(*locale, expertId_);
        skip_ = !usable || (!subscribed_ && !derived_) || !window_.Contains(header_.day) ||
                !channels_->IsAvailable(header_.channel);
        // Counts a block as soon as its channel is known, even if it is skipped, so Read can
        // succeed without adding a programme.
        ++takenBlocks_;
        if (loaded_ != nullptr && loaded_->IsOutsidePeriod(header_.day))
            ++blocksOutside_;
    } else {
        *complete_ = 0;
    }
    // Ids that do not fit 16 bits name no channel a site description could
    // list.
    if (source_.expert && context_.unknownChannel && header_.channel > 0 && header_.channel <= 0xFFFF)
        context_.unknownChannel(*source_.expert, header_.name, static_cast<std::uint16_t>(header_.channel), nullptr);
    // Zero means that the block has no earlier start yet, which switches off the check for too
    // long a jump in StartOf.
    previousStart_ = 0;
    runningOffset_ = header_.zoneOffset;
}

// Passes the header's offset, not the running one, which may have days taken off it for midnights
// passed.
void BlockListingReader::EndBlock() { FinishBlock(header_.zoneOffset, true); }

// The hour 24 needs no special case: 24:00 comes out as the midnight that ends the header's day.
std::time_t BlockListingReader::LocalTime(int hour, int minute) const
{
    return header_.day + hour * kSecondsPerHour + (minute + minutes_) * kSecondsPerMinute;
}

// Compares clock times that all lie on the header's day; the days passed are held in offset alone.
// After 23:30, a 00:40 is 82200 seconds back, so a midnight has passed: offset drops by 86400 and
// the start lands on the next day. After 21:00, a 20:00 is only 3600 seconds back and is refused.
// A refusal leaves offset and start untouched.
bool BlockListingReader::StartOf(std::time_t local, std::time_t previous, int hour, int minute, long& offset,
                                 std::time_t& start) const
{
    if (local < previous && previous - local < kMidnightStep)
        return false;
    // After 00:30 a start at 22:00 is 21.5 hours on and is refused, while one at 21:00 is
    // accepted.
    if (previous != 0 && previous < header_.day + kEarlyStart && local > previous + kLongestJump)
        return false;
    if (local < previous)
        offset -= kSecondsPerDay;
    start = local - offset - RowOffset(hour, minute);
    return true;
}

long BlockListingReader::RowOffset(int hour, int minute) const
{
    return header_.zoneRow != -1 ? GetZoneOffset(header_.zoneRow, header_.day, hour, minute) : 0;
}

void BlockListingReader::ProgrammeLine(const std::string& line, const std::string& description)
{
    if (line.empty() || line[0] != '\t')
        return;
    const std::size_t secondTab = line.find('\t', 1);
    // The time field needs its full width: in a line with "7:30" the second tab comes at 5 and the
    // line is passed over, while "07:30" puts it at 6.
    if (secondTab == std::string::npos || secondTab < kTimeFieldEnd)
        return;
    const std::string_view hourText = std::string_view(line).substr(1, 2);
    const std::string_view minuteText = std::string_view(line).substr(4, 2);
    const int hour = kd::ReadDecimal(hourText);
    const int minute = kd::ReadDecimal(minuteText);
    // A field of the right width that is no clock time is noted as refused, unlike a line of the
    // wrong shape, which is dropped silently.
    if (!AllDigits(hourText) || !AllDigits(minuteText) || !IsClockTime(hour, minute)) {
        NoteRefused(kImpossibleTime, line);
        return;
    }
    const std::time_t local = LocalTime(hour, minute);
    std::time_t start = 0;
    if (!StartOf(local, previousStart_, hour, minute, runningOffset_, start))
        return;

    std::string title = line.substr(secondTab + 1);
    TidyTitleSpacing(title);
    std::vector<std::time_t> starts{start};
    long lastRowOffset = RowOffset(hour, minute);
    // Has to run before ParseTitleEnd: it rewrites a range as a "до" end time for that method to
    // find, and it sets the last start and row offset that the end is measured from.
    ParseExtraTimes(title, starts, local, runningOffset_, lastRowOffset);
    std::time_t finish = 0;
    ParseTitleEnd(title, starts.back(), lastRowOffset, runningOffset_, finish);
    title = NormaliseListingTitle(title);

    const bool derivedOnly = !subscribed_;
    if (derivedOnly && description.empty())
        return;
    const auto channel = static_cast<std::uint16_t>(header_.channel);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // The end time belongs to the last start; the earlier ones get 0, which stands for no
        // known end.
        const std::time_t itemFinish = i + 1 == starts.size() ? finish : 0;
        block_.AddItem(header_.day, starts[i], itemFinish, title, channel, expertId_, description.empty(), derivedOnly,
                       description);
    }
    previousStart_ = local;
}

// Moves times from the front of the title into starts. The offset is a copy, so a repeat after
// midnight does not shift the lines that follow. With "15:20, 19:45 Film" the first pass leaves
// "19:45 Film" after trimming and the second leaves "Film", each dropping the time and one
// character after it.
void BlockListingReader::ParseExtraTimes(std::string& title, std::vector<std::time_t>& starts,
                                         std::time_t lineLocal, long offset, long& lastRowOffset) const
{
    static const std::string kUntil = kd::Utf8ToCp1251(" (до %s)");
    static const std::string kAnd = kd::Utf8ToCp1251("и ");

    std::time_t previous = lineLocal;
    // A further start of the same programme counts from the line's own.
    auto take = [&](int hour, int minute) {
        const std::time_t local = LocalTime(hour, minute);
        std::time_t start = 0;
        if (!StartOf(local, previous, hour, minute, offset, start))
            return;
        previous = local;
        // Leaves out a repeat of the line's own start and anything more than a day after it.
        if (start != starts.front() && start <= starts.front() + kSecondsPerDay) {
            starts.push_back(start);
            lastRowOffset = RowOffset(hour, minute);
        }
    };

    int hour = 0;
    int minute = 0;
    int digits = 0;
    while (title.size() > 5) {
        kd::TrimLeft(title);
        if (!ParseTitleTime(title, true, 0, hour, minute, digits))
            break;
        take(hour, minute);
        const std::size_t after = static_cast<std::size_t>(digits) + 3;
        int endHour = 0;
        int endMinute = 0;
        int endDigits = 0;
        if (after < title.size() && title[after] == '-' &&
            ParseTitleTime(title, false, after, endHour, endMinute, endDigits)) {
            // A range: its end becomes the title's end time.
            const std::string end = title.substr(after + 1, static_cast<std::size_t>(endDigits) + 3);
            const std::string rest = kd::Mid(title, static_cast<int>(after + 1 + endDigits + 3 + 1));
            // "15:20-16:00 News" becomes "News (до 16:00)", the form in which ParseTitleEnd looks
            // for an end.
            title = rest + kd::Format(kUntil.c_str(), end.c_str());
        } else {
            title = kd::Mid(title, static_cast<int>(after + 1));
        }
    }
    // Takes the last time of a list such as "15:20 и 19:45 Film", where the loop stops at the
    // conjunction. The text is Windows-1251 here, so kAnd is two bytes long.
    if (title.size() > 5 && title.compare(0, kAnd.size(), kAnd) == 0 &&
        ParseTitleTime(title, true, kAnd.size(), hour, minute, digits)) {
        take(hour, minute);
        title = kd::Mid(title, static_cast<int>(kAnd.size() + digits + 3));
        kd::TrimLeft(title);
    }
    if (title.size() > 1 && title[0] == '-') {
        title.erase(0, 1);
        kd::TrimLeft(title);
    }
    // A start more than a day after the one before its predecessor went past
    // a midnight it never reached.
    std::size_t i = 1;
    while (i + 1 < starts.size()) {
        if (starts[i + 1] <= starts[i - 1] + kSecondsPerDay) {
            ++i;
            continue;
        }
        starts.erase(starts.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::size_t j = i; j < starts.size(); ++j)
            starts[j] -= kSecondsPerDay;
    }
}

// Finds an end time in the title, cuts it out and turns it into an absolute time on the date of
// the start or the day after. When none is found, title and finish stay as they were.
bool BlockListingReader::ParseTitleEnd(std::string& title, std::time_t start, long startRowOffset, long offset,
                                       std::time_t& finish) const
{
    static const std::string kUntil = kd::Utf8ToCp1251("до ");

    // The start in the listing's own time, as the end time is written; a
    // zone row's offset counts as a numeric zone's does.
    const std::time_t reference = start + offset + startRowOffset;
    auto finishAt = [&](int hour, int minute) {
        // From midnight of the reference's date, times being held as UTC.
        const std::time_t sinceMidnight = ((reference % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
        finish = reference - sinceMidnight + hour * kSecondsPerHour + minute * kSecondsPerMinute;
        // An end earlier than the start by the clock falls on the next day: 23:00 to 01:00 first
        // gives a finish 22 hours back, and the lowered offset then adds 24 hours, which makes two
        // hours in all.
        if (finish < reference)
            offset -= kSecondsPerDay;
        // The row offset is looked up again for the end, since a daylight-saving switch may lie
        // between start and end.
        finish -= offset + RowOffset(hour, minute);
        // An end at the start itself, or one a daylight-saving switch put
        // before it, is no end.
        if (finish <= start)
            finish = 0;
    };

    int hour = 0;
    int minute = 0;
    int digits = 0;
    if (!title.empty() && title[0] == '-' && ParseTitleTime(title, false, 0, hour, minute, digits)) {
        finishAt(hour, minute);
        title = kd::Mid(title, 1 + digits + 3 + 1);
        return true;
    }
    // The word may also occur in ordinary title text, so the search goes on until one is followed
    // by a time.
    for (std::size_t at = title.find(kUntil); at != std::string::npos && at + 3 + 4 <= title.size();
         at = title.find(kUntil, at + 1)) {
        if (!ParseTitleTime(title, true, at + kUntil.size(), hour, minute, digits))
            continue;
        finishAt(hour, minute);
        // The text resumes at the second character after the time, past a
        // closing bracket there.
        std::size_t resume = at + kUntil.size() + static_cast<std::size_t>(digits) + 3 + 1;
        if (resume < title.size() && (title[resume] == ')' || title[resume] == ']'))
            ++resume;
        // In "News (до 16:00)" the word is at 6, so the first four characters are kept, which
        // drops the blank and the bracket before it. The text resumes at 6 + 3 + 2 + 3 + 1 = 15,
        // the end of the title, and "News" remains.
        title = kd::Left(title, static_cast<int>(at) - 2) + kd::Mid(title, static_cast<int>(resume));
        kd::TrimLeft(title);
        return true;
    }
    return false;
}
