// The clean-up of listing lines and programme titles.
#include "loading/ListingTitle.h"

#include <gtest/gtest.h>

#include "tests/support/TestText.h"

namespace {

using kd::test::U;
using kd::test::W;

struct TitleCase {
    const char* in;
    const char* out;
};

} // namespace

TEST(ListingTitleTest, TypographicMarksBecomePlain)
{
    std::string line = "\xAB" "a" "\xBB \x93" "b" "\x94 \x91" "c" "\x92 \x96 \x97";
    ReplaceTypographicMarks(line);
    // The em dash is not among them.
    EXPECT_EQ(line, "\"a\" \"b\" 'c' - \x97");
}

TEST(ListingTitleTest, QuotesInsideQuotesBecomeGuillemetsThatTheTidyKeeps)
{
    const TitleCase cases[] = {
        {"Х/ф \"Броненосец «Потёмкин»\"", "Х/ф \"Броненосец «Потёмкин»\""},
        {"Х/ф «Броненосец \"Потёмкин\"»", "Х/ф \"Броненосец «Потёмкин»\""},
        {"Х/ф «Броненосец «Потёмкин»»", "Х/ф \"Броненосец «Потёмкин»\""},
        {"Х/ф «Броненосец „Потёмкин“»", "Х/ф \"Броненосец «Потёмкин»\""},
        {"Х/ф “Броненосец «Потёмкин»”", "Х/ф \"Броненосец «Потёмкин»\""},
        {"«Раз» и «два»", "\"Раз\" и \"два\""},
        // A quote left open inside a pair closes with it.
        {"«Раз \"два» три", "\"Раз «два\" три"},
        {"»Раз«", "\"Раз\""},
    };
    for (const TitleCase& c : cases) {
        std::string title = W(c.in);
        ReplaceTypographicMarks(title);
        TidyTitleSpacing(title);
        EXPECT_EQ(U(title), c.out) << c.in;
    }
}

TEST(ListingTitleTest, TidiesBlanksAroundQuotesAndBrackets)
{
    const TitleCase cases[] = {
        {"  Новости  ", "Новости"},
        {"Х/ф\"Кино\"", "Х/ф \"Кино\""},
        {"Х/ф \" Кино \"", "Х/ф \"Кино\""},
        {"Фильм ( 1 серия )", "Фильм (1 серия)"},
        {"Фильм(1 серия)", "Фильм (1 серия)"},
        {"Фильм [12+ ]", "Фильм [12+]"},
        {"Новости , спорт .", "Новости, спорт."},
        {"Время  :  итоги", "Время: итоги"},
        // Inside quotes a clause mark is followed by a blank.
        {"\"Раз,два\"", "\"Раз, два\""},
        {"Раз,два", "Раз,два"},
        {", Новости", "Новости"},
        {", 23,25 Сегодня.", "23,25 Сегодня."},
        // The no-break space is a blank at the ends.
        {"\u00a0Новости\u00a0", "Новости"},
        {"\u00a0, Новости", "Новости"},
        {")Новости", "Новости"},
        // Two quoted parts joined by a point or colon become one quote.
        {"Сериал \"Улицы\". \"Серия 5\"", "Сериал \"Улицы. Серия 5\""},
        {"\"Звёздные войны\": \"Эпизод 1\"", "\"Звёздные войны: Эпизод 1\""},
        {"'Мастер' и 'Маргарита'", "'Мастер' и 'Маргарита'"},
        {"", ""},
    };
    for (const TitleCase& c : cases) {
        std::string title = W(c.in);
        TidyTitleSpacing(title);
        EXPECT_EQ(U(title), c.out) << c.in;
    }
}

TEST(ListingTitleTest, NormalisesTitles)
{
    const TitleCase cases[] = {
        {"Новости.", "Новости"},
        {"Новости,", "Новости"},
        {"Новости...", "Новости.."},
        {"\"Кино\"", "Кино"},
        {"'Кино'", "Кино"},
        {"\"Кино\" и \"Немцы\"", "\"Кино\" и \"Немцы\""},
        {"\"", "\""},
        {"$ериал Улицы", "сериал Улицы"},
        {"Т/с $ериал и $ЕРИАЛ 2", "Т/с сериал и СЕРИАЛ 2"},
        {"$ериал", "$ериал"},   // nothing follows the word
        {"$ериал ", "$ериал"},  // the blank is trimmed first
        {"$ 100", "$ 100"},
        {"Окончание трансляции", ""},
        {"ЗАВЕРШЕНИЕ ТРАНСЛЯЦИИ.", ""},
        {"Окончание трансляции матча", "Окончание трансляции матча"},
    };
    for (const TitleCase& c : cases)
        EXPECT_EQ(U(NormaliseListingTitle(W(c.in))), c.out) << c.in;
}
