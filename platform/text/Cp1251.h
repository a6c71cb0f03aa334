#pragma once
// Windows-1251 code page: case tables and conversions. Every text inside the
// model is a std::string of Windows-1251 bytes; UTF-8 appears only at the
// edges (windows, libxml2, file names, the settings file).

#include <string>
#include <string_view>

namespace kd {

// Case mapping of one byte: Latin, Russian (with Ё/ё) and the other Cyrillic
// letters of the code page. Bytes without a case pair come back unchanged.
char ToUpper(char c);
char ToLower(char c);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
void MakeUpper(std::string& text);
void MakeLower(std::string& text);

bool IsUpper(char c);
bool IsLower(char c);
// A letter of the code page (Latin or Cyrillic).
bool IsLetter(char c);
bool IsDigit(char c);

// Byte-wise comparison of the lower-cased texts, bytes taken unsigned:
// negative, zero or positive like strcmp.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualsNoCase(std::string_view a, std::string_view b);
// The order of sorted lists the user reads: as CompareNoCase, but with ё
// right after е (the code page puts it before every Russian letter).
int CompareAlphabetical(std::string_view a, std::string_view b);

// The Unicode code point of a byte; 0x98 (unassigned) maps to U+0098.
char32_t Cp1251ToUnicode(unsigned char byte);
// The byte for a code point, or -1 when the code page has none.
int UnicodeToCp1251(char32_t code);

std::string Cp1251ToUtf8(std::string_view text);
// Characters the code page cannot hold, and malformed UTF-8, become the
// replacement byte.
std::string Utf8ToCp1251(std::string_view text, char replacement = '?');
// Whether the text is well-formed UTF-8 throughout (an empty text is).
bool IsValidUtf8(std::string_view text);
std::string Utf16ToCp1251(std::u16string_view text, char replacement = '?');
// DOS Cyrillic (code page 866), as found in archive entry names.
std::string Cp866ToCp1251(std::string_view text);

} // namespace kd
