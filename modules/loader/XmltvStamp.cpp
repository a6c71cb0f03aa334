/*
 * Turns the text of a time stamp into two matching forms: a full-length text with a numeric
 * offset, and a count of seconds in UTC that compares across zones. Parse splits the text into
 * leading digits and a zone, which ZoneMinutes turns into signed minutes. Both results come from
 * the same digits and offset, so they name the same moment. Whatever does not fit ends in an empty
 * optional.
 */
#include "XmltvStamp.h"

#include <array>
#include <cctype>

#include "platform/text/CivilDays.h"

namespace {

// Names are held in capitals, because SameName raises only the listing's text.
struct NamedZone {
    std::string_view name;
    int minutes;
};

// Zone names seen in published listings.
constexpr std::array<NamedZone, 21> kNamedZones{{
    {"UTC", 0},     {"GMT", 0},     {"UT", 0},      {"Z", 0},       {"WET", 0},     {"BST", 60},
    {"CET", 60},    {"WEST", 60},   {"CEST", 120},  {"EET", 120},   {"EEST", 180},  {"MSK", 180},
    {"MSD", 240},   {"EST", -300},  {"EDT", -240},  {"CST", -360},  {"CDT", -300},  {"MST", -420},
    {"MDT", -360},  {"PST", -480},  {"PDT", -420},
}};

// Empty text does not count as digits, so a bare "+" is refused as a zone.
bool Digits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

// Checks neither its input nor overflow; the callers pass two or four characters already known to
// be digits.
int Number(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i])
            return false;
    return true;
}

// Minutes east of UTC of the zone text; nothing when it is not a zone.
std::optional<int> ZoneMinutes(std::string_view zone)
{
    if (zone.empty())
        return 0;
    if (zone[0] == '+' || zone[0] == '-') {
        // Colons are dropped wherever they stand: "-05:00" becomes "0500", then 5 * 60 + 0 = 300,
        // returned as -300.
        std::string digits;
        for (const char c : zone.substr(1))
            if (c != ':')
                digits += c;
        if (!Digits(digits) || (digits.size() != 2 && digits.size() != 4))
            return std::nullopt;
        const int hours = Number(std::string_view(digits).substr(0, 2));
        const int minutes = digits.size() == 4 ? Number(std::string_view(digits).substr(2, 2)) : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int total = hours * 60 + minutes;
        return zone[0] == '-' ? -total : total;
    }
    for (const NamedZone& named : kNamedZones)
        if (SameName(zone, named.name))
            return named.minutes;
    return std::nullopt;
}

} // namespace

std::optional<XmltvStamp> XmltvStamp::Parse(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::size_t length = 0;
    while (length < text.size() && length < 14 && text[length] >= '0' && text[length] <= '9')
        ++length;
    // Whole fields only, from the date on: 8, 10, 12 or 14 digits. A fifteenth digit is left to
    // the zone, which then fails.
    if (length < 8 || length % 2 != 0)
        return std::nullopt;
    std::string digits(text.substr(0, length));
    // Fields not given become zero: "2024050118" is read as "20240501180000".
    digits.resize(14, '0');
    std::string_view zone = text.substr(length);
    while (!zone.empty() && zone.front() == ' ')
        zone.remove_prefix(1);
    const std::optional<int> offset = ZoneMinutes(zone);
    if (!offset)
        return std::nullopt;

    const int year = Number(std::string_view(digits).substr(0, 4));
    const int month = Number(std::string_view(digits).substr(4, 2));
    const int day = Number(std::string_view(digits).substr(6, 2));
    const int hour = Number(std::string_view(digits).substr(8, 2));
    const int minute = Number(std::string_view(digits).substr(10, 2));
    const int second = Number(std::string_view(digits).substr(12, 2));
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    const std::int64_t days = kd::CivilDays(year, month, day);
    // The day has no fixed upper limit above; it must fall before the first of the next month,
    // which takes care of leap years too.
    const std::int64_t nextMonth = month == 12 ? kd::CivilDays(year + 1, 1, 1) : kd::CivilDays(year, month + 1, 1);
    if (days >= nextMonth)
        return std::nullopt; // 31 April and the like
    const std::int64_t local = days * 86400 + hour * 3600 + minute * 60 + second;

    XmltvStamp stamp;
    // The sign is split off first, since a negative remainder would give characters below '0'.
    // -300 is written as "-0500".
    const int absolute = *offset < 0 ? -*offset : *offset;
    const int zoneHours = absolute / 60;
    const int zoneMinutes = absolute % 60;
    stamp.solid = std::move(digits);
    stamp.solid += {' ', *offset < 0 ? '-' : '+', static_cast<char>('0' + zoneHours / 10),
                    static_cast<char>('0' + zoneHours % 10), static_cast<char>('0' + zoneMinutes / 10),
                    static_cast<char>('0' + zoneMinutes % 10)};
    // Zones east of UTC are ahead of it, so the offset is subtracted: 18:00 at +0300 is 15:00 UTC.
    stamp.moment = local - static_cast<std::int64_t>(*offset) * 60;
    return stamp;
}
