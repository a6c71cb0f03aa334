#pragma once
// A generated XMLTV listing as public EPG projects publish it: channels
// "Канал 1".."Канал N" (ids "chN.tv", a Russian and an English display name),
// each with programmes every 40 minutes from 06:00, a Russian and an English
// title, every fifth with a description, a category, a country and a year.
// Every fourth programme is a film; some of those are films of the demo
// encyclopedia. Titles depend on the channel, the date and the slot only,
// so listings of overlapping days agree where they meet; a retitled listing
// gives its news a longer title, which a stored listing of those days takes.

#include <ctime>
#include <string>

namespace kd::bench {

struct XmltvShape {
    int channels = 200;
    int days = 14;
    int perDay = 30;
    std::time_t firstDay = 0; // a day value (core/TvDate.h)
    bool retitled = false;

    int Programmes() const { return channels * days * perDay; }
};

std::string GeneratedXmltv(const XmltvShape& shape);

} // namespace kd::bench
