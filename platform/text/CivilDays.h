#pragma once
// Days of the Gregorian calendar counted from 1 January 1970, as timegm
// counts them, without the C library's locked time-zone calls: listings ask
// for two dates a line.

#include <cstdint>

namespace kd {

// The days from 1 January 1970 to the date (negative before it); month 1
// to 12, the year from 1 on.
constexpr std::int64_t CivilDays(int year, int month, int day)
{
    // Years counted from March, so that the leap day ends the year.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

static_assert(CivilDays(1970, 1, 1) == 0);
static_assert(CivilDays(2000, 3, 1) == 11017);
static_assert(CivilDays(1, 1, 1) == -719162);

} // namespace kd
