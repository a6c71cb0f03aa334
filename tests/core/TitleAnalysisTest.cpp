/*
 * Runs tables of programme titles through the title analysis and compares what it takes out:
 * Russian and original title, country codes, year and series number. The ParseProgrammeTitle
 * tables share ExpectParsed, while series detection, quote repair and genre detection are called
 * directly. W converts the literals to the encoding the analysis reads, and U converts results
 * back for comparison. Two further tests check general rules: random text must not break the
 * analysis, and the quick country check must agree with the lookup.
 */
#include "core/TitleAnalysis.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CountryTable.h"
#include "core/TitleMatching.h"
#include "core/TitleWordTables.h"
#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

// Widens the codes to int, so they compare with the lists in the tables and a failure prints
// numbers instead of characters.
std::vector<int> Codes(const std::vector<std::uint8_t>& codes) { return {codes.begin(), codes.end()}; }

// One title and the parts expected from it; an empty text means that the part is not found.
struct TitleCase {
    const char* title;
    const char* russian;
    const char* original;
    std::vector<int> countries;
    int year; // 0: none
    int series;
};

void ExpectParsed(const TitleCase& c) {
    ParsedTitle parsed;
    // A failed ASSERT leaves this function only, so the caller's loop still goes on to the next
    // title.
    ASSERT_TRUE(ParseProgrammeTitle(W(c.title), parsed)) << c.title;
    EXPECT_EQ(U(parsed.russian), c.russian) << c.title;
    EXPECT_EQ(U(parsed.original), c.original) << c.title;
    EXPECT_EQ(Codes(parsed.countries), c.countries) << c.title;
    // Years are kept as the distance from 1800, with 0 for none: 1979 becomes 179 and 2054 becomes
    // 254, which still fits a byte. The year 1800 itself would look like no year.
    EXPECT_EQ(parsed.year, c.year == 0 ? 0 : c.year - 1800) << c.title;
    EXPECT_EQ(parsed.series, c.series) << c.title;
}

// Listing titles as they arrive, grouped by the part of the title that the
// analysis has to take off.
TEST(ParseProgrammeTitleTest, PresentationTextAndLabels) {
    // Text can go from both ends of a title. In the last row the director's sentence is dropped,
    // and the parenthesis before it still yields country 1 and the year 1979.
    const TitleCase cases[] = {
        {"Леонид Гайдай представляет: \"Бриллиантовая рука\"", "Бриллиантовая рука", "", {}, 0, 0},
        {"Ален Делон в криминальной драме \"Самурай\"", "Самурай", "", {}, 0, 0},
        {"Сон в летнюю ночь", "Сон в летнюю ночь", "", {}, 0, 0}, // " в " without a genre phrase
        {"Наше кино. \"Любовь и голуби\"", "Любовь и голуби", "", {}, 0, 0},
        {"\"Золотая серия\" Служебный роман", "Служебный роман", "", {}, 0, 0},
        {"Золотая серия. Коллекция. Весна на Заречной улице", "Весна на Заречной улице", "", {}, 0, 0}, // longest label
        {"Мимино. Фильм рассказывает о лётчике", "Мимино", "", {}, 0, 0},
        {"Шерлок Холмс (в ролях: В. Ливанов)", "Шерлок Холмс", "", {}, 0, 0},
        {"Сталкер (СССР, 1979). Режиссер А. Тарковский", "Сталкер", "", {1}, 1979, 0},
    };
    for (const TitleCase& c : cases)
        ExpectParsed(c);
}

TEST(ParseProgrammeTitleTest, MarkersAndTypeWords) {
    // A number at the end of a title, Arabic or Roman, is dropped without becoming a series:
    // "Крёстный отец 2" gives series 0. A title in Latin letters goes to the original title and
    // leaves the Russian one empty.
    const TitleCase cases[] = {
        {"Титаник. Премьера", "Титаник", "", {}, 0, 0},
        {"Матрица (США, 1999). Премьера", "Матрица", "", {6}, 1999, 0},
        {"Крёстный отец 2", "Крёстный отец", "", {}, 0, 0},
        {"Rocky III", "", "Rocky", {}, 0, 0},
        {"Ёжик в тумане. Мультфильм", "Ёжик в тумане", "", {}, 0, 0},
        {"Мультфильм \"Ну, погоди!\"", "Ну, погоди!", "", {}, 0, 0},
        // Type words go as whole words only.
        {"Цвет граната", "Цвет граната", "", {}, 0, 0},
        {"Мультфильмы для взрослых", "", "", {}, 0, 0},
    };
    for (const TitleCase& c : cases)
        ExpectParsed(c);
}

TEST(ParseProgrammeTitleTest, CountriesAndYear) {
    // Country codes keep the order of the text: "США-Франция" gives 6, 4 and not 4, 6. With two
    // parentheses, the last one supplies countries and year, and "Green Card" in the one before
    // becomes the original title.
    const TitleCase cases[] = {
        {"х/ф \"Бойцовский клуб\" (США-Франция, 1999)", "Бойцовский клуб", "", {6, 4}, 1999, 0},
        {"Франция", "", "", {4}, 0, 0},
        {"Амели, Франция, 2001 г.", "Амели", "", {4}, 2001, 0},
        {"Имя [Италия]", "Имя", "", {5}, 0, 0},
        {"Вид на жительство (Green Card) (Франция-Австралия-США, 1990)", "Вид на жительство", "Green Card",
         {4, 24, 6}, 1990, 0},
        // The codes before a piece that is neither country nor year stay.
        {"Имя (Франция, вариант)", "Имя (Франция, вариант)", "", {4}, 0, 0},
        {"Имя (1800)", "Имя", "1800", {}, 0, 0}, // no year: the split takes it as original title
        {"Имя (2054)", "Имя", "", {}, 2054, 0},
    };
    for (const TitleCase& c : cases)
        ExpectParsed(c);
}

TEST(ParseProgrammeTitleTest, SeriesNumbers) {
    // The number may stand before or after the series word, inside a parenthesis or between a
    // quoted title and the word. In the last row text follows the series in quotes of its own; it
    // is joined to the title with a full stop and a blank.
    const TitleCase cases[] = {
        {"Имя, 2-я серия", "Имя", "", {}, 0, 2},
        {"Т/с \"Имя\". 15-я серия", "Имя", "", {}, 0, 15},
        {"Война и мир, ч. 1", "Война и мир", "", {}, 0, 1}, // the part number survives the trailing-number rule
        {"Имя (серия 2-я)", "Имя", "", {}, 0, 2},
        {"Имя (часть 3 - я)", "Имя", "", {}, 0, 3},
        {"\"Имя\" 2. серия", "Имя", "", {}, 0, 2},
        {"\"Имя\" 2 (серия)", "Имя", "", {}, 0, 2}, // the number before the tail, after the last quote
        {"Х/ф \"Титаник\" (США, 1997). 1-я серия", "Титаник", "", {6}, 1997, 1},
        {"Имя, 2 с", "Имя", "", {}, 0, 2},
        {"Имя, 2ч.", "Имя", "", {}, 0, 2},
        {"\"Каменская\" 2 серия \"Игра на чужом поле\"", "Каменская. Игра на чужом поле", "", {}, 0, 2},
    };
    for (const TitleCase& c : cases)
        ExpectParsed(c);
}

TEST(ParseProgrammeTitleTest, ServiceAndGenreWords) {
    // Genre words go from the front or the end, together with an adjective that belongs to them.
    // If nothing else is left, as with "Комедия", the title is empty and the parse still succeeds.
    const TitleCase cases[] = {
        {"Имя (повтор)", "Имя", "", {}, 0, 0},
        {"Имя. Окончание", "Имя", "", {}, 0, 0},
        {"Комедия", "", "", {}, 0, 0},
        {"Имя. Комедия", "Имя", "", {}, 0, 0},
        {"Имя. Музыкальная комедия", "Имя", "", {}, 0, 0},
        {"Иван Васильевич меняет профессию фантастическая комедия", "Иван Васильевич меняет профессию", "", {}, 0, 0},
        {"Старая, старая сказка", "Старая, старая сказка", "", {}, 0, 0}, // "старая" is no genre adjective
        {"Приключенческий фильм \"Остров сокровищ\"", "Остров сокровищ", "", {}, 0, 0},
        {"Мелодрама \"Вокзал для двоих\"", "Вокзал для двоих", "", {}, 0, 0},
        {"Драматическая история", "Драматическая история", "", {}, 0, 0}, // "драма" only as a whole word
    };
    for (const TitleCase& c : cases)
        ExpectParsed(c);
}

TEST(ParseProgrammeTitleTest, QuotesAndOriginalTitle) {
    // A parenthesis at the end becomes the original title if it is in Latin letters; "(новая
    // версия)" stays part of the Russian one. One letter is enough: "(A)" opens three characters
    // before the end, "()" only two.
    const TitleCase cases[] = {
        {"\"Операция \"Ы\"", "Операция Ы", "", {}, 0, 0},
        {"Киноповесть \"Калина красная\"", "Калина красная", "", {}, 0, 0},
        {"\"Имя\" и \"сын\" \"", "\"Имя\" и \"сын\"", "", {}, 0, 0}, // repaired, then left as it is
        {"Крёстный отец (The Godfather)", "Крёстный отец", "The Godfather", {}, 0, 0},
        {"Чапаев (новая версия)", "Чапаев (новая версия)", "", {}, 0, 0},
        {"The Matrix", "", "The Matrix", {}, 0, 0},
        {"Имя (A)", "Имя", "A", {}, 0, 0},
        {"Имя ()", "Имя ()", "", {}, 0, 0}, // the parenthesis must open before the last two characters
        {"  ", "", "", {}, 0, 0},
    };
    for (const TitleCase& c : cases)
        ExpectParsed(c);
}

TEST(NormaliseProgrammeTitleTest, StartsFromEmptyResults) {
    // The results start with leftover values, so the test fails if the function appends to them or
    // leaves one untouched.
    std::string normalised = "x";
    std::vector<std::uint8_t> countries{9, 9};
    std::uint8_t year = 99;
    std::uint16_t series = 99;
    NormaliseProgrammeTitle(W("Имя"), normalised, countries, year, series);
    EXPECT_EQ(U(normalised), "Имя");
    EXPECT_TRUE(countries.empty());
    EXPECT_EQ(year, 0);
    EXPECT_EQ(series, 0);
}

// Random listing-like text: the analysis must end and stay inside the text.
TEST(ParseProgrammeTitleTest, SurvivesArbitraryText) {
    const std::vector<std::string> pieces{
        W("\""), "'", "(", ")", "[", "]", " ", ".", ",", "-", "/", "~", "1", "2", "1999", W("с"), W("ч"),
        W("я"), W("й"), W("серия"), W("часть"), W("х/ф"), W("цв"), W("Комедия"), W("в"), W("фильме"),
        W("США"), W("премьера"), W(" в комедийном фильме "), W("представляет:"), W("в ролях"), "). ",
        W("реж."), W("с титр"), W("- я"), W("-й"), W("эпизод"), W("Имя"), "\t"};
    // The fixed seed repeats the same titles in each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // A title has 0 to 12 pieces, so empty text is tried as well.
    std::uniform_int_distribution<int> count(0, 12);
    for (int i = 0; i < 5000; ++i) {
        std::string title;
        for (int n = count(random); n > 0; --n)
            title += pieces[pick(random)];
        ParsedTitle parsed;
        ASSERT_TRUE(ParseProgrammeTitle(title, parsed)) << U(title);
        // The two titles together may be at most two characters longer than the input, the length
        // of the ". " that can join two quoted parts.
        EXPECT_LE(parsed.russian.size() + parsed.original.size(), title.size() + 2) << U(title);
    }
}

// The quick check in front of the country lookup must pass every text the
// lookup knows, punctuated or not.
TEST(TitleWordTablesTest, CountryCheckPassesEveryKnownCountryText) {
    const TitleWordTables& tables = TitleWordTables::Get();
    for (const CountryRow& row : CountryTable::Rows()) {
        std::vector<std::string> texts{row.russianLower, row.englishLower};
        for (const std::string& stem : row.stemList) {
            texts.push_back(stem);
            texts.push_back(stem + ".");
            // Puts a hyphen in front and a blank after the first letter, so "abc" would become "-a
            // bc". A stem must not be empty here, or substr(1) throws.
            texts.push_back("-" + stem.substr(0, 1) + " " + stem.substr(1));
        }
        for (const std::string& text : texts) {
            std::uint8_t code = 0;
            // The rule runs one way: a text the lookup knows must pass the check, while one that
            // passes may still be unknown to the lookup. Variants the lookup does not find are
            // therefore skipped.
            if (FindCountryCode(text, code)) {
                EXPECT_TRUE(tables.MayNameCountry(text)) << U(text);
            }
        }
    }
    // Without this line a check that lets everything through would also satisfy the loop above.
    EXPECT_FALSE(tables.MayNameCountry(W("бойцовский клуб")));
}

TEST(DetectSeriesTest, Cases) {
    const struct {
        const char* tail;
        const char* wordBefore;
        bool found;
        int series;
        // True when the tail is a single token and its other half comes from the word before, as
        // with "1" after "ч". A joined "3с" counts as more than one.
        bool oneToken;
        // Length of a number and series letter written together, 2 for "3с" and for "2ч."; the
        // other forms found here give 0.
        int compactLength;
    } cases[] = {
        {"2-я серия", "Имя", true, 2, false, 0},
        {"серия 5", "", true, 5, false, 0},  // the series word first
        {"Серия 7", "", true, 7, false, 0},
        {"1 и 2 серии", "", true, 1, false, 0},
        {"1", "ч", true, 1, true, 0},       // the series word before the tail
        {"с", "5", true, 5, true, 0},       // the number before the tail
        {"3с", "", true, 3, false, 2},
        {"2ч.", "", true, 2, false, 2},     // full stops do not count
        {"0с", "", false, 0, false, 0},
        {"с", "", false, 0, true, 0},
        {"часть первая", "", false, 0, false, 0},
        {"65536 серия", "", false, 0, false, 0}, // the low 16 bits are 0
        {"65537 серия", "", true, 1, false, 0},
        {"Имя", "", false, 0, true, 0},
    };
    for (const auto& c : cases) {
        // No row expects 99, so a series or length that the call fails to set shows up.
        std::uint16_t series = 99;
        bool oneToken = false;
        int compactLength = 99;
        EXPECT_EQ(DetectSeries(W(c.tail), W(c.wordBefore), series, oneToken, compactLength), c.found) << c.tail;
        // Without a series the other results are not compared, so the remaining columns of such
        // rows have no effect.
        if (!c.found)
            continue;
        EXPECT_EQ(series, c.series) << c.tail;
        EXPECT_EQ(oneToken, c.oneToken) << c.tail;
        EXPECT_EQ(compactLength, c.compactLength) << c.tail;
    }
}

TEST(ParseSeriesTextTest, Cases) {
    // Success does not mean that a number was found: "сер." is accepted without one, while "часть
    // первая" is rejected for a word that is no number.
    const struct {
        const char* text;
        bool ok;
        int series; // after starting from 7
    } cases[] = {
        {"2 серия", true, 2},
        {"сер.", true, 7}, // no number: the series stays
        {"", true, 7},
        {"часть первая", false, 7},
        {"Фильм 3-й", true, 3},
        {"выпуск 12", true, 12},
        {"т/с", true, 7},
        {"0", false, 7},
    };
    for (const auto& c : cases) {
        std::uint16_t series = 7;
        EXPECT_EQ(ParseSeriesText(W(c.text), series), c.ok) << c.text;
        // Compared after failures too: a rejected text such as "0" has to leave the 7 in place.
        EXPECT_EQ(series, c.series) << c.text;
    }
}

TEST(StripTrailingQuoteTest, Cases) {
    // The repaired shape starts with the quote and ends with a blank and the quote. The second
    // quote decides what goes: after a blank, the opening quote and the last blank; before a
    // blank, the last blank and the last quote; otherwise just the last blank.
    const struct {
        const char* title;
        char quote;
        const char* repaired;
    } cases[] = {
        {"\"Имя \"", '"', "Имя\""},                 // the next quote has a blank before it
        {"\"Имя\" и сын \"", '"', "\"Имя\" и сын"}, // the next quote is followed by a blank
        {"\"Имя\"сын \"", '"', "\"Имя\"сын\""},
        {"'Имя' и сын '", '\'', "'Имя' и сын"},
        {"\" \"", '"', "\""},
        {"Имя", '"', "Имя"}, // not the repaired shape: unchanged
    };
    for (const auto& c : cases) {
        std::string title = W(c.title);
        StripTrailingQuote(title, c.quote);
        EXPECT_EQ(U(title), c.repaired) << c.title;
    }
}

TEST(DetectProgrammeGenresTest, Cases) {
    // Table order is not text order: in "Военная драма" the 8 for "драма" comes before the 5,
    // although "Военная" stands first.
    const struct {
        const char* title;
        std::vector<int> genres; // in table order
    } cases[] = {
        {"Комедия", {10}},
        {"Криминальная мелодрама", {12, 8, 6}}, // "драма" inside "мелодрама" counts
        {"Военная драма", {8, 5}},
        {"Чёрный фильм", {21}},
        {"Мультфильм", {1}},
        {"Титаник", {}},
    };
    for (const auto& c : cases) {
        // The 99 must be gone afterwards, even for "Титаник", where no genre is found and the call
        // returns false.
        std::vector<std::uint8_t> genres{99};
        EXPECT_EQ(DetectProgrammeGenres(W(c.title), genres), !c.genres.empty()) << c.title;
        EXPECT_EQ(Codes(genres), c.genres) << c.title;
    }
}

} // namespace
