#pragma once
// What the demo programme database is made from: the channels the demo
// subscribes and one week of showings, placed by weekday and time of day so
// that the builder can put the week anywhere. Texts are Windows-1251.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct DemoDatabaseSource {
    struct Showing {
        int day = 0;     // 0 Monday .. 6 Sunday of the television week
        int minutes = 0; // after midnight; before 05:00 it is the night after the day
        std::uint16_t channel = 0;
        std::string title;
        // A film's title, year and countries come from the listing title.
        bool film = false;
        std::string originalTitle;
        std::uint8_t mark = 0;
        // The film waits in the review queue.
        bool reviews = false;
        std::size_t line = 0; // where the source gave it, for messages
    };

    // Kernel channel ids, in line order.
    std::vector<std::uint16_t> channels;
    // One entry per day a source line names.
    std::vector<Showing> showings;
};
