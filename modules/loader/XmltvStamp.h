#pragma once
// A time stamp of an XMLTV listing: "YYYYMMDDhhmmss" or a shorter form
// ("YYYYMMDDhhmm", "YYYYMMDDhh", "YYYYMMDD"), then, after optional blanks, a
// zone: an offset ("+0300", "-05:00", "+03") or a zone name ("UTC", "MSK",
// ...). A stamp without a zone is in UTC, as the format defines.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct XmltvStamp {
    // "YYYYMMDDhhmmss +hhmm": the stamp's own local time and offset.
    std::string solid;
    // Seconds since 1970 in UTC.
    std::int64_t moment = 0;

    // Nothing for a stamp of another form, a field out of range, a date
    // that does not exist or an unknown zone name.
    static std::optional<XmltvStamp> Parse(std::string_view text);
};
