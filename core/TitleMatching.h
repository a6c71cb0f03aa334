#pragma once
// Title keys and the country lookup by name. The encyclopedia's title index is
// sorted by MakeTitleKey keys, so the key must stay exactly as it is, letter
// for letter. Texts are Windows-1251; the functions hold no state.

#include <cstdint>
#include <string>
#include <vector>

// Turns a title into its key, in place: lower case, "ё" as "е", without
// punctuation and blanks, a run of one repeated consonant written once.
void MakeTitleKey(std::string& title);

// The code of the country that the text names: the text as given against the
// lower-cased Russian and English names, or, stripped of punctuation and
// blanks, against the stems. The code is left untouched when none matches.
bool FindCountryCode(const std::string& text, std::uint8_t& code);

// True when some title of the first list and some of the second have equal
// title keys.
bool AnyTitleMatches(const std::vector<std::string>& first, const std::vector<std::string>& second);
