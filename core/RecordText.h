#pragma once
// Text pieces shared by the records of the programme database: the joins of
// title and name lists and the parts of their XML texts that the review, the
// film and the programme write alike. Texts are Windows-1251.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "A", "A (B)", "A (B / C / D)"; empty for an empty list.
std::string JoinTitles(const std::vector<std::string>& titles);

std::string JoinStrings(const std::vector<std::string>& items, std::string_view separator);

// "Surname, Name" as "Name Surname": split at the first comma, the surname
// trimmed on the right, the given name on the left. A name without a comma
// after its first character stays as it is.
std::string NaturalOrderName(const std::string& name);

// The text with `blanks` blanks in front and after every line feed, for
// nesting one element's text inside another.
std::string IndentXml(std::string_view text, int blanks);
// The same appended to `out`: a writer of many records reuses one buffer.
void AppendIndentedXml(std::string& out, std::string_view text, int blanks);

// A multi-line text as one XML line: line feeds (and with paragraphs also the
// tags "<p>" and "<P>") become backslash and "n"; trimmed; not yet escaped.
std::string FlattenLines(std::string_view text, bool paragraphs);

// The Translations element (titles upper-cased), empty when both lists are.
std::string TranslationsXml(const std::vector<std::string>& russian, const std::vector<std::string>& original);
// The Credits element, one Director per Russian director; empty when both
// lists are.
std::string CreditsXml(const std::vector<std::string>& russian, const std::vector<std::string>& native);
// The States element; empty without countries.
std::string StatesXml(const std::vector<std::uint8_t>& countries);
// The Genres element; empty without genres.
std::string GenresXml(const std::vector<std::uint8_t>& genres);
