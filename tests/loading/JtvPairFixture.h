#pragma once
// JTV pairs made by the tests: a data file with the usual header and the
// texts, an index with the records' local times as file times.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "tests/support/TestText.h"

namespace kd::test {

struct Record {
    int year, month, day, hour, minute;
    const char* text; // UTF-8
};

inline void PutWord(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

struct JtvPair {
    std::string index;
    std::string data = "JTV 3.x TV Program Data\n\n\n";

    explicit JtvPair(const std::vector<Record>& records)
    {
        PutWord(index, static_cast<std::uint16_t>(records.size()));
        for (const Record& record : records) {
            const std::uint16_t offset = static_cast<std::uint16_t>(data.size());
            const std::string text = W(record.text);
            PutWord(data, static_cast<std::uint16_t>(text.size()));
            data += text;
            std::tm fields{};
            fields.tm_year = record.year - 1900;
            fields.tm_mon = record.month - 1;
            fields.tm_mday = record.day;
            fields.tm_hour = record.hour;
            fields.tm_min = record.minute;
            const std::uint64_t fileTime =
                (static_cast<std::uint64_t>(timegm(&fields)) + 11644473600ULL) * 10000000ULL;
            PutWord(index, 0);
            for (int i = 0; i < 8; ++i)
                index += static_cast<char>((fileTime >> (8 * i)) & 0xFF);
            PutWord(index, offset);
        }
    }
};

} // namespace kd::test
