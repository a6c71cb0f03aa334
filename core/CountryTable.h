#pragma once
// The built-in country table ("states" in the XML). The one-byte country codes
// stored everywhere are the row numbers: the row with code n is row n, codes
// 1 to 226 without gaps. The data is kept exactly as listed, duplicates
// included (two rows share "bw", two English names repeat), since lookups take
// the first matching row. The review plug-ins compile this unit too: it
// depends on nothing but platform/text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row; every text is Windows-1251.
struct CountryRow {
    std::uint8_t code;
    std::string russian;   // the State element's text in the XML
    std::string english;   // empty for some rows
    std::string stems;     // ";"-separated, lower case, as listed; often empty
    std::string isoCode;   // two-letter code, empty for some rows
    std::uint8_t region;   // region group 0 to 8
    std::vector<std::string> stemList; // the same stems, split
    std::string russianLower;          // the names in lower case, for lookups
    std::string englishLower;
};

class CountryTable {
public:
    static constexpr int kCount = 226;

    // The rows in code order: Rows()[code - 1] has that code.
    static const std::vector<CountryRow>& Rows();
    // The row with the code, or nullptr when no row has it.
    static const CountryRow* Find(int code);
};

// The Russian name of the country code; empty for a code not in the table.
std::string_view CountryName(int code);
