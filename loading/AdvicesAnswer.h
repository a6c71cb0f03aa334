#pragma once
// The answer of the maker's server to a recommendations request, format
// "KADRUM ADVICES 1.0" (Windows-1251 lines, after HTML was reduced to
// text): the magic line after any empty lines, then records separated by
// empty lines. A record is a head line
//   TIME<TAB>START<TAB>CHANNEL<TAB>ADVISER<TAB>RATING<TAB>TITLE[<TAB>TITLE...]
// (TIME "d.m.yyyy hh:mm:ss", START "d.m.yyyy hh:mm", both in universal
// time) followed by text lines, each a TAB and a piece of the body.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct AdviceRecord {
    std::time_t time = 0;  // when the recommendation was made
    std::time_t day = 0;   // the programme's date as a day value
    std::time_t start = 0; // the programme's start
    std::uint16_t channel = 0;
    std::uint32_t adviser = 0;
    std::uint8_t rating = 0;
    std::vector<std::string> titles;
    // The text pieces joined with single blanks.
    std::string body;
};

class AdvicesAnswer {
public:
    static constexpr std::string_view kMagicLine = "KADRUM ADVICES 1.0";
    // Channel ids fit the channel tables of the program.
    static constexpr std::uint32_t kChannelLimit = 9999;

    // "d.m.yyyy hh:mm:ss" (with seconds) or "d.m.yyyy hh:mm": the date's
    // midnight as a day value and that plus the hours and minutes; seconds
    // are checked but not added.
    static bool ParseAdviceTime(std::string_view text, bool withSeconds, std::time_t& day, std::time_t& time);
    // A head line: its fields into the record (the body stays empty).
    static bool ParseAdviceHead(std::string_view line, AdviceRecord& record);
    // A text line: its piece, trimmed.
    static bool ParseAdviceTextLine(std::string_view line, std::string& piece);

    // Reads the whole answer and hands each complete record to store, in order.
    // A head whose time is later than newest advances it. False when the
    // magic line is missing or a line is malformed; the records before it
    // have been handed over.
    static bool ParseAdvicesAnswer(std::string_view text, const std::function<void(const AdviceRecord&)>& store,
                     std::time_t& newest);
};
