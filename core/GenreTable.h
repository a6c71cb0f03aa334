#pragma once
// The built-in genre table. Programmes, films, reviews, filters, the
// auto-selection restrictions and the review plug-ins store one-byte genre ids
// from it, so the ids and the row order are part of the file and plug-in
// formats. The review plug-ins compile this unit too: it depends on nothing
// but platform/text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One row; every text is Windows-1251.
struct GenreRow {
    std::uint8_t id;
    std::string plural;
    std::string singular; // the Genre element's text in the XML
    std::string english;
    std::string stems;                  // ";"-separated, lower case, as listed
    std::vector<std::string> stemList;  // the same stems, split
};

class GenreTable {
public:
    static constexpr int kCount = 22;

    // The rows in table order (built once, read-only afterwards).
    static const std::vector<GenreRow>& Rows();
    static const GenreRow& Row(int index) { return Rows()[static_cast<std::size_t>(index)]; }
};

// The row index of the genre id (a linear search), -1 when absent.
int FindGenreRow(int id);
// The singular name of the genre id; empty for an id that is not in the table.
std::string_view GenreName(int id);
