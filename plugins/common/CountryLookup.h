#pragma once
// Countries named on the review pages, as codes of the program's country
// table.

#include <cstdint>
#include <string_view>

namespace kd::plugin {

struct FoundPage;

// By English name (the caller passes lower case; at least 2 characters).
bool FindCountryCode(std::string_view english, std::uint8_t& code);

// By Russian name, or by a stem of the text without blanks and punctuation.
bool FindCountryByRussianName(std::string_view text, std::uint8_t& code);

// A country line split at "-" or an em dash: when every piece is a country
// the codes go to the page (unless it has countries already) and the answer
// is true. A hyphenated name splits too, so it is never found here.
bool ParseRussianCountries(FoundPage& page, std::string_view text);

} // namespace kd::plugin
