/*
 * Turns country names on review pages into codes of CountryTable, scanning its rows in order so
 * that the first match wins. The Russian lookup tidies its text itself, while the English one
 * compares it as it comes. ParseRussianCountries runs the Russian lookup on each piece of a dashed
 * line.
 */
#include "plugins/common/CountryLookup.h"

#include <algorithm>
#include <vector>

#include "core/CountryTable.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "plugins/common/FoundPage.h"

namespace kd::plugin {

namespace {

// The country separators: a hyphen and the code page's em dash.
constexpr std::string_view kDashes("-\x97", 2);

} // namespace

bool FindCountryCode(std::string_view english, std::uint8_t& code)
{
    if (english.size() < 2)
        return false;
    for (const CountryRow& row : CountryTable::Rows()) {
        if (row.englishLower == english) {
            code = row.code;
            return true;
        }
    }
    return false;
}

bool FindCountryByRussianName(std::string_view text, std::uint8_t& code)
{
    const std::string name = Trimmed(ToLower(text));
    if (name.size() < 2)
        return false;
    // Stems are matched whole against the text stripped of blanks and punctuation, so "u.s.a." is
    // tried as "usa".
    std::string compact = name;
    std::erase_if(compact, [](char c) {
        return std::string_view(" \"`~'!@#$%^&*()_+-=[]{}\\|<>?/,.:;").find(c) != std::string_view::npos;
    });
    for (const CountryRow& row : CountryTable::Rows()) {
        if (row.russianLower == name
            || std::any_of(row.stemList.begin(), row.stemList.end(),
                           [&](const std::string& stem) { return ToLower(stem) == compact; })) {
            code = row.code;
            return true;
        }
    }
    return false;
}

bool ParseRussianCountries(FoundPage& page, std::string_view text)
{
    // Codes gather here first, so a bad piece leaves the page as it was. A line ending in a dash
    // fails too: its last piece is empty, below the two characters a name needs.
    std::vector<std::uint8_t> codes;
    while (true) {
        const std::size_t dash = text.find_first_of(kDashes);
        std::uint8_t code = 0;
        if (!FindCountryByRussianName(text.substr(0, dash), code))
            return false;
        codes.push_back(code);
        if (dash == std::string_view::npos)
            break;
        text.remove_prefix(dash + 1);
    }
    if (page.countries.empty())
        page.countries = std::move(codes);
    return true;
}

} // namespace kd::plugin
