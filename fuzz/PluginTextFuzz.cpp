// The text helpers the review plug-ins read pages with: a line of a Latin-1
// page in the program's code page, then that text cleaned, encoded into a
// query, compared as an English title, read as names and as countries.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CountryTable.h"
#include "fuzz/FuzzSupport.h"
#include "platform/text/Cp1251.h"
#include "platform/text/DecimalText.h"
#include "plugins/common/CountryLookup.h"
#include "plugins/common/EnglishTitle.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/PageText.h"
#include "plugins/common/PersonName.h"

namespace {

using kd::fuzz::Fail;

// Holds the conversion to two rules: it brings in no NUL that the line did not have, and it leaves
// plain ASCII as it was.
void CheckLatin1(std::string_view line, const std::string& ansi)
{
    if (line.find('\0') == std::string_view::npos && ansi.find('\0') != std::string::npos)
        Fail("a line without NUL gives one in the code page");
    // An ampersand takes a line out of this check, as it may begin an entity. An empty line counts
    // as plain and must stay empty; NUL is below 0x80 too, so it must survive in its place.
    const bool plain = std::all_of(line.begin(), line.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x80 && c != '&';
    });
    if (plain && ansi != line)
        Fail("a plain ASCII line changes: " + ansi);
}

void CheckClean(const std::string& clean)
{
    if (!clean.empty() && (clean.front() == ' ' || clean.back() == ' '))
        Fail("a cleaned text has blanks at its ends: \"" + clean + "\"");
    if (clean.find("  ") != std::string::npos || clean.find_first_of("\n\b\t\v\f\r") != std::string::npos)
        Fail("a cleaned text keeps runs of blanks or control blanks: \"" + clean + "\"");
    // Cleaning must reach its final form in one pass, so that text cleaned twice on its way still
    // compares equal.
    if (kd::plugin::CleanText(clean) != clean)
        Fail("a cleaned text changes when cleaned again: \"" + clean + "\"");
}

// Walks the encoded text byte by byte. The bytes in blank are accepted besides the unreserved
// ones: "+" for the form encoding, and none for the percent encoding, where a blank has to be an
// escape as well.
void CheckEncoded(const std::string& encoded, std::string_view blank)
{
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(encoded[i]);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')
                          || std::string_view("-_.~").find(static_cast<char>(byte)) != std::string_view::npos;
        if (kept || blank.find(static_cast<char>(byte)) != std::string_view::npos)
            continue;
        // The length is tested before the digits are read: "%4" has size 2 and fails at i = 0,
        // while "%41" has size 3 and goes on to the digit tests.
        if (byte != '%' || i + 2 >= encoded.size() || kd::HexDigitValue(encoded[i + 1]) < 0
            || kd::HexDigitValue(encoded[i + 2]) < 0)
            Fail("an encoded query holds a byte that is not encoded: " + encoded);
        // Together with the loop's own step this passes the whole escape: in "%41b" i goes from 0
        // to 3.
        i += 2;
    }
}

void CheckTitle(const std::string& text)
{
    const std::string normal = kd::plugin::NormalizeEnglishTitle(text, true);
    if (normal.find(' ') != std::string::npos)
        Fail("a title without blanks has one: " + normal);
    // Titles with ",or" or ", or" in any case are left out of the match check. It is a plain
    // substring search, so "Solaris, Original" is left out too.
    const std::string lower = kd::ToLower(text);
    if (lower.find(",or") == std::string::npos && lower.find(", or") == std::string::npos
        && !kd::plugin::TitlesMatch(text, normal))
        Fail("a title does not match its own comparison form: " + text);
}

void CheckNames(const std::string& text)
{
    const std::string names = kd::plugin::InvertedNamesOfTexts(text);
    // Tabs separate the names, so a doubled, leading or trailing tab means an empty one. An empty
    // list is allowed.
    if (names.find("\t\t") != std::string::npos || (!names.empty() && (names.front() == '\t' || names.back() == '\t')))
        Fail("a list of names has an empty name: \"" + names + "\"");
}

void CheckCountries(const std::string& text, const std::string& clean)
{
    std::uint8_t code = 0;
    const std::string lower = kd::ToLower(clean);
    // The code is looked up in the table only after a country was found. The English search gets
    // the cleaned text in lower case and at least two bytes of it; the Russian searches below get
    // the text uncleaned.
    if (lower.size() >= 2 && kd::plugin::FindCountryCode(lower, code) && CountryTable::Find(code) == nullptr)
        Fail("an English country name gives a code not in the table");
    if (kd::plugin::FindCountryByRussianName(text, code) && CountryTable::Find(code) == nullptr)
        Fail("a Russian country name gives a code not in the table");
    kd::plugin::FoundPage page;
    kd::plugin::ParseRussianCountries(page, text);
    for (const std::uint8_t found : page.countries)
        if (CountryTable::Find(found) == nullptr)
            Fail("a country line gives a code not in the table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string ansi = kd::plugin::Latin1ToAnsi(line);
    CheckLatin1(line, ansi);
    const std::string clean = kd::plugin::CleanText(ansi);
    CheckClean(clean);
    CheckEncoded(kd::plugin::FormEncode(ansi), "+");
    CheckEncoded(kd::plugin::PercentEncode(ansi), "");
    CheckTitle(ansi);
    CheckNames(ansi);
    CheckCountries(ansi, clean);
    // Works on a copy, since the replacement changes its argument. As "x" is no letter of the
    // marker, the pieces around it cannot join into a new one: "scrscriptipt" becomes "scrxipt".
    std::string replaced = ansi;
    kd::plugin::ReplaceNoCase(replaced, "script", "x");
    if (kd::ToLower(replaced).find("script") != std::string::npos)
        Fail("a marker replaced in any case is still there: " + replaced);
    return 0;
}
