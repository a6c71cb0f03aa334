// The Orvelo plug-in against pages written from the site's markers: the
// form search, the result pages, direct and too-many answers, film pages.
#include "plugins/orvelo/OrveloSite.h"

#include <gtest/gtest.h>

#include "plugins/orvelo/OrveloPages.h"
#include "tests/plugins/FakeWeb.h"

namespace {

using namespace kd::test;
using kd::plugin::OrveloSite;
using Codes = std::vector<std::uint8_t>;

const std::string kSite = "http://www.orvelo.example";
// The form is posted to this address, and result and film pages are the same address with a query
// behind it.
const std::string kScript = kSite + "/cg/avg.dll";

std::string ResultPage(const std::string& entries)
{
    return "<html><body><h2>Movie Titles like: matrix</h2><table>\n" + entries + "</table></body></html>\n";
}

// The sql part goes into the link as it is, so callers write its ampersands escaped, as a page
// would. The year brings its own brackets and may be empty.
std::string Entry(const std::string& sql, const std::string& title, const std::string& year)
{
    return "<tr><td><a href=\"/cg/avg.dll?p=avg&sql=" + sql + "\">" + title + "</a> " + year + "</td></tr>\n";
}

// A small menu table precedes the film's own table, which is told by its width. Without complete
// the feedback anchor is missing, and the page is then not recognised as a film page.
std::string FilmPage(const std::string& title, const std::string& year, bool complete = true)
{
    return "<html><head><title>" + title + "</title></head>\n<BODY bgcolor=white>\n"
           "<table><tr><td>menu</td></tr></table><table width=\"810\">\n"
           "<tr><td colspan=3><b>" + title + "</b></td></tr>\n"
           "<tr><td colspan=3><a href=\"/c/1\">USA</a> <a>Australia</a> <b>" + year + "</b></td></tr>\n"
           "<tr><td>aka&nbsp;</td><td>Matrica (Original Foreign Title)<br>Matrix Zero (working title)</td></tr>\n"
           "<tr><td>director&nbsp;</td><td><a href=\"/cg/avg.dll?p=avg&sql=2:1\">Andy Wachowski</a>, "
           "<a href=\"/cg/avg.dll?p=avg&sql=2:2\">Larry Wachowski</a></td></tr>\n"
           "<tr><td><img src=\"/img/poster.jpg\"><img src=\"/i/star.gif\"> Am&#233;lie</td></tr></table>\n"
           + (complete ? "<br><a name=\"feedback\">Feedback</a>" : "") + "</body></html>\n";
}

// A new web for each test, so requests and log lines do not mix between them.
class OrveloSiteTest : public testing::Test {
protected:
    FakeWeb web_;
};

// Asked for "The Matrix" of 1999, the site lists the article at the end, and that form has to
// match. 1:101 fails by title and 1:102 by its year 1962; 1:103 with 1997 is still near enough.
// The repeated 1:100 is the same film in other letter case and is taken once.
TEST_F(OrveloSiteTest, TwoResultPagesAFilmPageAndAFailedCandidate)
{
    web_.Page(kScript, ResultPage(Entry("1:100&amp;s=1", "Matrix, The", "(1999)")
                                  + Entry("1:101", "Matrix Reloaded, The", "(2003)")
                                  + Entry("1:102", "The Matrix", "(1962)")
                                  + Entry("1:100&amp;s=1", "MATRIX, THE", "(1999)")
                                  + Entry("f2", "Next", "")));
    web_.Page(kScript + "?p=avg&sql=f2", ResultPage(Entry("1:103", "Matrix, The", "(1997)")));
    // The escaped ampersand of the link has to be resolved before the request, or this page would
    // not be found.
    web_.Page(kScript + "?p=avg&sql=1:100&s=1", FilmPage("Matrix, The", "1999"));
    web_.Page(kScript + "?p=avg&sql=1:103", FilmPage("Matrix, The", "1997", false));

    EXPECT_EQ(web_.Run<OrveloSite>(nullptr, "The Matrix", 1999), KD_RESULT_ERROR);

    // Stops the test before the fixed indexes below reach past the recorded requests.
    ASSERT_GE(web_.requests.size(), 4u);
    const WebRequest& post = web_.requests[0];
    EXPECT_EQ(post.method, "POST");
    // A form body: the title in lower case, with a plus sign for the space.
    EXPECT_EQ(post.body, "p=avg&srch=the+matrix&TYPE=2");
    for (const char* header : {"Content-Type: application/x-www-form-urlencoded\r\n", "Accept-Charset: windows-1251\r\n",
                               "User-Agent: Mozilla/4.0 (compatible; MSIE 5.0; Windows 98; DigExt)\r\n",
                               "Referer: http://www.orvelo.example\r\n"})
        EXPECT_NE(post.headers.find(header), std::string::npos) << header;
    // Two result pages at most; the candidates in list order.
    EXPECT_EQ(web_.Urls(), (std::vector<std::string>{kScript, kScript + "?p=avg&sql=f2", kScript + "?p=avg&sql=1:100&s=1",
                                                     kScript + "?p=avg&sql=1:103"}));
    EXPECT_NE(web_.requests[1].headers.find("Accept-Charset: windows- 1251\r\n"), std::string::npos);
    EXPECT_NE(web_.requests[2].headers.find("Accept-Charset: windows-1251\r\n"), std::string::npos);

    // The first page is read twice, so its entries count twice.
    EXPECT_TRUE(web_.Logged("Состояние: Найдено 11 фильмов. Из них отобрано 2.."));
    EXPECT_TRUE(web_.Logged("Состояние: Фильм уже находится в списке найденных."));
    EXPECT_TRUE(web_.Logged("Ошибка: Невозможно распознать файл."));
    EXPECT_EQ(web_.statusLines,
              (std::vector<std::string>{"Orvelo: Загружаем список фильмов...", "Orvelo: Найдено 11 фильмов. Из них отобрано 2.",
                                        "Orvelo: Загружаем описание фильма MATRIX, THE [1999]",
                                        "Orvelo: Загружаем описание фильма MATRIX, THE [1997]",
                                        "Orvelo: Невозможно загрузить описание фильма!",
                                        "Orvelo: Поиск закончен. Подождите, пока загрузятся изображения..."}));

    // The good page stays, whatever became of the other.
    const std::vector<ReturnedPage> pages = web_.Returned();
    ASSERT_EQ(pages.size(), 1u);
    const ReturnedPage& page = pages[0];
    EXPECT_EQ(page.source, "Orvelo");
    EXPECT_EQ(page.address, kScript + "?p=avg&sql=1:100&s=1");
    // The alternative title marked as the original foreign one is added; the working title is not.
    EXPECT_EQ(page.originalTitles, "Matrix, The\tMatrica");
    // This site gives names in Latin letters, so they fill the native list and leave the Russian
    // one NULL.
    EXPECT_EQ(page.nativeDirectors, "Wachowski, Andy\tWachowski, Larry");
    EXPECT_EQ(page.russianTitles, "<null>");
    EXPECT_EQ(page.directors, "<null>");
    EXPECT_EQ(page.year, 1999u);
    EXPECT_EQ(page.countries, (Codes{6, 24}));
    EXPECT_TRUE(page.genres.empty());
    EXPECT_EQ(web_.FilesLeft(), 1u);
    // One wait before each of the two film pages; the second result page is fetched without one.
    EXPECT_EQ(web_.pauses, 2);
    // Addresses are rewritten for a saved file: the film link loses its folder, the poster gets a
    // parent step, and the star image becomes absolute. The numeric reference turns into a
    // question mark.
    for (const char* part : {"<html><head><title>Matrix, The</title></head>\n<BODY bgcolor=white>"
                             "<table width=\"810\">",
                             "<img src=\"/../img/poster.jpg\"><img src=\"http://www.orvelo.example/i/star.gif\"> Am?lie",
                             "<a href=\"avg.dll?p=avg&sql=2:1\">", "</table>\n\n</body></html>\n"})
        EXPECT_NE(page.file.find(part), std::string::npos) << part << "\nin\n" << page.file;
    EXPECT_EQ(page.file.find("feedback"), std::string::npos);
}

// The site may answer the form with the film page itself. Three titles mean three posts that bring
// the same page, so three are found and one is kept, under the form's address. No further page is
// fetched and there is no wait; 1972 is accepted for 1973.
TEST_F(OrveloSiteTest, ADirectAnswerIsKeptWithoutAPauseAndOnlyOnce)
{
    web_.Page(kScript, FilmPage("Solaris", "1972"));
    EXPECT_EQ(web_.Run<OrveloSite>(nullptr, "Solaris\tSolyaris\tSolaris", 1973), KD_RESULT_SUCCESS);
    EXPECT_EQ(web_.requests.size(), 3u);
    EXPECT_EQ(web_.pauses, 0);
    EXPECT_TRUE(web_.Logged("Состояние: Найдено 3 фильмов. Из них отобрано 1.."));
    EXPECT_TRUE(web_.Logged("Состояние: Получено описание фильма SOLARIS [1972]"));
    const std::vector<ReturnedPage> pages = web_.Returned();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].address, kScript);
    EXPECT_EQ(pages[0].originalTitles, "Solaris\tMatrica");
    EXPECT_EQ(pages[0].year, 1972u);
}

// Too many matches ends the search with a hint but as a success; an empty body, a status of 500
// and a cut-off entry are errors.
TEST_F(OrveloSiteTest, AnswersThatEndTheSearch)
{
    const struct {
        std::string body;
        int status;
        std::int32_t result;
        std::string line;
    } cases[] = {
        {"<p>Sorry, there is too many possible matches, please adjust your search.</p>", 200, KD_RESULT_SUCCESS,
         "Состояние: Данных для поиска недостаточно. Возможно, найдутся не все фильмы."},
        {"", 200, KD_RESULT_ERROR, "Ошибка: Загружен файл нулевой длины."},
        {"<html>oops</html>", 500, KD_RESULT_ERROR, "Ошибка: Возвращаемый код запроса равен 500"},
        {ResultPage("<a href=\"/cg/avg.dll?p=avg&sql=1:1\">Matrix"), 200, KD_RESULT_ERROR,
         "Ошибка: Невозможно распознать файл."},
    };
    for (const auto& test : cases) {
        FakeWeb web;
        web.Page(kScript, test.body, test.status);
        EXPECT_EQ(web.Run<OrveloSite>(nullptr, "Matrix", 0), test.result) << test.line;
        EXPECT_TRUE(web.Logged(test.line)) << test.line;
        EXPECT_TRUE(web.Returned().empty());
        // Only the failures are expected to close with this status line.
        if (test.result == KD_RESULT_ERROR) {
            EXPECT_EQ(web.statusLines.back(), "Orvelo: Невозможно загрузить список фильмов!");
        }
    }
}

TEST_F(OrveloSiteTest, ACancelInsideAPageFailsItAndStopsBeforeTheNext)
{
    web_.Page(kScript, ResultPage(Entry("1:1", "Matrix", "(1999)") + Entry("1:2", "Matrix", "")));
    // A good page is stored for the second film, so only the cancel can explain that it was not
    // fetched.
    web_.Page(kScript + "?p=avg&sql=1:2", FilmPage("Matrix", "1999"));
    web_.CancelDuring(kScript + "?p=avg&sql=1:1");
    EXPECT_EQ(web_.Run<OrveloSite>(nullptr, "Matrix", 1999), KD_RESULT_CANCELLED);
    EXPECT_EQ(web_.Urls().size(), 2u);
    // The wait belongs to the first film page; the run stops before a second one.
    EXPECT_EQ(web_.pauses, 1);
    EXPECT_TRUE(web_.Logged("Состояние: Процесс прерван."));
    EXPECT_EQ(web_.statusLines.back(), "Orvelo: Невозможно загрузить описание фильма!");
    EXPECT_TRUE(web_.Returned().empty());
    EXPECT_EQ(web_.FilesLeft(), 0u);
}

TEST(OrveloPagesTest, AnAlternativeTitleMarkerWithoutATitleAddsNone)
{
    // Must equal the text inside FilmPage exactly: if it were not found, the replace below would
    // throw.
    const std::string aka = "Matrica (Original Foreign Title)<br>Matrix Zero (working title)";
    // The marker stands once with its title, and then with an extra marker lacking one, before it
    // and after it. The three cells must give the same titles, with no empty entry between the
    // TABs.
    for (const char* cell : {"Matrica (Original Foreign Title)",
                             " (Original Foreign Title)<br>Matrica (Original Foreign Title)",
                             "Matrica (Original Foreign Title)<br>(Original Foreign Title)"}) {
        std::string page = FilmPage("The Matrix", "1999");
        page.replace(page.find(aka), aka.size(), cell);
        std::string file;
        kd::plugin::FoundPage fields;
        ASSERT_TRUE(kd::plugin::orvelo::CutFilmPage(page, "www.orvelo.example", file, fields)) << cell;
        EXPECT_EQ(fields.originalTitles, "The Matrix\tMatrica") << cell;
    }
}

} // namespace
