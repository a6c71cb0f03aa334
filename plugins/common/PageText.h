#pragma once
// Texts of the review sites' pages as the plug-ins read them. Every text is
// Windows-1251 unless said otherwise.

#include <string>
#include <string_view>

namespace kd::plugin {

// The Windows-1251 form of a UTF-8 literal of the sources.
std::string T(std::string_view utf8);

// A line of a Latin-1 page in the program's code page. A reference "&#N;"
// of 1 to 4 decimal digits, or "&#xH;" of hex digits, within the line stands
// for its number; any other "&" stays. Each value of 192 or more stands for
// the Latin-1 letter 192..255 (larger numbers come out garbled, as the
// sites' pages never hold them), and what the code page cannot show, like
// a lone byte 128..191, becomes "?". A reference never yields a NUL byte:
// "&#0;" and references with other characters stay as written.
std::string Latin1ToAnsi(std::string_view line);

// "&nbsp;" and the control blanks become blanks, the ends are trimmed and
// runs of blanks become one.
std::string CleanText(std::string_view text);

// Each text between a ">" and the next "<", in order.
template <typename Visit>
void ForEachTagText(std::string_view part, Visit visit)
{
    std::size_t open = part.find('>');
    while (open != std::string_view::npos) {
        const std::size_t close = part.find('<', open + 1);
        if (close == std::string_view::npos)
            return;
        visit(part.substr(open + 1, close - open - 1));
        open = part.find('>', close);
    }
}

// Replaces every occurrence of the lower-case marker, found in any letter
// case, by the replacement.
void ReplaceNoCase(std::string& text, std::string_view lowerMarker, std::string_view replacement);

// A copy allocated with malloc, for the program to free; NULL when memory
// runs out.
char* MallocCopy(std::string_view text);

// Appends the item to a TAB-joined list, a TAB in it as a blank; a blank
// item names nothing and is left out.
void AppendListItem(std::string& list, std::string_view item);

// The query text of an address: letters, digits and "-_.~" as they are,
// every other byte as %XX; a blank as "+" (form style) or "%20".
std::string FormEncode(std::string_view text);
std::string PercentEncode(std::string_view text);

} // namespace kd::plugin
