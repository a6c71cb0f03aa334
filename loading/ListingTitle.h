#pragma once
// The clean-up that every listing reader gives a line and a programme title.
// Texts are Windows-1251.

#include <string>

// Typographic quotes become the double quote, typographic apostrophes the
// apostrophe and the en dash the hyphen, so that the readers see one form.
// Quotes inside quotes become guillemets, whichever marks the text used:
// "a «b»", «a "b"», «a «b»» and «a „b“» all read "a «b»".
void ReplaceTypographicMarks(std::string& text);

// Blanks inside and around quotes, apostrophes and brackets made regular:
// none just inside a pair, one before an opening mark, none before a
// closing mark or punctuation; a leading comma or closing bracket dropped,
// and blanks (no-break spaces too) trimmed at the ends.
void TidyTitleSpacing(std::string& title);

// The title without a final point or comma, trimmed, without quotes that
// enclose all of it, with a "$" misprinted for the "С" of "сериал"
// repaired; the markers of a broadcast's end become an empty title.
std::string NormaliseListingTitle(const std::string& title);
