/*
 * Answers request paths with listing pages made on the fly from a fixed week of showings. Respond
 * picks the format by the path's prefix, and ParseTarget takes the day and the channel from the
 * rest. Both page builders get their rows from ShowingsOf, which places the showings in the
 * current week, sorts them and works out where each one stops. Texts stay Windows-1251 until a
 * finished page is converted to UTF-8. An empty page text means there is nothing to show, and
 * Respond turns it into no answer.
 */
#include "tools/server/DemoListingSite.h"

#include <algorithm>
#include <stdexcept>

#include "core/TvDate.h"
#include "core/XmlText.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "platform/text/StringOps.h"
#include "platform/xml/XmlDocument.h"
#include "tools/database/DemoDatabaseBuilder.h"

namespace {

constexpr std::string_view kXmltvPrefix = "/listings/xmltv/";
constexpr std::string_view kTextPrefix = "/listings/text/";
// The television day starts at 05:00.
constexpr int kDayStartMinutes = 5 * 60;
// Seconds east of UTC, added to a moment before gmtime_r reads it as wall time.
constexpr long kMoscowOffset = 3 * 3600;

std::string Cp(const char* utf8) { return kd::Utf8ToCp1251(utf8); }

// Local time with its UTC offset, as XMLTV writes moments. The sign is split off before the
// division so that hours and minutes stay positive: an offset of -12600 seconds is 210 minutes and
// gives "-0330".
std::string Stamp(std::time_t time)
{
    std::tm fields{};
    localtime_r(&time, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &fields);
    const long offset = fields.tm_gmtoff;
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    return kd::Format("%s %c%02ld%02ld", text, offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
}

// "YYYYMMDD/ID.ext" of a target: the day value and the channel; nothing
// for another shape.
bool ParseTarget(std::string_view rest, std::string_view extension, std::time_t& day, std::uint16_t& channel)
{
    // Ten characters at least make the reads at 8 and 9 valid. The extensions passed in hold no
    // slash, so a text that ends with one must have it wholly after index 8, and the length taken
    // for the id below cannot drop under zero.
    if (rest.size() < 10 || rest[8] != '/' || !rest.ends_with(extension))
        return false;
    const std::string_view date = rest.substr(0, 8);
    // For "20240115/7.xml" this is 14 - 9 - 4 = 1 character, "7".
    const std::string_view id = rest.substr(9, rest.size() - 9 - extension.size());
    // Four digits at most keep the id within 16 bits, 9999 being the largest.
    if (!std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; }) || id.empty()
        || id.size() > 4 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    std::tm fields{};
    fields.tm_year = kd::ReadDecimal(date.substr(0, 4)) - 1900;
    fields.tm_mon = kd::ReadDecimal(date.substr(4, 2)) - 1;
    fields.tm_mday = kd::ReadDecimal(date.substr(6, 2));
    // timegm gives midnight UTC, the form of day value that TextPage reads back with gmtime_r.
    day = timegm(&fields);
    channel = static_cast<std::uint16_t>(kd::ReadDecimal(id));
    return true;
}

} // namespace

DemoListingSite::DemoListingSite(DemoDatabaseSource source, std::map<std::uint16_t, std::string> names)
    : source_(std::move(source)), names_(std::move(names))
{
}

std::map<std::uint16_t, std::string> DemoListingSite::ReadChannelNames(const std::string& siteFile)
{
    kd::XmlDocument site;
    if (!site.LoadFile(siteFile))
        throw std::runtime_error("cannot read the site description " + siteFile + ": " + site.Error());
    std::map<std::uint16_t, std::string> names;
    for (const kd::XmlNode& channel : site.Select("/Site/Channels/Group/Channel")) {
        // A missing Id reads as an empty text and is meant to fall out at the range check below,
        // which admits 1 to 65535. For a repeated id the first name stays.
        const long id = kd::ReadDecimal(channel.Attribute("Id").value_or(""));
        if (id > 0 && id < 0x10000)
            names.emplace(static_cast<std::uint16_t>(id), kd::Trimmed(channel.Text()));
    }
    return names;
}

// The rows point into source_.showings instead of copying titles, so they are valid only while
// this object lives.
std::vector<DemoListingSite::Showing> DemoListingSite::ShowingsOf(std::uint16_t channel, std::time_t day) const
{
    std::vector<Showing> showings;
    const std::time_t monday = DemoDatabaseBuilder::CurrentMonday();
    const long weekday = DaysBetween(monday, day);
    // Only Monday (0) to Sunday (6) of the current week pass. Adding the days back to Monday and
    // comparing refuses a value that is not exactly one of the week's day values.
    if (weekday < 0 || weekday > 6 || AddDays(monday, weekday) != day)
        return showings;
    for (const auto& showing : source_.showings)
        if (showing.channel == channel && showing.day == weekday)
            showings.push_back({DemoDatabaseBuilder::StartOf(monday, showing), 0, &showing});
    std::sort(showings.begin(), showings.end(), [](const Showing& a, const Showing& b) { return a.start < b.start; });
    // The last one runs to the end of the television day.
    DemoDatabaseSource::Showing end;
    // For Sunday this is day 7, which StartOf counts from the same Monday.
    end.day = static_cast<int>(weekday) + 1;
    end.minutes = kDayStartMinutes;
    // Each row stops where the next begins. With starts at 10:00 and 12:00, the first stops at
    // 12:00 and the second at 05:00 of the following day.
    for (std::size_t i = 0; i < showings.size(); ++i)
        showings[i].stop = i + 1 < showings.size() ? showings[i + 1].start : DemoDatabaseBuilder::StartOf(monday, end);
    return showings;
}

std::string DemoListingSite::Xmltv(std::uint16_t channel, std::time_t day) const
{
    const auto name = names_.find(channel);
    const std::vector<Showing> showings = ShowingsOf(channel, day);
    if (name == names_.end() || showings.empty())
        return {};
    // The programme elements refer to the channel element by this id, so both must use the same
    // text.
    const std::string id = "c" + std::to_string(channel);
    std::string text = "<tv generator-info-name=\"Kadrum demo\">\n  <channel id=\"" + id +
                       "\">\n    <display-name lang=\"ru\">" + EscapeXmlText(name->second) +
                       "</display-name>\n  </channel>\n";
    for (const Showing& showing : showings)
        text += "  <programme start=\"" + Stamp(showing.start) + "\" stop=\"" + Stamp(showing.stop) +
                "\" channel=\"" + id + "\">\n    <title lang=\"ru\">" + EscapeXmlText(showing.source->title) +
                "</title>\n  </programme>\n";
    text += "</tv>\n";
    // The declaration is plain ASCII and goes in front after the conversion; the text behind it is
    // converted in one go, so everything joined above has to be Windows-1251.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + kd::Cp1251ToUtf8(text);
}

std::string DemoListingSite::TextPage(std::uint16_t channel, std::time_t day) const
{
    const auto name = names_.find(channel);
    const std::vector<Showing> showings = ShowingsOf(channel, day);
    if (name == names_.end() || showings.empty())
        return {};
    std::tm date{};
    // The day is midnight UTC already, so the date line takes no Moscow shift, unlike the
    // showings' start times below.
    gmtime_r(&day, &date);
    std::string text = Cp("Канал: ") + name->second + "\r\n";
    // tm_wday counts from Sunday as 0, so GetWeekdayName is given 1 for Sunday up to 7 for
    // Saturday.
    text += kd::Format("%02d.%02d ", date.tm_mday, date.tm_mon + 1) + GetWeekdayName(date.tm_wday + 1) + "\r\n";
    for (const Showing& showing : showings) {
        // Shifting the moment and reading it as UTC gives Moscow wall time whatever zone the
        // server runs in: a start at 07:00 UTC prints as 10:00.
        const std::time_t moscow = showing.start + kMoscowOffset;
        std::tm wall{};
        gmtime_r(&moscow, &wall);
        text += kd::Format("%02d:%02d ", wall.tm_hour, wall.tm_min) + showing.source->title + "\r\n";
    }
    return kd::Cp1251ToUtf8(text);
}

std::optional<DemoListingSite::Page> DemoListingSite::Respond(std::string_view target) const
{
    std::time_t day = 0;
    std::uint16_t channel = 0;
    std::string body;
    if (target.starts_with(kXmltvPrefix) && ParseTarget(target.substr(kXmltvPrefix.size()), ".xml", day, channel)) {
        // An empty body covers an unknown channel, a day outside the week and a day without
        // showings alike; all end in no answer.
        body = Xmltv(channel, day);
        if (!body.empty())
            return Page{"text/xml; charset=utf-8", std::move(body)};
    } else if (target.starts_with(kTextPrefix)
               && ParseTarget(target.substr(kTextPrefix.size()), ".txt", day, channel)) {
        body = TextPage(channel, day);
        if (!body.empty())
            return Page{"text/plain; charset=utf-8", std::move(body)};
    }
    return std::nullopt;
}
