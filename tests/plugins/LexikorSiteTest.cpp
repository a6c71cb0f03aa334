// The Lexikor plug-in against pages written from the site's markers: the
// hit count and hits, articles and their heads.
// (The year of an "A, или B" hit is the one after B.)
#include "plugins/lexikor/LexikorSite.h"

#include <gtest/gtest.h>

#include "plugins/lexikor/LexikorPages.h"
#include "tests/plugins/FakeWeb.h"

namespace {

using namespace kd::test;
using kd::plugin::LexikorSite;
using Codes = std::vector<std::uint8_t>;

// Ends with a slash, unlike a bare host, because the site's links are relative to this folder.
const std::string kSite = "http://www.lexikor.example/cinema/";
const std::string kSearch = kSite + "srch.asp?rubr=&search=";

// Both parts are in UTF-8 and converted together with the frame. An empty directors text gives an
// article that names none.
std::string Article(const std::string& head, const std::string& directors)
{
    return W("<html><head><title>Статья</title><script language=\"JavaScript\">track()</script></head><body>\n"
             "<div class=t> <a href=\"/\">Главная</a> " + head + "<p>Текст статьи.<p>" + directors +
             "</div></body></html>\n");
}

// Five hits, three chosen: 123 by title and year, 125 and 126 because they show no year. 124 falls
// out by 1962, and the second link to topic 123 differs only in its rubric and is not taken again.
TEST(LexikorSiteTest, HitsArticlesAndTheirHeads)
{
    FakeWeb web;
    web.Page(kSearch + "%EC%E0%F2%F0%E8%F6%E0",
             W("<html><body>Результаты поиска: всего <b>5&nbsp;статей</b><br>\n"
               "<a href=\"Encyclop.asp?TopicNumber=123&rubr=1\">Матрица (1999)</a><br>\n"
               "<a href=\"Encyclop.asp?TopicNumber=124&rubr=1\">Матрица (1962)</a><br>\n"
               "<a href=\"Encyclop.asp?TopicNumber=125&rubr=1\">Смерть, или Матрица</a><br>\n"
               "<a href=\"Encyclop.asp?TopicNumber=123&rubr=2\">Матрица (1999)</a><br>\n"
               "<a href=\"Encyclop.asp?TopicNumber=126&rubr=1\">Матрица</a></body></html>\n"));
    web.Page(kSite + "Encyclop.asp?TopicNumber=123",
             Article("«Матрица» (The Matrix), США — Австралия, 1999, боевик",
                     "Режиссер: <a href=\"p1\">Энди Вачовски, Ларри Вачовски</a>"));
    // The hit had no year, but the head says 1962 where 1999 was asked, so the article is turned
    // down only after loading.
    web.Page(kSite + "Encyclop.asp?TopicNumber=125", Article("«Смерть, или Матрица», СССР, 1962", ""));
    web.Page(kSite + "Encyclop.asp?TopicNumber=126",
             Article("«Матрица («Матрица: Начало»)», СССР, 2000", "Режиссёр: <a href=\"p\">Тарковский</a>"));

    // A rejected article is not a failure; the run still succeeds.
    EXPECT_EQ(web.Run<LexikorSite>("Матрица", nullptr, 1999), KD_RESULT_SUCCESS);
    // The rubric parameter is cut from the links, so the pages are stored and requested by topic
    // number alone.
    EXPECT_EQ(web.Urls(), (std::vector<std::string>{kSearch + "%EC%E0%F2%F0%E8%F6%E0", kSite + "Encyclop.asp?TopicNumber=123",
                                                    kSite + "Encyclop.asp?TopicNumber=125",
                                                    kSite + "Encyclop.asp?TopicNumber=126"}));
    EXPECT_NE(web.requests[0].headers.find("Accept-Charset: windows-1251\r\n"), std::string::npos);
    // The log adds its own full stop to the status text, which already ends in one.
    EXPECT_TRUE(web.Logged("Состояние: Найдено 5 статей. Из них отобрано 3.."));
    EXPECT_TRUE(web.Logged("Описание фильма отклонено."));
    // Titles are shown in upper case here, with the year only where the hit gave one.
    EXPECT_EQ(web.statusLines,
              (std::vector<std::string>{"Lexikor: Загружаем список статей...", "Lexikor: Найдено 5 статей. Из них отобрано 3.",
                                        "Lexikor: Загружаем статью про фильм МАТРИЦА (1999)",
                                        "Lexikor: Загружаем статью про фильм СМЕРТЬ, ИЛИ МАТРИЦА",
                                        "Lexikor: Описание фильма отклонено.",
                                        "Lexikor: Загружаем статью про фильм МАТРИЦА",
                                        "Lexikor: Поиск закончен. Подождите, пока загрузятся изображения..."}));

    // In fetch order.
    const std::vector<ReturnedPage> pages = web.Returned();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].address, kSite + "Encyclop.asp?TopicNumber=123");
    EXPECT_EQ(pages[0].source, "Lexikor");
    EXPECT_EQ(pages[0].russianTitles, "Матрица");
    EXPECT_EQ(pages[0].originalTitles, "The Matrix");
    // The list of names is split at the commas and the space before the second name survives,
    // hence two spaces: "Вачовски, " followed by " Ларри".
    EXPECT_EQ(pages[0].directors, "Вачовски, Энди\tВачовски,  Ларри");
    EXPECT_EQ(pages[0].nativeDirectors, "<null>");
    EXPECT_EQ(pages[0].year, 1999u);
    EXPECT_EQ(pages[0].countries, (Codes{6, 24}));
    // The whole file is compared: the script and the surrounding div are gone and the plug-in's
    // own body margins are in, while the article's text and links are unchanged.
    EXPECT_EQ(U(pages[0].file),
              "<html><head><title>Статья</title>\n</head><body leftmargin=20 topmargin=20 marginwidth=20 "
              "marginheight=20>\n<a href=\"/\">Главная</a> «Матрица» (The Matrix), США — Австралия, 1999, боевик<p>Текст "
              "статьи.<p>Режиссер: <a href=\"p1\">Энди Вачовски, Ларри Вачовски</a>\n</body></html>\n");
    // A title nested in brackets inside the quotes becomes a second title of its own.
    EXPECT_EQ(pages[1].russianTitles, "Матрица\tМатрица: Начало");
    EXPECT_EQ(pages[1].originalTitles, "<null>");
    // The label is also recognised with ё, and a name of one word is kept without a comma.
    EXPECT_EQ(pages[1].directors, "Тарковский");
    EXPECT_EQ(pages[1].year, 2000u);
    EXPECT_EQ(pages[1].countries, Codes{1});
    // The rejected article leaves no file.
    EXPECT_EQ(web.FilesLeft(), 2u);
}

// A stated count of zero is a proper answer. A page without a count, or one that promises two hits
// and has no links, counts as broken.
TEST(LexikorSiteTest, HitCounts)
{
    const struct {
        std::string page;
        std::int32_t result;
        std::string status;
    } cases[] = {
        {"Результаты поиска: всего <b>0&nbsp;статей</b>", KD_RESULT_SUCCESS, "Lexikor: Ни одной подходящей статьи не найдено."},
        {"<p>Ничего</p>", KD_RESULT_ERROR, "Lexikor: Невозможно загрузить список статей!"},
        {"Результаты поиска: всего <b>2&nbsp;статьи</b> нет ссылок", KD_RESULT_ERROR,
         "Lexikor: Невозможно загрузить список статей!"},
    };
    for (const auto& test : cases) {
        FakeWeb web;
        web.Page(kSearch + "%E0", W(test.page));
        EXPECT_EQ(web.Run<LexikorSite>("А", nullptr, 0), test.result) << test.page;
        EXPECT_EQ(web.statusLines.back(), test.status) << test.page;
    }
}

TEST(LexikorSiteTest, HitTitlesMatchWithTheirYears)
{
    using kd::plugin::lexikor::ArticleTitlesMatch;
    using kd::plugin::lexikor::NormalizeRussianTitle;
    std::uint32_t year = 0;
    // Lowers the text, turns ё into е, drops hyphen, exclamation mark and comma, and squeezes
    // spaces, but keeps the angle quotes. The year in brackets leaves the title and comes back
    // through the last argument.
    EXPECT_EQ(U(NormalizeRussianTitle(W("  «Ёлки-палки!»,  2 (1999)"), true, year)), "«елкипалки» 2");
    EXPECT_EQ(year, 1999u);
    const std::string query = W("солярис");
    // Asked for 1972: 1970 is near enough and 1975 is not. A hit without a year passes, and (69)
    // does not count against it. In a double title the year at the end also applies to the first
    // part, so 1990 rejects that hit.
    const struct {
        std::string hit;
        bool match;
    } hits[] = {
        {"солярис (1972)", true}, {"солярис (1975)", false}, {"солярис", true}, {"солярис (69)", true},
        {"океан, или солярис (1970)", true}, {"солярис,или океан (1990)", false}, {"солярис,или океан", true}, {"солярис 2", false},
    };
    for (const auto& test : hits)
        EXPECT_EQ(ArticleTitlesMatch(W(test.hit), query, 1972), test.match) << test.hit;
}

// Blank pieces between commas are skipped. If no name is left the field stays without a value, and
// the article is accepted all the same.
TEST(LexikorPagesTest, CommasWithoutANameBetweenThemNameNoDirector)
{
    const struct {
        const char* line;
        std::optional<std::string> directors;
    } cases[] = {
        {"Режиссер: <a href=\"p\">Энди Вачовски, , Ларри Вачовски</a>", "Вачовски, Энди\tВачовски,  Ларри"},
        {"Режиссер: <a href=\"p\">, Тарковский,  </a>", "Тарковский"},
        {"Режиссер: <a href=\"p\">,,</a>", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string file;
        kd::plugin::FoundPage fields;
        ASSERT_TRUE(kd::plugin::lexikor::CutArticlePage(Article("«Солярис», СССР, 1972", c.line), file, fields))
            << c.line;
        // Converted only when present, so that no directors and an empty text remain different
        // results.
        EXPECT_EQ(fields.directors ? std::optional(U(*fields.directors)) : std::nullopt, c.directors) << c.line;
    }
}

} // namespace
