#pragma once
// Titles of the English-language sites as the plug-ins compare them.

#include <string>
#include <string_view>

namespace kd::plugin {

// The comparison form: cut at the first "(", trimmed, lower case, without
// quotes and punctuation, a trailing ", the" (and the like) moved to the
// front, without commas, and without blanks when asked.
std::string NormalizeEnglishTitle(std::string_view title, bool dropBlanks);

// Whether a site's title equals the query (already in comparison form
// without blanks); "A, or B" matches either alternative.
bool TitlesMatch(std::string_view candidate, std::string_view query);

} // namespace kd::plugin
