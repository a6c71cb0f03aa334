/*
 * Turns the text of a server answer into records and hands them one at a time to a callback.
 * ParseAdvicesAnswer cuts the text into lines and moves through three states: before the magic
 * line, between records, and inside a record. ParseAdviceHead opens a record, ParseAdviceTextLine
 * supplies pieces of its body, and an empty line or the end of the text closes it and passes it
 * on. Numbers are read as plain digits within a limit, so a sign or a blank in one spoils its
 * line, and the first bad line ends the reading.
 */
#include "loading/AdvicesAnswer.h"

#include <limits>

#include "platform/text/StringOps.h"

namespace {

// The tab is left out because it carries meaning here: it separates head fields and marks body
// lines, so trimming must not hide it.
constexpr std::string_view kSpaces = " \r";

// A decimal of digits only, without overflow past the limit.
bool ReadNumber(std::string_view text, std::uint64_t limit, std::uint64_t& value)
{
    // Ten digits reach at most 9999999999, which fits 64 bits, so the sum below cannot wrap before
    // it is compared with the limit.
    if (text.empty() || text.size() > 10)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value <= limit;
}

// A non-zero number, or exactly "00", up to the limit.
bool ReadClockPart(std::string_view text, std::uint64_t limit, int& value)
{
    std::uint64_t number = 0;
    if (!ReadNumber(text, limit, number) || (number == 0 && text != "00"))
        return false;
    value = static_cast<int>(number);
    return true;
}

// A date part may not be zero and its digit count is bounded: for a day "5" and "05" pass, "005"
// and "00" do not.
bool ReadDatePart(std::string_view text, std::size_t minDigits, std::size_t maxDigits, std::uint64_t limit,
                  int& value)
{
    std::uint64_t number = 0;
    if (text.size() < minDigits || text.size() > maxDigits || !ReadNumber(text, limit, number) || number == 0)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Cuts the text at the first separator; false when there is none.
bool Cut(std::string_view& text, char separator, std::string_view& piece)
{
    // Without a separator both text and piece stay as they were, which lets ParseAdviceHead take
    // what is left over as its last field.
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return false;
    piece = text.substr(0, at);
    text.remove_prefix(at + 1);
    return true;
}

bool IsEmptyLine(std::string_view line) { return line.find_first_not_of(kSpaces) == std::string_view::npos; }

} // namespace

bool AdvicesAnswer::ParseAdviceTime(std::string_view text, bool withSeconds, std::time_t& day, std::time_t& time)
{
    std::string_view part;
    int dayOfMonth = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!Cut(text, '.', part) || !ReadDatePart(part, 1, 2, 31, dayOfMonth))
        return false;
    if (!Cut(text, '.', part) || !ReadDatePart(part, 1, 2, 12, month))
        return false;
    if (!Cut(text, ' ', part) || !ReadDatePart(part, 4, 4, 9999, year))
        return false;
    if (!Cut(text, ':', part) || part.size() != 2 || !ReadClockPart(part, 23, hour))
        return false;
    if (withSeconds) {
        if (!Cut(text, ':', part) || part.size() != 2 || !ReadClockPart(part, 59, minute)
            || !ReadClockPart(text, 59, second))
            return false;
    } else if (!ReadClockPart(text, 59, minute)) {
        return false;
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = dayOfMonth;
    day = timegm(&fields);
    // For "5.3.2024 14:30" day is that date's midnight and time lies 50400 + 1800 = 52200 seconds
    // after it.
    time = day + hour * 3600 + minute * 60;
    // timegm reports failure as -1, which no midnight can equal, since midnights are multiples of
    // 86400.
    return day != static_cast<std::time_t>(-1);
}

bool AdvicesAnswer::ParseAdviceHead(std::string_view line, AdviceRecord& record)
{
    if (line.size() < 2 || line.front() == '\t')
        return false;
    // The field views below point into this string, so it has to outlive them.
    const std::string trimmed = kd::Trimmed(line, kSpaces);
    if (trimmed.empty() || trimmed.back() == '\t')
        return false;
    std::vector<std::string_view> fields;
    std::string_view rest = trimmed;
    for (std::string_view field; Cut(rest, '\t', field);)
        fields.push_back(field);
    fields.push_back(rest);
    if (fields.size() < 6)
        return false;
    for (const std::string_view field : fields)
        if (field.empty())
            return false;

    // Filled aside and moved out only at the end, so a refused head leaves the caller's record
    // untouched, while an accepted one also clears the body of the record before it.
    AdviceRecord parsed;
    std::time_t ignored = 0;
    std::uint64_t channel = 0, adviser = 0, rating = 0;
    if (!ParseAdviceTime(fields[0], true, ignored, parsed.time)
        || !ParseAdviceTime(fields[1], false, parsed.day, parsed.start)
        || !ReadNumber(fields[2], kChannelLimit - 1, channel) || channel == 0
        || !ReadNumber(fields[3], std::numeric_limits<std::uint32_t>::max(), adviser) || adviser == 0
        || !ReadNumber(fields[4], std::numeric_limits<std::uint8_t>::max(), rating) || rating == 0)
        return false;
    parsed.channel = static_cast<std::uint16_t>(channel);
    parsed.adviser = static_cast<std::uint32_t>(adviser);
    parsed.rating = static_cast<std::uint8_t>(rating);
    for (std::size_t i = 5; i < fields.size(); ++i)
        if (std::string title = kd::Trimmed(fields[i]); !title.empty())
            parsed.titles.push_back(std::move(title));
    // Titles that trim to nothing were dropped above, so having six fields does not yet guarantee
    // a title.
    if (parsed.titles.empty())
        return false;
    record = std::move(parsed);
    return true;
}

bool AdvicesAnswer::ParseAdviceTextLine(std::string_view line, std::string& piece)
{
    if (line.size() < 2 || line.front() != '\t')
        return false;
    piece = kd::Trimmed(line.substr(1));
    return true;
}

bool AdvicesAnswer::ParseAdvicesAnswer(std::string_view text, const std::function<void(const AdviceRecord&)>& store,
                         std::time_t& newest)
{
    // An exception thrown by store is caught here too and makes the whole answer count as failed.
    try {
        bool magic = false;
        bool open = false;
        AdviceRecord record;
        // Does nothing while no record is open, so several empty lines in a row store a record
        // only once.
        const auto finish = [&] {
            if (open)
                store(record);
            open = false;
        };
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (IsEmptyLine(line)) {
                finish();
                continue;
            }
            if (!magic) {
                if (kd::Trimmed(line, kSpaces) != kMagicLine)
                    return false;
                magic = true;
            } else if (!open) {
                if (!ParseAdviceHead(line, record))
                    return false;
                if (record.time > newest)
                    newest = record.time;
                open = true;
            } else {
                std::string piece;
                if (!ParseAdviceTextLine(line, piece))
                    return false;
                // A piece that trims to nothing is passed over, so it leaves no double blank in
                // the body.
                if (!piece.empty())
                    record.body += (record.body.empty() ? "" : " ") + piece;
            }
        }
        // The last record may be closed by the end of the text instead of an empty line.
        finish();
        return magic;
    } catch (const std::exception&) {
        return false;
    }
}
