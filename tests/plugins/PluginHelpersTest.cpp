// The helpers the review plug-ins share: page texts, English titles,
// person names, countries and the splitting of the query's titles.
#include <gtest/gtest.h>

#include "plugins/common/CountryLookup.h"
#include "plugins/common/EnglishTitle.h"
#include "plugins/common/FoundPage.h"
#include "plugins/common/PageText.h"
#include "plugins/common/PersonName.h"
#include "plugins/common/ReviewSite.h"
#include "tests/support/TestText.h"

namespace {

using namespace kd::plugin;
using kd::test::U;
using kd::test::W;

TEST(PluginHelpersTest, Latin1LinesBecomeTheProgramsCodePage)
{
    const struct {
        std::string line;
        std::string expected; // UTF-8
    } cases[] = {
        {"Am&#233;lie", "Am?lie"},          // e-acute has no place in the code page
        {"Am\xE9lie", "Am?lie"},            // nor as a raw Latin-1 byte
        {"caf&#12345;", "caf&#12345;"},     // five digits are no reference
        {"&#x41;&#X42;", "AB"},             // hex references are read as hex
        {"a&#xZZ;b&#0;c", "a&#xZZ;b&#0;c"}, // and nothing odd becomes a NUL byte
        {"Tom &amp; Jerry &#", "Tom &amp; Jerry &#"},
        {"&#65;&#171;", "A?"},              // a lone byte 128..191 cannot be shown
        {"a&#59", "a&#59"},                 // the ";" must lie inside the line
    };
    for (const auto& test : cases) {
        const std::string converted = Latin1ToAnsi(test.line);
        EXPECT_EQ(U(converted), test.expected) << test.line;
        EXPECT_EQ(converted.find('\0'), std::string::npos) << test.line;
    }
}

TEST(PluginHelpersTest, EnglishTitlesCompareInOneForm)
{
    const struct {
        std::string title;
        bool dropBlanks;
        std::string expected;
    } forms[] = {
        {"Matrix, The", false, "the matrix"},
        {"  The Matrix (1999) ", false, "the matrix"},
        {"Ocean's Eleven", true, "oceanseleven"},
        {"Mr. Smith-Jones: Part 2", false, "mr smithjones part 2"},
        {"Boot, Das", true, "dasboot"},
        {"Strada, La", false, "la strada"},
        {"Goodbye, Lenin", false, "goodbye lenin"},
    };
    for (const auto& test : forms)
        EXPECT_EQ(NormalizeEnglishTitle(test.title, test.dropBlanks), test.expected) << test.title;
    EXPECT_EQ(NormalizeEnglishTitle("Matrix, The", true), NormalizeEnglishTitle("The Matrix (1999)", true));

    const std::string query = NormalizeEnglishTitle("Dr. Strangelove", true);
    EXPECT_TRUE(TitlesMatch("DR. STRANGELOVE", query));
    EXPECT_TRUE(TitlesMatch("Dr. Strangelove, or How I Learned to Stop Worrying", query));
    EXPECT_TRUE(TitlesMatch("Love Bomb,or Dr. Strangelove", query));
    EXPECT_FALSE(TitlesMatch("Dr. Strangelove 2", query));
}

TEST(PluginHelpersTest, TextsAndNames)
{
    EXPECT_EQ(CleanText(" a&nbsp;\tb\r\n\fc  \v d "), "a b c d");
    const struct {
        std::string name;
        std::string expected;
    } names[] = {
        {"Tarkovsky", "Tarkovsky"},
        {"Andrei Tarkovsky", "Tarkovsky, Andrei"},
        {"J Smith", "Smith"},
        {"J. Smith", "Smith, J."},
        {"Jean-Luc  Godard", "Godard, Jean-Luc"},
    };
    for (const auto& test : names)
        EXPECT_EQ(InvertPersonName(test.name), test.expected) << test.name;
    const struct {
        std::string list, item, expected;
    } items[] = {
        {"", "a", "a"},
        {"a", "b c", "a\tb c"},
        {"a", "b\tc", "a\tb c"},
        {"a", " \t ", "a"},
        {"", "", ""},
    };
    for (auto test : items) {
        AppendListItem(test.list, test.item);
        EXPECT_EQ(test.list, test.expected) << test.item;
    }
    EXPECT_EQ(FormEncode(W("a b&c=d#ж")), "a+b%26c%3Dd%23%E6");
    EXPECT_EQ(PercentEncode("a b/?"), "a%20b%2F%3F");
}

TEST(PluginHelpersTest, CountriesByEnglishAndRussianNames)
{
    std::uint8_t code = 0;
    EXPECT_TRUE(FindCountryCode("soviet union", code));
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(FindCountryCode("usa", code));
    EXPECT_EQ(code, 6);
    EXPECT_FALSE(FindCountryCode("ussr", code)); // a stem, for the Russian lookup only
    EXPECT_FALSE(FindCountryCode("u", code));

    const struct {
        std::string line;
        std::vector<std::uint8_t> codes; // empty: not a country line
    } lines[] = {
        {"США — Великобритания", {6, 11}},
        {"Франция-Италия", {4, 5}},
        {"Мосфильм", {1}},           // a Soviet studio, by its stem
        {"\"Мос-фильм\"", {}},        // split at the hyphen: "мос" is no stem
        {"фрг", {13}},               // the first row with the stem wins
        {"США — Атлантида", {}},
        {"Коста-Рика", {}},          // a hyphenated name splits too
        {"США - ", {}},
    };
    for (const auto& test : lines) {
        FoundPage page;
        const bool country = ParseRussianCountries(page, W(test.line));
        EXPECT_EQ(country, !test.codes.empty()) << test.line;
        EXPECT_EQ(page.countries, test.codes) << test.line;
    }
    FoundPage page;
    page.countries = {7};
    EXPECT_TRUE(ParseRussianCountries(page, W("США")));
    EXPECT_EQ(page.countries, std::vector<std::uint8_t>{7}); // what a page has stays
}

TEST(PluginHelpersTest, QueryTitlesSplitAtTabsOrSlashes)
{
    using Titles = std::vector<std::string>;
    EXPECT_EQ(ReviewSite::SplitTitles("A\tB\tC", false), (Titles{"A", "B", "C"}));
    EXPECT_EQ(ReviewSite::SplitTitles("A\tB\tC", true), (Titles{"A", "B\tC"}));
    EXPECT_EQ(ReviewSite::SplitTitles("A\tB/C", true), (Titles{"A", "B", "C"}));
    EXPECT_EQ(ReviewSite::SplitTitles("A/B", true), (Titles{"A/B"}));
    EXPECT_EQ(ReviewSite::SplitTitles("A\t\t B", false), (Titles{"A", " B"}));
    EXPECT_EQ(ReviewSite::SplitTitles(nullptr, false), Titles{});
}

} // namespace
