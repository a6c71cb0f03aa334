// The Kinorev plug-in against pages written from the site's markers: the
// result pages and their chain, the three kinds of review card, a broken
// card and the query text.
#include "plugins/kinorev/KinorevSite.h"

#include <gtest/gtest.h>

#include "plugins/common/PageText.h"
#include "plugins/kinorev/KinorevPages.h"
#include "tests/plugins/FakeWeb.h"

namespace {

using namespace kd::test;
using kd::plugin::KinorevSite;
using Codes = std::vector<std::uint8_t>;

const std::string kSite = "http://www.kinorev.example";
// Ends where the percent-encoded title begins; tests append the windows-1251 bytes of the
// lower-case title.
const std::string kFind = kSite + "/find.asp?Search=Simple&types=film&titles=";

// Wraps the inner rows, given in UTF-8, in a page of the site's encoding. The script in the head
// and the column cell behind the review are there so that a test can see what the cutting removes
// and what it keeps.
std::string Card(const std::string& inner)
{
    return W("<html><head><title>Карточка</title><script>steal()</script></head><body bgcolor=white>\n<div>меню</div><blockquote><table>")
           + W(inner) + "</table></blockquote>\n" + W("<p>Текст рецензии.</p></td><td>колонка</td></tr></table></body></html>\n");
}

// Asks for one title and the year 1999 over two result pages. Of the six entries four are chosen:
// ids 1 and 2 fit title and year, id 3 fits by its second title and the near year 2000, and id 6
// shows no year to object to. Id 4 fails by its year 1962 and id 5 by its title.
TEST(KinorevSiteTest, ResultPagesAndTheThreeKindsOfCard)
{
    FakeWeb web;
    // The path is the lower-case query in windows-1251, so a change in case folding or encoding
    // leads to an address without a page. Card links are relative and the further page begins with
    // a slash; both must resolve against the site root.
    web.Page(kFind + "%EC%E0%F2%F0%E8%F6%E0",
             W("<html><body><h1>Результаты поиска фильма</h1>\n"
               "<p><a href=\"card_film.asp?id=1\">Матрица (1999)</a>&nbsp;(1999)<br>\n"
               "<a href=\"card_relis.asp?id=2\">Матрица (The Matrix / Matrix)</a>&nbsp;(1999)<br>\n"
               "<a href=\"card_film.asp?id=4\">Матрица</a>&nbsp;(1962)<br>\n"
               "<a href=\"card_film.asp?id=5\">Не матрица</a>&nbsp;(1999)<br>\n"
               "<p>оставшиеся <a href=\"/find.asp?page=2\">15</a></body></html>\n"));
    // The second page leads back to itself.
    web.Page(kSite + "/find.asp?page=2",
             W("Результаты поиска фильма <a href=\"card_dvd_relis.asp?id=3\">Смерть, или Матрица</a>&nbsp;(2000)\n"
               "<a href=\"card_other.asp?id=6\">Матрица</a> оставшиеся <a href=\"/find.asp?page=2\">15</a>\n"));
    // A film card marks its genres as links and puts the native name of a director between
    // slashes. Only the first director has one here, so the expected native list is shorter than
    // the Russian one.
    web.Page(kSite + "/card_film.asp?id=1",
             Card("<tr><td><b>Матрица</b><br>/The Matrix/<br><a href=\"catalog.asp?task=genre&id=19\">фантастика</a>, "
                  "<a href=\"catalog.asp?task=genre&id=3\">боевик</a><br>США — Австралия<br>1999; 136 мин.</td></tr>\n"
                  "<tr><td><div><B>Режиссер:</B> <a href=\"p.asp?1\">Энди&nbsp;Вачовски</a> /Andy Wachowski/, "
                  "<a href=\"p.asp?2\">Ларри Вачовски</a></div></td></tr>"));
    // A release card separates its fields by non-breaking spaces, names genres as plain words and
    // puts native names in brackets. It holds no Russian title, so the expected ones can only come
    // from the entry in the result list.
    web.Page(kSite + "/card_relis.asp?id=2",
             Card("<tr><td><small>/The Matrix/&nbsp;США&nbsp;1999&nbsp;фантастика, боевик</td></tr><tr><td>"
                  "<b>режиссер:</b> Энди Вачовски (Andy Wachowski), Ларри Вачовски (Larry Wachowski)</td></tr>"));
    // Neither original title nor directors: the page is still accepted and those texts come back
    // as NULL.
    web.Page(kSite + "/card_dvd_relis.asp?id=3", Card("<tr><td><small>Россия&nbsp;2000&nbsp;драма</td></tr>"));
    // Has none of the card's markup, so cutting fails. It comes last and must not cost the three
    // good cards before it.
    web.Page(kSite + "/card_other.asp?id=6", W("<html><body>Карточка не найдена</body></html>"));

    // One failed card makes the whole run an error, although the other pages are returned.
    EXPECT_EQ(web.Run<KinorevSite>("Матрица", nullptr, 1999), KD_RESULT_ERROR);

    // Both result pages are fetched before the first card, then the cards follow in list order.
    // The second page's link to itself brings no further request, which shows that a repeated
    // address ends the chain.
    EXPECT_EQ(web.Urls(), (std::vector<std::string>{kFind + "%EC%E0%F2%F0%E8%F6%E0", kSite + "/find.asp?page=2",
                                                    kSite + "/card_film.asp?id=1", kSite + "/card_relis.asp?id=2",
                                                    kSite + "/card_dvd_relis.asp?id=3", kSite + "/card_other.asp?id=6"}));
    // The list request and the card request spell this header differently, by one space; both are
    // compared byte for byte.
    EXPECT_NE(web.requests[0].headers.find("Accept-Charset: windows- 1251\r\n"), std::string::npos);
    EXPECT_NE(web.requests[2].headers.find("Accept-Charset: windows-1251\r\n"), std::string::npos);
    EXPECT_TRUE(web.Logged("Состояние: Загружаем список рецензий."));
    // The wording follows the kind of card in the address, and an unknown kind gets no word for
    // it. A missing year leaves out the square brackets, as for id 6. The closing line appears
    // despite the failed card.
    EXPECT_EQ(web.statusLines,
              (std::vector<std::string>{"Kinorev: Загружаем список рецензий...",
                                        "Kinorev: Найдено 6 фильмов. Из них отобрано 4.",
                                        "Kinorev: Загружаем рецензию на фильм Матрица [1999]",
                                        "Kinorev: Загружаем рецензию на релиз Матрица (The Matrix / Matrix) [1999]",
                                        "Kinorev: Загружаем рецензию на dvd-релиз Смерть, или Матрица [2000]",
                                        "Kinorev: Загружаем рецензию на Матрица",
                                        "Kinorev: Невозможно загрузить рецензию!",
                                        "Kinorev: Поиск закончен. Подождите, пока загрузятся изображения..."}));

    const std::vector<ReturnedPage> pages = web.Returned();
    // Must stop the test on a wrong count, because the loop below indexes the table of three by
    // the number of pages.
    ASSERT_EQ(pages.size(), 3u);
    // In fetch order. Codes come in ascending order, not in page order: the first card names genre
    // 19 before 3 and yields 3, 19. A director's last word moves to the front, and several names
    // are joined by TAB.
    const struct {
        std::string source, address, russian, original, directors, native;
        std::uint32_t year;
        Codes countries, genres;
    } expected[] = {
        {"Kinorev", kSite + "/card_film.asp?id=1", "Матрица", "The Matrix", "Вачовски, Энди\tВачовски, Ларри",
         "Wachowski, Andy", 1999, {6, 24}, {3, 19}},
        {"Kinorev - Релиз", kSite + "/card_relis.asp?id=2", "Матрица \tThe Matrix \t Matrix", "The Matrix",
         "Вачовски, Энди\tВачовски, Ларри", "Wachowski, Andy\tWachowski, Larry", 1999, {6}, {3, 19}},
        {"Kinorev - DVD", kSite + "/card_dvd_relis.asp?id=3", "Смерть, или Матрица", "<null>", "<null>", "<null>",
         2000, {2}, {8}},
    };
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].source, expected[i].source) << i;
        EXPECT_EQ(pages[i].address, expected[i].address) << i;
        EXPECT_EQ(pages[i].russianTitles, expected[i].russian) << i;
        EXPECT_EQ(pages[i].originalTitles, expected[i].original) << i;
        EXPECT_EQ(pages[i].directors, expected[i].directors) << i;
        EXPECT_EQ(pages[i].nativeDirectors, expected[i].native) << i;
        EXPECT_EQ(pages[i].year, expected[i].year) << i;
        EXPECT_EQ(pages[i].countries, expected[i].countries) << i;
        EXPECT_EQ(pages[i].genres, expected[i].genres) << i;
    }
    // The card inside the plug-in's frame, the rest of the page after it.
    const std::string file = U(pages[2].file);
    // The last part wants the column cell directly behind the end of the card's table, with
    // neither the blockquote's end tag nor the review paragraph between them.
    for (const char* part : {"<html><head><title>Карточка</title></head><BODY TEXT=\"BLACK\" LEFTMARGIN=20",
                             "<TR><TD ALIGN=\"LEFT\" VALIGN=\"TOP\" WIDTH=\"100%\">\n<table><tr><td><small>",
                             "драма</td></tr></table><td>колонка</td></tr></table></body></html>\n"})
        EXPECT_NE(file.find(part), std::string::npos) << part << "\nin\n" << file;
    EXPECT_EQ(file.find("steal"), std::string::npos);
    // One file for each returned page; the card that failed leaves nothing behind.
    EXPECT_EQ(web.FilesLeft(), 3u);
}

// One title field gives three searches, as both TAB and slash separate titles. Letters are lowered
// and ё becomes е, so the first word is sent as %E5%E6%E8%EA.
TEST(KinorevSiteTest, TheQueryTextIsTheTitleOnly)
{
    FakeWeb web;
    const std::string empty = W("<p>Результаты поиска фильма: ничего</p>");
    // Ampersand, number sign and question mark must be encoded; sent bare they would start a new
    // parameter or cut the address short.
    for (const char* title : {"%E5%E6%E8%EA", "tom%20%26%20jerry%20%231", "%EA%EE%F2%3F"})
        web.Page(kFind + title, empty);
    // A result page with its heading but no entries is a valid empty answer, so the run succeeds.
    EXPECT_EQ(web.Run<KinorevSite>("Ёжик\tTom & Jerry #1/Кот?", nullptr, 0), KD_RESULT_SUCCESS);
    EXPECT_EQ(web.Urls(), (std::vector<std::string>{kFind + "%E5%E6%E8%EA", kFind + "tom%20%26%20jerry%20%231",
                                                    kFind + "%EA%EE%F2%3F"}));
    // The loading line appears once for the three searches, and no closing line follows when
    // nothing was chosen.
    EXPECT_EQ(web.statusLines, (std::vector<std::string>{"Kinorev: Загружаем список рецензий...",
                                                         "Kinorev: Ни одного подходящего фильма не найдено."}));
}

TEST(KinorevSiteTest, AChainOfResultPagesEndsAtTheLimit)
{
    FakeWeb web;
    // Twice as many pages as allowed, each linking to a new address. Running out of pages or
    // meeting a repeated one therefore cannot be what stops the chain.
    for (std::size_t page = 0; page < 2 * KinorevSite::kPageLimit; ++page)
        web.Page(page == 0 ? kFind + "%E0" : kSite + "/find.asp?page=" + std::to_string(page),
                 W("Результаты поиска фильма оставшиеся <a href=\"/find.asp?page=") + std::to_string(page + 1)
                     + "\">");
    // Reaching the limit is a normal end, not an error.
    EXPECT_EQ(web.Run<KinorevSite>("А", nullptr, 0), KD_RESULT_SUCCESS);
    EXPECT_EQ(web.requests.size(), KinorevSite::kPageLimit);
}

// The link has no leading slash. Joined straight to the host, the part before the @ would be read
// as user information and the request would go to another host; with a slash put between, it
// remains a path on the site.
TEST(KinorevSiteTest, AFurtherPageStaysOnTheSite)
{
    FakeWeb web;
    web.Page(kFind + "%E0", W("Результаты поиска фильма оставшиеся <a href=\"@evil.example/find.asp\">"));
    // No page is stored for the resolved address, hence the error; the point is the address that
    // was asked for.
    EXPECT_EQ(web.Run<KinorevSite>("А", nullptr, 0), KD_RESULT_ERROR);
    EXPECT_EQ(web.Urls().back(), kSite + "/@evil.example/find.asp");
}

TEST(KinorevSiteTest, BrokenResultPagesFailTheSearch)
{
    // In turn: no result heading, an entry whose title has no end tag, and a further-page link
    // whose quote is not closed.
    for (const char* page : {"<p>Ничего не найдено</p>",
                             "Результаты поиска фильма <a href=\"card_film.asp?id=1\">Матрица a href",
                             "Результаты поиска фильма оставшиеся <a href=\"/find.asp?page=2"}) {
        // A new web for each page, so the log and the last status line belong to that page alone.
        FakeWeb web;
        web.Page(kFind + "%E0", W(page));
        EXPECT_EQ(web.Run<KinorevSite>("А", nullptr, 0), KD_RESULT_ERROR) << page;
        EXPECT_TRUE(web.Logged("Ошибка: Невозможно распознать файл.")) << page;
        EXPECT_EQ(web.statusLines.back(), "Kinorev: Невозможно загрузить список рецензий!");
    }
}

TEST(KinorevSiteTest, TitlesMatchThroughTheirVariants)
{
    using kd::plugin::kinorev::MatchReviewTitle;
    // The caller lowers the title; the queries below are already in lower case.
    const std::string title = kd::ToLower(W("Матрица (The Matrix / Матрикс)"));
    for (const char* query : {"матрица", "the matrix", "матрикс"})
        EXPECT_TRUE(MatchReviewTitle(title, W(query))) << query;
    // A query has to equal a whole variant: the extra 2 is enough to reject it.
    EXPECT_FALSE(MatchReviewTitle(title, W("матрица 2")));
    // The word или splits a title even when no space follows the comma.
    EXPECT_TRUE(MatchReviewTitle(W("смерть,или матрица"), W("смерть")));
}

// Brackets and slashes separate the variants, TAB joins them again. Spaces next to a separator
// stay, so the first case gives "Матрица ", "The Matrix " and " Matrix". A piece that is empty or
// only spaces is dropped, down to an empty text when nothing else is left.
TEST(KinorevSiteTest, TitleVariantsLeaveOutEmptyOnes)
{
    const struct {
        const char* title;
        const char* variants;
    } cases[] = {
        {"Матрица (The Matrix / Matrix)", "Матрица \tThe Matrix \t Matrix"},
        {"Матрица () / Матрикс", "Матрица \t Матрикс"},
        {"(/Матрица/)", "Матрица"},
        {"( / )", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U(kd::plugin::kinorev::SplitTitleVariants(W(c.title))), c.variants) << c.title;
}

// Blank text between the slashes has to give no value at all, which differs from an empty title.
// The Solaris row shows that a real title still comes through.
TEST(KinorevSiteTest, SlashesAroundNoTitleGiveNoOriginalTitles)
{
    const struct {
        kd::plugin::kinorev::CardKind kind;
        const char* inner;
        std::optional<std::string> original;
    } cases[] = {
        {kd::plugin::kinorev::kFilmCard, "<tr><td><b>Солярис</b><br>/ ( ) /<br>1972; </td></tr>", std::nullopt},
        {kd::plugin::kinorev::kFilmCard, "<tr><td><b>Солярис</b><br>/Solaris/<br>1972; </td></tr>", "Solaris"},
        {kd::plugin::kinorev::kReleaseCard, "<tr><td><small>/ / /&nbsp;СССР&nbsp;1972&nbsp;драма</td></tr>",
         std::nullopt},
    };
    for (const auto& c : cases) {
        std::string file;
        kd::plugin::FoundPage fields;
        // A card without an original title is still a good card, so cutting has to succeed first.
        ASSERT_TRUE(kd::plugin::kinorev::CutReviewCard(Card(c.inner), c.kind, file, fields)) << c.inner;
        EXPECT_EQ(fields.originalTitles, c.original) << c.inner;
    }
}

// The empty brackets of the first director must not produce an empty entry in front of Larry's
// name. The Russian name is kept in both cases.
TEST(KinorevSiteTest, EmptyBracketsAfterADirectorNameNoNativeName)
{
    const struct {
        const char* directors;
        std::optional<std::string> native;
    } cases[] = {
        {"Энди Вачовски (), Ларри Вачовски (Larry Wachowski)", "Wachowski, Larry"},
        {"Энди Вачовски ( )", std::nullopt},
    };
    for (const auto& c : cases) {
        std::string file;
        kd::plugin::FoundPage fields;
        const std::string card = Card(std::string("<tr><td><small>/The Matrix/&nbsp;США&nbsp;1999&nbsp;фантастика</td></tr>"
                                                  "<tr><td><b>режиссер:</b> ")
                                      + c.directors + "</td></tr>");
        ASSERT_TRUE(kd::plugin::kinorev::CutReviewCard(card, kd::plugin::kinorev::kReleaseCard, file, fields))
            << c.directors;
        EXPECT_EQ(fields.nativeDirectors, c.native) << c.directors;
        // Missing directors become an empty text here, so the comparison fails cleanly instead of
        // reading an absent value.
        const std::string directors = fields.directors ? U(*fields.directors) : "";
        // Whether a native name is expected also tells the rows apart: the row with one names two
        // directors, the other names one.
        EXPECT_EQ(directors, c.native ? "Вачовски, Энди\tВачовски, Ларри" : "Вачовски, Энди") << c.directors;
    }
}

TEST(KinorevSiteTest, ACancelDuringACardStopsAtTheNextOne)
{
    FakeWeb web;
    // Both entries fit, so without the cancel the second card would be requested as well.
    web.Page(kFind + "%E0", W("Результаты поиска фильма <a href=\"card_film.asp?id=1\">А</a> "
                              "<a href=\"card_film.asp?id=2\">А</a>"));
    web.CancelDuring(kSite + "/card_film.asp?id=1");
    EXPECT_EQ(web.Run<KinorevSite>("А", nullptr, 0), KD_RESULT_CANCELLED);
    // The list and the first card; the flag is noticed before the second card is asked for.
    EXPECT_EQ(web.requests.size(), 2u);
    EXPECT_TRUE(web.Logged("Состояние: Процесс прерван."));
    // The interrupted card is reported as failed, and no closing line comes after it.
    EXPECT_EQ(web.statusLines.back(), "Kinorev: Невозможно загрузить рецензию!");
}

} // namespace
