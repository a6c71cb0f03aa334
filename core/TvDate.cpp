/*
 * Computes day values, weekdays and Russian date names around one replaceable clock. GetToday
 * takes the moment from CurrentTime and passes it to MakeDayValue, which turns a local date into a
 * day value. WeekdayOf and MondayOf then read that value in universal time, so they expect a day
 * value rather than a raw moment.
 */
#include "core/TvDate.h"

#include <array>
#include <mutex>
#include <string_view>
#include <utility>

#include "platform/text/Cp1251.h"

namespace {

constexpr long kSecondsPerDay = 86400;
constexpr long kSecondsPerHour = 3600;
constexpr int kTelevisionDayStartHour = 5;

std::mutex& ClockMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The reference is to shared state: hold ClockMutex while reading or assigning it.
ClockFunction& InstalledClock()
{
    static ClockFunction clock;
    return clock;
}

template <std::size_t N>
std::array<std::string, N> ToCp1251(const std::array<std::string_view, N>& utf8)
{
    std::array<std::string, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = kd::Utf8ToCp1251(utf8[i]);
    return out;
}

const std::string& EmptyName()
{
    static const std::string empty;
    return empty;
}

} // namespace

void SetClock(ClockFunction clock)
{
    const std::lock_guard lock(ClockMutex());
    InstalledClock() = std::move(clock);
}

std::time_t CurrentTime()
{
    // The clock is copied under the lock and called outside it. Called inside, a clock that itself
    // used SetClock or CurrentTime would lock the same non-recursive mutex twice.
    ClockFunction clock;
    {
        const std::lock_guard lock(ClockMutex());
        clock = InstalledClock();
    }
    return clock ? clock() : std::time(nullptr);
}

std::time_t MakeDayValue(std::time_t moment)
{
    // timegm of the local date gives the same value as the local conversion
    // with daylight saving off less the zone offset, but stays right in zones
    // whose standard offset changed over the years.
    std::tm local{};
    localtime_r(&moment, &local);
    std::tm date{};
    date.tm_year = local.tm_year;
    date.tm_mon = local.tm_mon;
    date.tm_mday = local.tm_mday;
    return timegm(&date);
}

std::time_t AddDays(std::time_t time, long days)
{
    return time + static_cast<std::time_t>(days) * kSecondsPerDay;
}

std::time_t GetToday()
{
    const std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    const std::time_t day = MakeDayValue(now);
    // 03:30 on 10 May still belongs to 9 May; 05:00 exactly is already 10 May.
    return local.tm_hour < kTelevisionDayStartHour ? AddDays(day, -1) : day;
}

int WeekdayOf(std::time_t day)
{
    std::tm fields{};
    gmtime_r(&day, &fields);
    return fields.tm_wday;
}

std::time_t MondayOf(std::time_t day)
{
    const int weekday = WeekdayOf(day);
    // Sunday (0) closes its week and goes back 6 days; Wednesday (3) goes back 2, Monday (1) none.
    return AddDays(day, weekday == 0 ? -6 : -(weekday - 1));
}

long DaysBetween(std::time_t from, std::time_t to)
{
    const std::time_t seconds = to - from;
    long days = static_cast<long>(seconds / kSecondsPerDay);
    // 219600 seconds are 61 hours: 2 days and 13 hours over, so the result is 3. With 12 hours 59
    // minutes over it stays 2. A negative difference leaves no positive remainder and is never
    // rounded up.
    if (from != 0 && seconds / kSecondsPerHour - static_cast<std::time_t>(days) * 24 > 12) ++days;
    return days;
}

const std::string& GetMonthName(int month)
{
    static const auto names = ToCp1251<12>({"января", "февраля", "марта", "апреля", "мая", "июня", "июля",
                                            "августа", "сентября", "октября", "ноября", "декабря"});
    if (month < 1 || month > 12) return EmptyName();
    return names[static_cast<std::size_t>(month - 1)];
}

const std::string& GetWeekdayName(int weekday)
{
    static const auto names =
        ToCp1251<7>({"воскресенье", "понедельник", "вторник", "среда", "четверг", "пятница", "суббота"});
    // Numbers here start at 1, so a result of WeekdayOf needs 1 added.
    if (weekday < 1 || weekday > 7) return EmptyName();
    return names[static_cast<std::size_t>(weekday - 1)];
}

long DayTimeToSeconds(long stored, long defaultHour, long defaultMinute)
{
    if (stored == 0) return defaultMinute * 60 + defaultHour * kSecondsPerHour;
    // A stored 1290 is 21:30: 30 * 60 + 21 * 3600 = 77400.
    return (stored % 60) * 60 + (stored / 60) * kSecondsPerHour;
}
