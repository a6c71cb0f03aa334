// The Screenlog plug-in against pages written from the site's markers: the
// title search's list with translated titles, film pages and direct
// answers.
#include "plugins/screenlog/ScreenlogSite.h"

#include <gtest/gtest.h>

#include "plugins/screenlog/ScreenlogPages.h"
#include "tests/plugins/FakeWeb.h"

namespace {

using namespace kd::test;
using kd::plugin::ScreenlogSite;
using Codes = std::vector<std::uint8_t>;

// Runs the Screenlog plug-in against a fake web that answers registered addresses with prepared
// pages and records requests, log lines, status lines and returned pages. Pages therefore have to
// be registered before Run is called. A search may be answered by a list, whose chosen films are
// then fetched one by one, or directly by a film page. FilmPage builds the film pages for both
// routes and for the last test, which calls the page cutter without any search.
const std::string kSearch = "http://search.screenlog.example";
// The title follows in its normalized form with plus signs for blanks, so the query "Matrix, The"
// is requested as "the+matrix".
const std::string kFind = kSearch + "/find?tt=on;mx=20;q=";

// The alias list mixes names that must survive with names that must not: the plain one, the one
// marked Germany and "Matrix! Really?" are kept, while the Russian, Polish, Ukrainian and
// Brazilian lines are dropped. The relative links, the onLoad handler, the top block and the ads
// cell are there to be rewritten or cut.
std::string FilmPage(const std::string& title, const std::string& extra = {})
{
    return "<html><head><title>" + title + "</title><a href=\"/x\">x</a></head>\n<body onLoad=\"go()\">\n"
           "<div>top</div><table><tr><td><h1>" + title + "</h1>\n"
           "Directed by</b><br><a href=\"/name/nm1/\">Andy Wachowski</a><br><a href=\"/name/nm2/\">Larry "
           "Wachowski</a><br><b class=\"ch\">Writing</b>\n"
           "<b class=\"ch\">Also Known As:</b> Matrica (Russia: Russian title)<br>Matrix (Germany)<br>"
           "Ma?rix (Poland)<br>Matrix! Really?<br>Matrixa (Ukraine: KOI8-R title)<br>Matriz (Brazil) (ISO-8859-1)<br>"
           "<b class=\"ch\">Country:</b> <a href=\"/c/us\">USA</a> / <a href=\"/c/au\">Australia</a><br>"
           "<b class=\"ch\">Runtime</b>\n" + extra + "</td><td width=\"171\" align=\"right\">ads</td></tr></table></body></html>\n";
}

TEST(ScreenlogSiteTest, TheListWithTranslatedTitlesAndTheFilmPages)
{
    FakeWeb web;
    // Four entries stand before the "more titles" link and count as found; the fifth comes after
    // it and is ignored. The first fits by title and year, the second by its translated title "The
    // Matrix" although it is two years off. The third is from 1962 and too far away, and the
    // fourth repeats the first address, which leaves two.
    web.Page(kFind + "the+matrix",
             "<html><head><title>Screenlog Title Search for \"the matrix\"</title></head><body>\n"
             "<h1>Screenlog Title Search</h1><ol>\n"
             "<li><a href=\"/title/tt0133093/\">The Matrix</a> (1999)<br><em>\"Matrica\"</em></li>\n"
             "<li><a href=\"/title/tt0000001/\">Matrix Revisited</a> (2001)<br><em>\"Matrixi\"</em>"
             "<em>\"The Matrix\"</em></li>\n"
             "<li><a href=\"/title/tt0000002/\">The Matrix</a> (1962)</li>\n"
             "<li><a href=\"/title/tt0133093/\"><b>The Matrix</b></a> (1999)</li>\n"
             "</ol><a href=\"/find?q=matrix;more=tt\"><b>more titles</b></a>\n"
             "<li><a href=\"/title/tt0000003/\">The Matrix</a> (1999)</li></body></html>\n");
    web.Page(kSearch + "/title/tt0133093/", FilmPage("The Matrix (1999)"));
    web.Page(kSearch + "/title/tt0000001/", FilmPage("Matrix Revisited (2001)"));

    EXPECT_EQ(web.Run<ScreenlogSite>(nullptr, "Matrix, The", 1999), KD_RESULT_SUCCESS);
    // The search comes first, then the chosen films in list order, each fetched once.
    EXPECT_EQ(web.Urls(), (std::vector<std::string>{kFind + "the+matrix", kSearch + "/title/tt0133093/",
                                                    kSearch + "/title/tt0000001/"}));
    EXPECT_NE(web.requests[0].headers.find("Accept-Charset: windows- 1251\r\n"), std::string::npos);
    EXPECT_TRUE(web.Logged("Состояние: Обнаружен вариант перевода: \"Matrixi\"."));
    EXPECT_TRUE(web.Logged("Состояние: Найдено 4 фильмов. Из них отобрано 2.."));
    EXPECT_EQ(web.statusLines,
              (std::vector<std::string>{"Screenlog: Загружаем список фильмов...",
                                        "Screenlog: Найдено 4 фильмов. Из них отобрано 2.",
                                        "Screenlog: Загружаем описание фильма THE MATRIX [1999]",
                                        "Screenlog: Загружаем описание фильма MATRIX REVISITED [2001]",
                                        "Screenlog: Поиск закончен. Подождите, пока загрузятся изображения..."}));

    // Newest first.
    const std::vector<ReturnedPage> pages = web.Returned();
    ASSERT_EQ(pages.size(), 2u);
    // The film fetched second is returned in front of the first.
    EXPECT_EQ(pages[0].address, kSearch + "/title/tt0000001/");
    const ReturnedPage& page = pages[1];
    EXPECT_EQ(page.address, kSearch + "/title/tt0133093/");
    EXPECT_EQ(page.source, "Screenlog");
    EXPECT_EQ(page.originalTitles, "The Matrix\tMatrix\tMatrix! Really?");
    // Names are turned round to put the surname first and joined by tabs. They go into the native
    // field, and the other director field stays unset.
    EXPECT_EQ(page.nativeDirectors, "Wachowski, Andy\tWachowski, Larry");
    EXPECT_EQ(page.directors, "<null>");
    EXPECT_EQ(page.year, 1999u);
    EXPECT_EQ(page.countries, (Codes{6, 24}));
    // Relative links get the www host, not the search host the page came from. What stands between
    // the body tag and the table is gone, and the page ends at the ads cell with closing tags
    // added to keep it complete.
    for (const char* part : {"<title>The Matrix (1999)</title><a href=\"http://www.screenlog.example/x\">",
                             "<body><table><tr><td><h1>", "<a href=\"http://www.screenlog.example/name/nm1/\">",
                             "<b class=\"ch\">Runtime</b>\n</td></TD></TR></TABLE></BODY></HTML>"})
        EXPECT_NE(page.file.find(part), std::string::npos) << part << "\nin\n" << page.file;
    EXPECT_EQ(page.file.find("go()"), std::string::npos);
}

// When the search itself answers with a film page, the address requested is only that of the
// search. The film's own address is built from the digits in the page's "add=" link, so 0133093X
// gives /title/0133093/.
TEST(ScreenlogSiteTest, ADirectAnswerGetsItsAddressFromThePage)
{
    FakeWeb web;
    const std::string page =
        FilmPage("The Matrix (1999)", "<a href=\"/mymovies/list?pending&amp;add=0133093X\">add</a>");
    web.Page(kFind + "the+matrix", page);
    // Both titles of the query lead to the same film, and still one page is returned, not two.
    web.Page(kFind + "matrix", page);
    EXPECT_EQ(web.Run<ScreenlogSite>(nullptr, "The Matrix\tMatrix", 1998), KD_RESULT_SUCCESS);
    EXPECT_TRUE(web.Logged("Состояние: Найдено 1 фильмов. Из них отобрано 1.."));
    EXPECT_TRUE(web.Logged("Состояние: Получено описание фильма THE MATRIX [1999]"));
    const std::vector<ReturnedPage> pages = web.Returned();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].address, "http://www.screenlog.example/title/0133093/");
}

TEST(ScreenlogSiteTest, SearchesThatFail)
{
    // A list heading without entries; the cases add what they need to it.
    const std::string list = "<title>Screenlog Title Search for \"x\"</title><h1>Screenlog Title Search</h1>";
    const struct {
        std::string answer;
        bool cancel;
        std::string line;
    } cases[] = {
        {list + "<li><a href=\"/title/tt1/\">X</a></li>", false, "Ошибка: Невозможно распознать файл."},
        {list + "<li><a href=\"/title/tt1/\">X</a>;more=tt\"><b>more titles</b></a>", false,
         "Ошибка: Невозможно распознать файл."},
        {list, true, "Состояние: Процесс прерван."},
    };
    // The first answer lacks the "more titles" link that ends a list; the second has it but never
    // closes its entry. Both are refused as a whole instead of being read as far as they go.
    for (const auto& test : cases) {
        FakeWeb web;
        web.Page(kFind + "x", test.answer);
        if (test.cancel)
            web.CancelDuring(kFind + "x");
        EXPECT_EQ(web.Run<ScreenlogSite>(nullptr, "X", 0), KD_RESULT_ERROR) << test.answer;
        EXPECT_TRUE(web.Logged(test.line)) << test.answer;
        // The last status line is the same for a bad page and for a cancelled search; only the log
        // tells them apart.
        EXPECT_EQ(web.statusLines.back(), "Screenlog: Невозможно загрузить список фильмов!");
    }
}

TEST(ScreenlogPagesTest, TheTitleAndYearOfAFilmPage)
{
    // The year has at most four digits; the title is the first of the list.
    const struct {
        const char* title;
        std::uint32_t year;
        const char* first;
    } cases[] = {
        {"The Matrix (1999)", 1999, "The Matrix"},
        {"The Matrix (1999/I)", 1999, "The Matrix"},
        {"The Matrix (19990)", 0, "The Matrix"},
        {"The Matrix (99999999999)", 0, "The Matrix"},
        {"The\tMatrix (1999", 0, "The Matrix (1999"},
    };
    for (const auto& c : cases) {
        std::string file;
        kd::plugin::FoundPage fields;
        // The title tag and the heading both carry the case's title. The return value must be true
        // even where no year can be read.
        ASSERT_TRUE(kd::plugin::screenlog::CutFilmPage(FilmPage(c.title), "www.screenlog.example", file, fields))
            << c.title;
        // "(1999/I)" still gives 1999, while five digits or a number too large for 32 bits give 0.
        // Without the closing bracket nothing is taken for a year, and the text stays in the
        // title.
        EXPECT_EQ(fields.year, c.year) << c.title;
        const std::string titles = fields.originalTitles.value_or("");
        // Titles are separated by tabs, which is why a tab inside a title has to become a blank
        // first. With a single title find returns npos and substr yields the whole text.
        EXPECT_EQ(titles.substr(0, titles.find('\t')), c.first) << c.title;
    }
}

} // namespace
