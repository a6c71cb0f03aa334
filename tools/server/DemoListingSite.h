#pragma once
// The television site of the demo: a week of showings of the demo channels
// (a demo database source, tools/database/DemoDatabaseSource.h) placed in the
// week of the current television day (by the program's clock,
// core/TvDate.h), and the channel names of the demo
// site description (its Channels/Group/Channel elements). It answers
//   /listings/xmltv/YYYYMMDD/ID.xml  XMLTV of one channel and television day
//                                    (UTF-8, start and stop with the offset)
//   /listings/text/YYYYMMDD/ID.txt   a text page of the same in Moscow time
//                                    (UTF-8): "Канал: NAME", the date line
//                                    "DD.MM weekday", "HH:MM title" lines
// and nothing for a day outside the current week or a channel without
// showings or name.

#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "tools/database/DemoDatabaseSource.h"

class DemoListingSite {
public:
    struct Page {
        std::string contentType;
        std::string body;
    };

    // Names are Windows-1251, by channel id.
    DemoListingSite(DemoDatabaseSource source, std::map<std::uint16_t, std::string> names);

    // The names of a site description file; throws std::runtime_error when
    // it cannot be read.
    static std::map<std::uint16_t, std::string> ReadChannelNames(const std::string& siteFile);

    std::optional<Page> Respond(std::string_view target) const;

    std::string Xmltv(std::uint16_t channel, std::time_t day) const;
    std::string TextPage(std::uint16_t channel, std::time_t day) const;

private:
    struct Showing {
        std::time_t start;
        std::time_t stop;
        const DemoDatabaseSource::Showing* source;
    };
    // The showings of the channel on the day, in order; empty outside the
    // current week.
    std::vector<Showing> ShowingsOf(std::uint16_t channel, std::time_t day) const;

    DemoDatabaseSource source_;
    std::map<std::uint16_t, std::string> names_;
};
