#pragma once
// The string operations the model uses on its Windows-1251 texts, with the
// semantics of the class library's string class: positions are byte indexes,
// "not found" is -1, out-of-range arguments are clamped instead of throwing.

#include <string>
#include <string_view>

namespace kd {

// The blank set of every trim without an explicit set: space, tab, line feed,
// vertical tab, form feed and carriage return. The no-break space (0xA0) is
// not a blank.
inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

int Find(std::string_view text, std::string_view what, int start = 0);
int Find(std::string_view text, char what, int start = 0);
// Last position of the character, or -1.
int ReverseFind(std::string_view text, char what);
// First position of any character of the set, or -1.
int FindOneOf(std::string_view text, std::string_view set, int start = 0);

std::string Mid(std::string_view text, int first);
std::string Mid(std::string_view text, int first, int count);
std::string Left(std::string_view text, int count);
std::string Right(std::string_view text, int count);

// Replaces every occurrence, scanning left to right without overlap; returns
// the number of replacements. An empty pattern replaces nothing.
int Replace(std::string& text, std::string_view from, std::string_view to);
int Replace(std::string& text, char from, char to);
// Removes every occurrence of the character; returns how many were removed.
int Remove(std::string& text, char what);

void TrimLeft(std::string& text, std::string_view set = kBlanks);
void TrimRight(std::string& text, std::string_view set = kBlanks);
void Trim(std::string& text, std::string_view set = kBlanks);
std::string Trimmed(std::string_view text, std::string_view set = kBlanks);

// printf-style formatting into a new string (C locale for numbers).
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kd
