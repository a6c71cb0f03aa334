#pragma once
// A site description whose parser dialect reads pages of the form
//   Канал: <name> / <day>.<month> / <hh>:<mm> <title> [| description]
// in the zone +02:00, listing two channels: the first by its own name
// "Первый сайта", the second without one.

#include <cstdint>
#include <string>

namespace kd::test {

inline std::string ParserSiteDescription(std::uint16_t first, std::uint16_t second)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Site Id=\"PAGE\" Programs=\"1\" Announces=\"1\" "
           "Topicality=\"this week\" Debug=\"1\"><Title>Страницы</Title>"
           "<Parser TimeZone=\"+02:00\">"
           "<Channel Pattern=\"^Канал: (.+)$\"/><Day Pattern=\"^(\\d{1,2})\\.(\\d{1,2})$\"/>"
           "<Programme Pattern=\"^(\\d{1,2}):(\\d\\d) ([^|]+?)(?: \\| (.+))?$\"/></Parser>"
           "<Channels><Group><Channel Id=\"" +
           std::to_string(first) + "\">Первый сайта</Channel><Channel Id=\"" + std::to_string(second) +
           "\"/></Group></Channels></Site>\n";
}

} // namespace kd::test
