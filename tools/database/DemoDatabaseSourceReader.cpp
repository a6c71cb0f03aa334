/*
 * Reads records into a DemoDatabaseSource with a parser made for one text. For each record the
 * parser stores the line number and the fields, then Record adds a channel or hands over to Show,
 * which adds one showing for each day. The checking helpers read this shared state, so their
 * errors can name the line. The first error throws, and no partly read source is returned.
 */
#include "tools/database/DemoDatabaseSourceReader.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/archive/DiskFile.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "tools/source/TabbedSource.h"

namespace {

constexpr int kDaysPerWeek = 7;

class SourceParser {
public:
    DemoDatabaseSource Parse(std::string_view text);

private:
    using Options = std::map<std::string, std::string>;

    // Being noreturn, it lets callers carry on after a failed check without an else branch or a
    // dummy result.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw std::runtime_error("database source line " + std::to_string(line_) + ": " + what);
    }
    // Index 0 is the record's kind, and messages count from 1: a channel line without its ID
    // reports field 2 as missing. A field that is present but empty passes here.
    const std::string& Field(std::size_t i) const
    {
        if (i >= fields_.size())
            Fail("missing field " + std::to_string(i + 1) + " of " + fields_[0]);
        return fields_[i];
    }
    long Number(const std::string& text, long low, long high, const char* what) const;
    std::vector<int> Days(const std::string& text) const;
    int Minutes(const std::string& text) const;
    std::uint16_t Channel(const std::string& text) const;
    Options OptionsFrom(std::size_t first) const;

    void Record();
    void Show();

    DemoDatabaseSource source_;
    std::size_t line_ = 0;
    std::vector<std::string> fields_;
};

// The whole text must be the number: "", "12a", " 5" and "+5" are refused, and so is a value too
// large for a long. The text is turned back into UTF-8 for the message, as the fields are
// Windows-1251.
long SourceParser::Number(const std::string& text, long low, long high, const char* what) const
{
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || rest != end || text.empty())
        Fail(std::string("not a number for the ") + what + ": \"" + kd::Cp1251ToUtf8(text) + "\"");
    if (value < low || value > high)
        Fail(std::string("the ") + what + " lies outside " + std::to_string(low) + " to " + std::to_string(high) +
             ": " + text);
    return value;
}

// The days keep the order of the text: "5,0-2" gives 5, 0, 1, 2. An empty part, as in "1,,2" or
// after a trailing comma, fails in Number, and overlapping parts such as "0-3,2" fail as a day
// given twice.
std::vector<int> SourceParser::Days(const std::string& text) const
{
    std::vector<int> days;
    int start = 0;
    while (true) {
        int comma = kd::Find(text, ',', start);
        const std::string part = comma < 0 ? kd::Mid(text, start) : kd::Mid(text, start, comma - start);
        const int dash = kd::Find(part, '-');
        const int first = static_cast<int>(Number(dash < 0 ? part : kd::Left(part, dash), 0, kDaysPerWeek - 1, "day"));
        const int last = dash < 0 ? first : static_cast<int>(Number(kd::Mid(part, dash + 1), 0, kDaysPerWeek - 1, "day"));
        if (last < first)
            Fail("a day range runs backwards: " + part);
        for (int day = first; day <= last; ++day) {
            if (std::find(days.begin(), days.end(), day) != days.end())
                Fail("day " + std::to_string(day) + " is given twice");
            days.push_back(day);
        }
        if (comma < 0)
            return days;
        start = comma + 1;
    }
}

int SourceParser::Minutes(const std::string& text) const
{
    const int colon = kd::Find(text, ':');
    // At least one character must stand before the colon and exactly two after it. "7:05" is thus
    // accepted and gives 7 * 60 + 5 = 425, while "7:5" is not.
    if (colon < 1 || text.size() - static_cast<std::size_t>(colon) != 3)
        Fail("a time is HH:MM: \"" + kd::Cp1251ToUtf8(text) + "\"");
    return static_cast<int>(Number(kd::Left(text, colon), 0, 23, "hour") * 60 +
                            Number(kd::Mid(text, colon + 1), 0, 59, "minute"));
}

std::uint16_t SourceParser::Channel(const std::string& text) const
{
    // The upper bound fits into 16 bits, so the cast loses nothing.
    return static_cast<std::uint16_t>(Number(text, 1, 9998, "channel"));
}

SourceParser::Options SourceParser::OptionsFrom(std::size_t first) const
{
    Options options;
    for (std::size_t i = first; i < fields_.size(); ++i) {
        // The first equals sign splits the field, so a value may contain more of them. A bare name
        // and "name=" both give an empty value and read the same.
        const int equals = kd::Find(fields_[i], '=');
        const std::string name = equals < 0 ? fields_[i] : kd::Left(fields_[i], equals);
        if (!options.emplace(name, equals < 0 ? std::string() : kd::Mid(fields_[i], equals + 1)).second)
            Fail("option " + name + " is given twice");
    }
    return options;
}

void SourceParser::Show()
{
    DemoDatabaseSource::Showing showing;
    showing.line = line_;
    const std::vector<int> days = Days(Field(1));
    showing.minutes = Minutes(Field(2));
    showing.channel = Channel(Field(3));
    if (std::find(source_.channels.begin(), source_.channels.end(), showing.channel) == source_.channels.end())
        Fail("channel " + std::to_string(showing.channel) + " has no channel line before it");
    showing.title = Field(4);
    // The map yields the options by name and not in the order of the line, so no branch may depend
    // on one that stood earlier. A known name with the wrong kind of value, such as "film=yes",
    // ends as an unknown option.
    for (const auto& [name, value] : OptionsFrom(5)) {
        if (name == "film" && value.empty()) {
            showing.film = true;
        } else if (name == "original" && !value.empty()) {
            showing.originalTitle = value;
            showing.film = true;
        } else if (name == "reviews" && value.empty()) {
            showing.reviews = true;
        } else if (name == "mark") {
            // Number refuses what lies outside 1 to 6, and the next check refuses 2 to 5.
            const long mark = Number(value, 1, 6, "mark");
            if (mark != 1 && mark != 6)
                Fail("a mark is 1 (reminder) or 6 (auto-selected)");
            showing.mark = static_cast<std::uint8_t>(mark);
        } else {
            Fail("unknown option " + kd::Cp1251ToUtf8(name));
        }
    }
    // Checked after the loop, when both "film" and "original", which also makes a film, have been
    // seen.
    if (showing.reviews && !showing.film)
        Fail("only a film waits for reviews");
    // "0-4" adds five showings that differ only in the day and share one line number.
    for (const int day : days) {
        showing.day = day;
        source_.showings.push_back(showing);
    }
}

void SourceParser::Record()
{
    const std::string& kind = fields_[0];
    if (kind == "channel") {
        const std::uint16_t channel = Channel(Field(1));
        if (std::find(source_.channels.begin(), source_.channels.end(), channel) != source_.channels.end())
            Fail("channel " + std::to_string(channel) + " is given twice");
        if (fields_.size() > 2)
            Fail("a channel line has one field");
        source_.channels.push_back(channel);
    } else if (kind == "show") {
        Show();
    } else {
        Fail("unknown record \"" + kd::Cp1251ToUtf8(kind) + "\"");
    }
}

DemoDatabaseSource SourceParser::Parse(std::string_view text)
{
    TabbedSource::ForEachRecord(text, [this](std::size_t line, std::vector<std::string>& fields) {
        line_ = line;
        fields_ = std::move(fields);
        Record();
    });
    // The move leaves the parser's source empty, so a parser serves for one text only.
    return std::move(source_);
}

} // namespace

DemoDatabaseSource DemoDatabaseSourceReader::Parse(std::string_view text) { return SourceParser().Parse(text); }

DemoDatabaseSource DemoDatabaseSourceReader::ReadFile(const std::filesystem::path& path)
{
    // The view passed to Parse points into these bytes, so they must live until it returns.
    const std::vector<std::uint8_t> bytes = kd::DiskFile::ReadAll(path);
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
