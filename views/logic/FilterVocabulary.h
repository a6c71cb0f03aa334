#pragma once
// The names the filter, its dialogs, its description and its XML share: the
// programme marks (0 to 6), the load states (0 to 8), the grid columns (1 to
// 12), and the genre and country names with the texts for "none" (code 0).
// Every text is Windows-1251; a value outside a vocabulary gives an empty
// text.

#include <cstdint>
#include <string>

std::string GetMarkName(long value);
std::string GetLoadStateName(long value);
std::string GetColumnName(long id);

// The plural genre name of the genre table; code 0 "неопределённый".
std::string GetFilterGenreName(long code);
// The Russian country name of the country table; code 0 "неизвестная".
std::string GetFilterCountryName(long code);

// The vocabularies' bounds.
inline constexpr long kMarkCount = 7;
inline constexpr long kLoadStateCount = 9;
inline constexpr long kColumnCount = 12;
