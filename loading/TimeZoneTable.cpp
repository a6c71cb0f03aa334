/*
 * Turns a zone given as a code such as "MSK" or as an offset such as "+03:00" into seconds from
 * UTC, with daylight-saving time worked out for a day and a local time. A constant table holds
 * each zone's standard offset in minutes, the daylight addition and two yearly switch rules.
 * ParseTimeZone yields either a row number or a finished offset; the row number goes on to
 * GetZoneOffset, which decides by month and asks GetTransitionDay for the exact day only within a
 * switch month. The rules carry no year, so the same ones apply to every date.
 */
#include "loading/TimeZoneTable.h"

#include "loading/ListingTime.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"

namespace {

// Stands for "no switch". Rows made by Fixed have a daylight addition of 0, so GetZoneOffset does
// not look at their rules at all.
constexpr TimeZoneRule kNone{};

// Russia, Belarus and most of Europe: the last Sundays of March and October.
constexpr TimeZoneRule kEuropeStandard{10, 0, 1, 5, 1, 0};
constexpr TimeZoneRule kEuropeDaylight{3, 0, 1, 5, 2, 0};
// The same Sundays as the European rules above, with both switches an hour later on the clock.
constexpr TimeZoneRule kEasternStandard{10, 0, 1, 5, 2, 0};
constexpr TimeZoneRule kEasternDaylight{3, 0, 1, 5, 3, 0};
constexpr TimeZoneRule kCaucasusStandard{10, 0, 1, 5, 5, 0};
constexpr TimeZoneRule kCaucasusDaylight{3, 0, 1, 5, 4, 0};
// Has no daylight rule of its own: the table pairs it with kEuropeDaylight, which gives daylight
// time from the last Sunday of March to the last Sunday of September.
constexpr TimeZoneRule kMidAtlanticStandard{9, 0, 1, 5, 1, 0};
// North America and Mexico: the first Sunday of April, the last of October.
constexpr TimeZoneRule kAmericaStandard{10, 0, 1, 5, 1, 0};
constexpr TimeZoneRule kAmericaDaylight{4, 0, 1, 1, 2, 0};
// Southern summers.
constexpr TimeZoneRule kChileStandard{3, 0, 7, 2, 23, 0};
// Hour 24 is later than any local time of the day, so the whole second Saturday of October still
// has standard time and daylight time begins with the Sunday.
constexpr TimeZoneRule kChileDaylight{10, 0, 7, 2, 24, 0};
// Daylight time runs over the turn of the year here, from the third Sunday of October to the third
// Sunday of February; GetZoneOffset recognises this by the daylight month being the larger one.
constexpr TimeZoneRule kBrazilStandard{2, 0, 1, 3, 0, 0};
constexpr TimeZoneRule kBrazilDaylight{10, 0, 1, 3, 0, 0};
constexpr TimeZoneRule kParaguayStandard{3, 0, 1, 2, 0, 0};
constexpr TimeZoneRule kParaguayDaylight{10, 0, 1, 3, 0, 0};
constexpr TimeZoneRule kNamibiaStandard{4, 0, 1, 1, 1, 0};
constexpr TimeZoneRule kNamibiaDaylight{9, 0, 1, 1, 2, 0};
constexpr TimeZoneRule kAustraliaStandard{3, 0, 1, 5, 2, 0};
constexpr TimeZoneRule kAustraliaDaylight{10, 0, 1, 5, 2, 0};
constexpr TimeZoneRule kZealandStandard{3, 0, 1, 3, 2, 0};
constexpr TimeZoneRule kZealandDaylight{10, 0, 1, 1, 2, 0};
// The Middle East.
constexpr TimeZoneRule kEgyptStandard{9, 0, 5, 5, 23, 59};
// Weekdays count from 1 for Sunday, so 6 is Friday: the last Friday of April at midnight.
constexpr TimeZoneRule kEgyptDaylight{4, 0, 6, 5, 0, 0};
constexpr TimeZoneRule kIsraelStandard{10, 0, 1, 1, 2, 0};
constexpr TimeZoneRule kIsraelDaylight{3, 0, 6, 5, 2, 0};
constexpr TimeZoneRule kPalestineStandard{10, 0, 6, 3, 0, 0};
constexpr TimeZoneRule kPalestineDaylight{4, 0, 6, 1, 0, 0};
// Weekday 0 makes the second number a fixed date, here 1 October, and the week is not used.
constexpr TimeZoneRule kSyriaStandard{10, 1, 0, 0, 1, 0};
constexpr TimeZoneRule kSyriaDaylight{4, 1, 0, 0, 2, 0};
constexpr TimeZoneRule kJordanStandard{10, 0, 6, 5, 1, 0};
constexpr TimeZoneRule kJordanDaylight{3, 0, 5, 5, 24, 0};
constexpr TimeZoneRule kIraqStandard{10, 1, 0, 0, 4, 0};
constexpr TimeZoneRule kIraqDaylight{4, 1, 0, 0, 3, 0};
constexpr TimeZoneRule kIranStandard{9, 22, 0, 0, 0, 0};
constexpr TimeZoneRule kIranDaylight{3, 22, 0, 0, 0, 0};
// A date together with a weekday means the first such weekday on or after the date: the first
// Sunday from 6 April. The week number is then ignored.
constexpr TimeZoneRule kFalklandStandard{4, 6, 1, 1, 1, 0};
constexpr TimeZoneRule kFalklandDaylight{9, 8, 1, 1, 2, 0};

// A zone without daylight time. The offset is in minutes, negative west of Greenwich.
constexpr TimeZoneRow Fixed(std::string_view name, std::string_view description, int offset)
{
    return {name, description, offset, kNone, 0, kNone};
}

// A zone whose clocks go forward by 60 minutes. The standard rule comes first, as in the row;
// swapped rules would turn summer and winter around.
constexpr TimeZoneRow Saving(std::string_view name, std::string_view description, int offset,
                             const TimeZoneRule& standard, const TimeZoneRule& daylight)
{
    return {name, description, offset, standard, 60, daylight};
}

constexpr TimeZoneRow Russia(std::string_view name, std::string_view description, int offset)
{
    return Saving(name, description, offset, kEuropeStandard, kEuropeDaylight);
}

// A row's position is the number ParseTimeZone returns and GetZoneOffset takes, so inserting or
// moving a row changes the numbers of others. The array size is fixed: too many rows do not
// compile, while too few do and leave empty rows at the end. Brisbane has an addition of 60 but
// empty rules, so its offset stays at 600 minutes.
constexpr std::array<TimeZoneRow, kTimeZoneRows> kRows = {{
    Fixed("GMT", "(GMT) Greenwich Mean Time", 0),
    Saving("EET", "(GMT+02:00) Eastern Europe", 120, kEasternStandard, kEasternDaylight),
    Russia("R01", "(GMT+02:00) Russia, zone 1 (Kaliningrad)", 120),
    Saving("UA", "(GMT+02:00) Ukraine (Kiev)", 120, kEasternStandard, kEasternDaylight),
    Russia("BY", "(GMT+02:00) Belarus (Minsk)", 120),
    Russia("R02", "(GMT+03:00) Russia, zone 2 (Moscow)", 180),
    Russia("MSK", "(GMT+03:00) Moscow", 180),
    Russia("NEVA", "(GMT+03:00) St. Petersburg", 180),
    Russia("R03", "(GMT+04:00) Russia, zone 3 (Samara)", 240),
    Russia("R04", "(GMT+05:00) Russia, zone 4 (Yekaterinburg)", 300),
    Russia("R05", "(GMT+06:00) Russia, zone 5 (Omsk)", 360),
    Russia("R06", "(GMT+07:00) Russia, zone 6 (Krasnoyarsk)", 420),
    Russia("R07", "(GMT+08:00) Russia, zone 7 (Irkutsk)", 480),
    Russia("R08", "(GMT+09:00) Russia, zone 8 (Yakutsk)", 540),
    Russia("R09", "(GMT+10:00) Russia, zone 9 (Vladivostok)", 600),
    Russia("R10", "(GMT+11:00) Russia, zone 10 (Magadan)", 660),
    Russia("R11", "(GMT+12:00) Russia, zone 11 (Kamchatka)", 720),
    Fixed("GMT-11", "(GMT-11:00)", -660),
    Fixed("PM11", "(GMT-11:00) Midway Island", -660),
    Fixed("SAM", "(GMT-11:00) Samoa", -660),
    Fixed("GMT-10", "(GMT-10:00)", -600),
    Saving("AKW", "(GMT-10:00) Aleutian Islands", -600, kAmericaStandard, kAmericaDaylight),
    Fixed("HAW", "(GMT-10:00) Hawaii", -600),
    Fixed("PM10", "(GMT-10:00) Tahiti", -600),
    Fixed("GMT-9", "(GMT-09:00)", -540),
    Saving("AK", "(GMT-09:00) Alaska", -540, kAmericaStandard, kAmericaDaylight),
    Fixed("GMT-8", "(GMT-08:00)", -480),
    Saving("MXC", "(GMT-08:00) Tijuana, Baja California", -480, kAmericaStandard, kAmericaDaylight),
    Saving("PST", "(GMT-08:00) Pacific Time (US & Canada)", -480, kAmericaStandard, kAmericaDaylight),
    Fixed("PM8", "(GMT-08:00) Pitcairn Islands", -480),
    Fixed("GMT-7", "(GMT-07:00)", -420),
    Fixed("AZ", "(GMT-07:00) Arizona", -420),
    Saving("MXB", "(GMT-07:00) Chihuahua, La Paz, Mazatlan", -420, kAmericaStandard, kAmericaDaylight),
    Saving("MXD", "(GMT-07:00) Sonora, Durango", -420, kAmericaStandard, kAmericaDaylight),
    Saving("MST", "(GMT-07:00) Mountain Time (US & Canada)", -420, kAmericaStandard, kAmericaDaylight),
    Fixed("GMT-6", "(GMT-06:00)", -360),
    Saving("CST", "(GMT-06:00) Central Time (US & Canada)", -360, kAmericaStandard, kAmericaDaylight),
    Fixed("CA", "(GMT-06:00) Central America", -360),
    Saving("EIS", "(GMT-06:00) Easter Island", -360, kChileStandard, kChileDaylight),
    Fixed("GAL", "(GMT-06:00) Galapagos Islands", -360),
    Saving("MXA", "(GMT-06:00) Guadalajara, Mexico City, Monterrey", -360, kAmericaStandard, kAmericaDaylight),
    Fixed("SAS", "(GMT-06:00) Saskatchewan", -360),
    Fixed("GMT-5", "(GMT-05:00)", -300),
    Fixed("BZW", "(GMT-05:00) Brazil, Acre", -300),
    Fixed("CBW", "(GMT-05:00) Bogota, Lima, Quito", -300),
    Saving("CUB", "(GMT-05:00) Havana", -300, kAmericaStandard, kAmericaDaylight),
    Saving("EST", "(GMT-05:00) Eastern Time (US & Canada)", -300, kAmericaStandard, kAmericaDaylight),
    Fixed("EIN", "(GMT-05:00) Indiana (East)", -300),
    Fixed("PR", "(GMT-05:00) Panama", -300),
    Fixed("SAW", "(GMT-05:00) South America West", -300),
    Fixed("GMT-4", "(GMT-04:00)", -240),
    Saving("ATL", "(GMT-04:00) Atlantic Time (Canada)", -240, kAmericaStandard, kAmericaDaylight),
    Fixed("BCB", "(GMT-04:00) Manaus", -240),
    Fixed("CBE", "(GMT-04:00) Caribbean", -240),
    Saving("CHL", "(GMT-04:00) Santiago", -240, kChileStandard, kChileDaylight),
    Saving("FKI", "(GMT-04:00) Falkland Islands", -240, kFalklandStandard, kFalklandDaylight),
    Saving("PAR", "(GMT-04:00) Asuncion", -240, kParaguayStandard, kParaguayDaylight),
    Fixed("SAC", "(GMT-04:00) Caracas, La Paz", -240),
    Fixed("NWF", "(GMT-03:30) Newfoundland", -210),
    Fixed("GMT-3", "(GMT-03:00)", -180),
    Saving("BEA", "(GMT-03:00) Brasilia", -180, kBrazilStandard, kBrazilDaylight),
    Fixed("BEX", "(GMT-03:00) Brazil, north-east", -180),
    Saving("GRN", "(GMT-03:00) Greenland", -180, kEuropeStandard, kEuropeDaylight),
    Saving("STP", "(GMT-03:00) St. Pierre and Miquelon", -180, kAmericaStandard, kAmericaDaylight),
    Fixed("SAE", "(GMT-03:00) Buenos Aires, Georgetown", -180),
    Fixed("GMT-2", "(GMT-02:00)", -120),
    Fixed("BZA", "(GMT-02:00) Fernando de Noronha", -120),
    Saving("MID", "(GMT-02:00) Mid-Atlantic", -120, kMidAtlanticStandard, kEuropeDaylight),
    Fixed("GMT-1", "(GMT-01:00)", -60),
    Saving("AZO", "(GMT-01:00) Azores", -60, kEuropeStandard, kEuropeDaylight),
    Fixed("AFW", "(GMT-01:00) Cape Verde Islands", -60),
    Fixed("UTC", "(UTC) Coordinated Universal Time", 0),
    Saving("WET", "(GMT) Dublin, Edinburgh, Lisbon, London", 0, kEuropeStandard, kEuropeDaylight),
    Fixed("WEX", "(GMT) Casablanca, Monrovia", 0),
    Fixed("GMT+1", "(GMT+01:00)", 60),
    Fixed("AFC", "(GMT+01:00) West Central Africa", 60),
    Saving("CET", "(GMT+01:00) Central Europe", 60, kEuropeStandard, kEuropeDaylight),
    Saving("CEX", "(GMT+01:00) Belgrade, Budapest, Prague", 60, kEuropeStandard, kEuropeDaylight),
    Saving("NAM", "(GMT+01:00) Windhoek", 60, kNamibiaStandard, kNamibiaDaylight),
    Fixed("GMT+2", "(GMT+02:00)", 120),
    Fixed("AFD", "(GMT+02:00) Harare, Pretoria", 120),
    Saving("EGY", "(GMT+02:00) Cairo", 120, kEgyptStandard, kEgyptDaylight),
    Saving("ISR", "(GMT+02:00) Jerusalem", 120, kIsraelStandard, kIsraelDaylight),
    Saving("PAL", "(GMT+02:00) Gaza", 120, kPalestineStandard, kPalestineDaylight),
    Saving("SYR", "(GMT+02:00) Damascus", 120, kSyriaStandard, kSyriaDaylight),
    Fixed("GMT+3", "(GMT+03:00)", 180),
    Fixed("AFE", "(GMT+03:00) Nairobi", 180),
    Saving("IRQ", "(GMT+03:00) Baghdad", 180, kIraqStandard, kIraqDaylight),
    Saving("JOR", "(GMT+02:00) Amman", 120, kJordanStandard, kJordanDaylight),
    Fixed("MEW", "(GMT+03:00) Kuwait, Riyadh", 180),
    Saving("IRN", "(GMT+03:30) Tehran", 210, kIranStandard, kIranDaylight),
    Fixed("GMT+4", "(GMT+04:00)", 240),
    Fixed("AS4", "(GMT+04:00) Abu Dhabi, Muscat", 240),
    Fixed("IOW", "(GMT+04:00) Mauritius, Seychelles", 240),
    Saving("MEE", "(GMT+04:00) Baku, Tbilisi, Yerevan", 240, kCaucasusStandard, kCaucasusDaylight),
    Fixed("AFG", "(GMT+04:30) Kabul", 270),
    Fixed("GMT+5", "(GMT+05:00)", 300),
    Fixed("AS5", "(GMT+05:00) Tashkent", 300),
    Fixed("IOE", "(GMT+05:00) Maldives", 300),
    Fixed("PAK", "(GMT+05:00) Islamabad, Karachi", 300),
    Fixed("IND", "(GMT+05:30) India", 330),
    Fixed("NEP", "(GMT+05:45) Kathmandu", 345),
    Fixed("GMT+6", "(GMT+06:00)", 360),
    Fixed("AS6", "(GMT+06:00) Astana, Dhaka", 360),
    Fixed("COC", "(GMT+06:30) Cocos Islands", 390),
    Fixed("MYA", "(GMT+06:30) Yangon", 390),
    Fixed("GMT+7", "(GMT+07:00)", 420),
    Fixed("AS7", "(GMT+07:00) Bangkok, Hanoi, Jakarta", 420),
    Fixed("P07", "(GMT+07:00) Christmas Island", 420),
    Fixed("GMT+8", "(GMT+08:00)", 480),
    Fixed("AS8", "(GMT+08:00) Kuala Lumpur, Singapore", 480),
    Fixed("AUW", "(GMT+08:00) Perth", 480),
    Fixed("CHN", "(GMT+08:00) Beijing, Hong Kong", 480),
    Fixed("GMT+9", "(GMT+09:00)", 540),
    Fixed("AS9", "(GMT+09:00) Timor, Moluccas", 540),
    Fixed("JPN", "(GMT+09:00) Tokyo", 540),
    Fixed("KOR", "(GMT+09:00) Seoul", 540),
    Fixed("P09", "(GMT+09:00) Palau", 540),
    Fixed("AUN", "(GMT+09:30) Darwin", 570),
    Saving("AUS", "(GMT+09:30) Adelaide", 570, kAustraliaStandard, kAustraliaDaylight),
    Fixed("GMT+10", "(GMT+10:00)", 600),
    Saving("AUE", "(GMT+10:00) Canberra, Melbourne, Sydney", 600, kAustraliaStandard, kAustraliaDaylight),
    {"AUQ", "(GMT+10:00) Brisbane", 600, kNone, 60, kNone},
    Fixed("P10", "(GMT+10:00) Guam, Port Moresby", 600),
    Fixed("GMT+11", "(GMT+11:00)", 660),
    Fixed("P11", "(GMT+11:00) Solomon Islands, New Caledonia", 660),
    Fixed("NFI", "(GMT+11:30) Norfolk Island", 690),
    Fixed("GMT+12", "(GMT+12:00)", 720),
    Fixed("KIG", "(GMT+12:00) Tarawa", 720),
    Saving("NZ", "(GMT+12:00) Auckland, Wellington", 720, kZealandStandard, kZealandDaylight),
    Fixed("P12", "(GMT+12:00) Fiji, Marshall Islands", 720),
    Saving("NZC", "(GMT+12:45) Chatham Islands", 765, kZealandStandard, kZealandDaylight),
    Fixed("KIR", "(GMT+13:00) Phoenix Islands", 780),
    Fixed("P13", "(GMT+13:00) Nuku'alofa", 780),
    Fixed("KIL", "(GMT+14:00) Line Islands", 840),
}};

constexpr long kSecondsPerMinute = 60;
constexpr long kSecondsPerHour = 3600;

// Whether daylight-saving time holds on the day and at the local time of a
// switch month: after the transition day, or on it after the switch.
bool AfterSwitch(int day, int hour, int minute, int transition, const TimeZoneRule& rule)
{
    if (day != transition)
        return day > transition;
    // The comparison is strict: with a switch at 02:00, 02:00 itself gives false and 02:01 true.
    return hour > rule.hour || (hour == rule.hour && minute > rule.minute);
}

// The counterpart for the month in which standard time returns: daylight time holds on the days
// before the transition day and on that day up to, but not including, the minute of the switch.
bool BeforeSwitch(int day, int hour, int minute, int transition, const TimeZoneRule& rule)
{
    if (day != transition)
        return day < transition;
    return hour < rule.hour || (hour == rule.hour && minute < rule.minute);
}

} // namespace

const std::array<TimeZoneRow, kTimeZoneRows>& TimeZoneRows() { return kRows; }

// Gives a row with offset 0 for a zone code, in any letter case, or row -1 with the offset in
// seconds for a signed "+hh:mm". On failure both outputs keep their values. The codes are tried
// first, since some, such as "GMT+10", are long enough to be taken for an offset.
bool ParseTimeZone(std::string_view text, int& row, long& offsetSeconds)
{
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (kd::EqualsNoCase(text, kRows[i].name)) {
            row = static_cast<int>(i);
            offsetSeconds = 0;
            return true;
        }
    }
    if (text.size() < 6)
        return false;
    // Three characters of sign and hours, one separator that is not checked, two of minutes;
    // whatever follows is ignored.
    const std::string_view hoursText = text.substr(0, 3);
    const std::string_view minutesText = text.substr(4, 2);
    const long hours = kd::ReadDecimal(hoursText);
    const long minutes = kd::ReadDecimal(minutesText);
    // A zero counts only when it is spelled out, so other text that reads as 0 is refused instead
    // of passing for UTC.
    if (hours == 0 && hoursText != "+00" && hoursText != "-00")
        return false;
    if (minutes == 0 && minutesText != "00")
        return false;
    // Offsets name real zones: hours up to 23, minutes up to 59, neither
    // negative on its own.
    if (hours < -23 || hours > 23 || minutes < 0 || minutes > 59)
        return false;
    // The sign belongs to the whole offset, so "-00:30" stays west of UTC.
    const bool west = hours < 0 || hoursText == "-00";
    // Hours and minutes are added without the sign, which is applied last: "-03:30" gives 10800 +
    // 1800 = 12600 and then -12600. Adding 30 minutes to -3 hours would give -02:30.
    const long magnitude = (hours < 0 ? -hours : hours) * kSecondsPerHour + minutes * kSecondsPerMinute;
    row = -1;
    offsetSeconds = west ? -magnitude : magnitude;
    return true;
}

// The day of the month on which the rule switches, in the month the time falls in by UTC. The
// rule's own month is not looked at, so the caller must pass a time within it, as GetZoneOffset
// does by comparing the months first.
int GetTransitionDay(std::time_t timeInMonth, const TimeZoneRule& rule)
{
    if (rule.weekday == 0)
        return rule.day;
    std::tm date{};
    gmtime_r(&timeInMonth, &date);
    const int year = date.tm_year + 1900;
    const int month = date.tm_mon + 1;
    const int length = DaysInMonth(year, month);
    // The weekday (0 Sunday) of the first of the month.
    const int firstWeekday = (date.tm_wday - (date.tm_mday - 1) % 7 + 7) % 7;
    const int wanted = rule.weekday - 1;
    // Steps forward 0 to 6 days from the given day to the wanted weekday. Adding 7 before the last
    // remainder keeps the step from going negative.
    auto weekdayOnOrAfter = [&](int day) { return day + (wanted - (firstWeekday + day - 1) % 7 + 7) % 7; };
    // For the Sunday on or after 6 April 2005, a month that began on a Friday, the 6th is a
    // Wednesday, so 4 days are added and the result is 10. This result is not held within the
    // month; the table's dates, 6 and 8, cannot leave it.
    if (rule.day != 0)
        return weekdayOnOrAfter(rule.day);
    // Neither a date nor a week is given. Since -1 lies before every day, the whole month counts
    // as past the switch.
    if (rule.week == 0)
        return -1;
    // Week 5 means the last one, reached by stepping back from beyond the month's end. In March
    // 2005, which began on a Tuesday, the first Sunday is the 6th; four weeks on is 34, more than
    // 31, so the result is 27.
    int day = weekdayOnOrAfter(1) + 7 * (rule.week - 1);
    while (day > length)
        day -= 7;
    return day;
}

long GetZoneOffset(int row, std::time_t day, int hour, int minute)
{
    // Row -1, which ParseTimeZone gives for a numeric offset, adds nothing here. Of its offset and
    // this one, therefore, at least one is always 0.
    if (row < 0 || static_cast<std::size_t>(row) >= kRows.size())
        return 0;
    const TimeZoneRow& zone = kRows[static_cast<std::size_t>(row)];
    long minutes = zone.standardOffset;
    if (zone.daylightDelta != 0) {
        std::tm date{};
        // Only the UTC date of `day` is used, so that must be the zone's local date; the local
        // time comes separately in hour and minute. The computer's own time zone has no influence.
        gmtime_r(&day, &date);
        const int month = date.tm_mon + 1;
        const int dayOfMonth = date.tm_mday;
        const int daylightMonth = zone.daylightRule.month;
        const int standardMonth = zone.standardRule.month;
        bool daylight = false;
        // Settles the months strictly between the switches. Sydney has daylight time from month 10
        // to month 3, so January passes by month < 3 and July by neither test. With equal months,
        // as in Brisbane's empty rules, daylight stays false.
        if (daylightMonth < standardMonth)
            daylight = month > daylightMonth && month < standardMonth;
        else if (daylightMonth > standardMonth)
            daylight = month > daylightMonth || month < standardMonth;
        // The tests above leave both switch months at false, so each is decided here by day and
        // time.
        if (month == daylightMonth)
            daylight = AfterSwitch(dayOfMonth, hour, minute, GetTransitionDay(day, zone.daylightRule),
                                   zone.daylightRule);
        else if (month == standardMonth)
            daylight = BeforeSwitch(dayOfMonth, hour, minute, GetTransitionDay(day, zone.standardRule),
                                    zone.standardRule);
        // Sydney in January gets 600 + 60 = 660 minutes, returned as 39600 seconds; in July it
        // gets 36000.
        if (daylight)
            minutes += zone.daylightDelta;
    }
    return minutes * kSecondsPerMinute;
}
