#pragma once
// The time texts of a programme row: start and finish as local "hh:mm",
// with week columns followed by the programme day's date, and marked " RD"
// when the time lies before the local midnight that starts the programme's
// day or " ND" when it lies after the next one (not in the "now" list); the
// length as "hh:mm". Texts are ASCII. One object serves a fill: it keeps the
// midnights around the last programme day it was asked about, and reads
// local times off them while the zone's offset stays the same over them.

#include <ctime>
#include <string>

class CKdTopic;

class ProgrammeTimeText {
public:
    std::string Start(const CKdTopic& topic, bool nowFill, bool weekColumns) const;
    // Empty when the finish is unknown.
    std::string Finish(const CKdTopic& topic, bool nowFill, bool weekColumns) const;
    // Empty unless start and finish are known.
    static std::string Length(const CKdTopic& topic);

    // " RD", " ND" or empty for a time of the programme day `day`.
    std::string DaySuffix(std::time_t time, std::time_t day) const;
    // The local "hh:mm" of a time of the programme day `day` with its day
    // suffix, as a start shows outside the "now" list.
    std::string TimeOfDay(std::time_t time, std::time_t day) const;
    // The local midnight that starts the calendar date of a day value.
    static std::time_t LocalMidnight(std::time_t day);

private:
    void Midnights(std::time_t day) const;
    std::string ClockText(std::time_t time) const;

    mutable std::time_t day_ = -1;
    mutable std::time_t midnight_ = 0;
    mutable std::time_t nextMidnight_ = 0;
    // From the midnight before the day's to the one after the next, when
    // no clock change lies between them; else empty.
    mutable std::time_t steadyFrom_ = 0;
    mutable std::time_t steadyTo_ = 0;
};
