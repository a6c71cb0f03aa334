#pragma once
// Analysis of a programme's listing title: the normaliser that strips type
// words, labels, genre phrases, series numbers and premiere marks, the split
// into Russian and original title with countries, year and series, and the
// genre detection. Free of state; runs on job threads too.

#include <cstdint>
#include <string>
#include <vector>

struct ParsedTitle {
    std::string russian;
    std::string original;
    std::vector<std::uint8_t> countries; // CountryTable codes
    std::uint8_t year = 0;               // year - 1800, 0 unknown
    std::uint16_t series = 0;            // 0 none
};

// Normalises and splits the title; false when the analysis failed (the
// result is then left empty).
bool ParseProgrammeTitle(const std::string& title, ParsedTitle& out);

// The normaliser alone: the cleaned title with the countries, year and
// series it found.
void NormaliseProgrammeTitle(const std::string& title, std::string& normalised, std::vector<std::uint8_t>& countries,
                             std::uint8_t& year, std::uint16_t& series);

// The genre codes (GenreTable) whose names or stems occur in the title, in
// table order; true when there is at least one.
bool DetectProgrammeGenres(const std::string& title, std::vector<std::uint8_t>& genres);

// The series number of a title's tail ("2-я серия", "серия 5", "3с"), with
// the word before the tail for a tail of one token. On success the number is
// in series; compactLength is the length of a compact form such as "3с"
// (else 0), and oneToken tells that the number or series word was the word
// before the tail.
bool DetectSeries(const std::string& tail, const std::string& wordBefore, std::uint16_t& series, bool& oneToken,
                  int& compactLength);

// Repairs a title that starts with the quote and ends with a blank and the
// quote.
void StripTrailingQuote(std::string& title, char quote);

// True when the text is empty or a series number once the series words are
// removed; the number, when there is one, goes to series.
bool ParseSeriesText(const std::string& text, std::uint16_t& series);

// A production year (1801 to 2054) read from the start of the text, one
// trailing "г" or "Г" removed first.
bool ParseProductionYear(const std::string& text, int& year);
