#pragma once
// The order texts are sorted in for the user: Windows-1251 bytes compared
// letter by letter without regard to case, signs before digits, digits
// before Latin letters and Latin letters before Cyrillic ones, the Cyrillic
// letters in alphabet order with Ё right after Е and the letters of the
// other Cyrillic alphabets after the Russian letter they follow there.
// Texts equal but for case put lower case first; texts equal in that too
// are decided byte by byte, so the order is total.

#include <string_view>

namespace kd {

// Negative, zero or positive like strcmp.
int CompareRussian(std::string_view a, std::string_view b);

} // namespace kd
