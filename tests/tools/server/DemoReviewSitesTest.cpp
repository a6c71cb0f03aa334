// The demo's review sites: the index of sample pages, and the four
// plug-ins finding the demo films' reviews on the local server.
#include "tools/server/DemoReviewSites.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/ReviewPageList.h"
#include "loading/SessionHttpHost.h"
#include "platform/http/HttpSession.h"
#include "plugins/kinorev/KinorevSite.h"
#include "plugins/lexikor/LexikorSite.h"
#include "plugins/orvelo/OrveloSite.h"
#include "plugins/screenlog/ScreenlogSite.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tools/server/LocalMakerServer.h"

namespace {

namespace fs = std::filesystem;
using namespace kd::test;

TEST(DemoReviewSitesTest, PagesByMethodTargetAndForm)
{
    // An index line holds method, target, form and page file, parted by tabs; lines starting with
    // # are skipped. A form of "-" accepts what was posted, and a trailing * lets the target match
    // by its beginning.
    TempFolder folder;
    folder.Write("a.htm", "A");
    folder.Write("b.htm", "B");
    folder.Write("index.txt", "# pages\nPOST\t/s/form\tq=a\ta.htm\nPOST\t/s/form*\t-\tb.htm\n"
                              "GET\t/s/page\t-\tb.htm\nGET\t/s/up\t-\t../index.txt\n");
    const DemoReviewSites sites(folder.Path());
    // The form q=a fits both POST lines and gets the exact one, which stands first; q=b fails that
    // line and falls through to the starred one.
    EXPECT_EQ(sites.Respond("POST", "/s/form", "q=a"), "A");
    EXPECT_EQ(sites.Respond("POST", "/s/form", "q=b"), "B");
    EXPECT_EQ(sites.Respond("GET", "/s/page", ""), "B");
    // The target is known for POST alone, so GET finds nothing. The next check is for an index
    // line whose page name points out of the folder: it gives no answer either.
    EXPECT_EQ(sites.Respond("GET", "/s/form", ""), std::nullopt);
    EXPECT_EQ(sites.Respond("GET", "/s/up", ""), std::nullopt);
    EXPECT_THROW(DemoReviewSites(folder.Path() / "none"), std::runtime_error);
}

// The demo server with its review sites, on its own thread.
class DemoServer {
public:
    // Port 0 lets the system pick a free port, which Port() then reports. The server's root is an
    // empty temporary folder and it gets no listing site, so the review pages are what it has to
    // offer.
    DemoServer()
        : sites_(fs::path(KADRUM_SOURCE_DIR) / "data" / "reviews"), server_(folder_.Path(), 0, nullptr, &sites_),
          thread_([this] { server_.Serve(stop_); })
    {
    }
    ~DemoServer()
    {
        // The flag must be raised before the join, or the join would wait for a Serve loop that
        // has no reason to end. Joining here also keeps the thread from using members that are
        // about to be destroyed.
        stop_ = true;
        thread_.join();
    }
    int Port() const { return server_.Port(); }

private:
    // The order of these members matters. The server is given the folder's path and the address of
    // the sites, and the thread comes last so that the server and the stop flag exist before Serve
    // starts using them.
    TempFolder folder_;
    DemoReviewSites sites_;
    LocalMakerServer server_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Runs one plug-in's search for a film against the local server and returns the number of pages it
// hands back. Success is expected even when that number is 0: finding no review is not an error.
template <typename Site>
int PagesFound(const std::string& name, int port, const char* russian, const char* original, std::uint32_t year)
{
    TempFolder pages;
    kd::HttpSession session{kd::HttpSettings{}};
    std::vector<std::string> lines;
    // The callback owns the line it receives, so it copies the text and then frees first the text
    // and then the line itself. It captures nothing, as a plain function pointer is needed; the
    // vector travels through the context pointer.
    const KdLogSink sink{&lines, [](void* context, StatusLine* line) {
                             static_cast<std::vector<std::string>*>(context)->push_back(U(line->text));
                             std::free(line->text);
                             std::free(line);
                         }};
    // The query takes writable pointers, so the titles are copied into local strings, which must
    // live until Run has returned.
    std::string russianTitles = W(russian);
    std::string originalTitles = original;
    ReviewQuery query{};
    query.russianTitles = russianTitles.data();
    query.originalTitles = originalTitles.data();
    query.year = year;
    const std::string folder = pages.Path().string() + "/";
    // Stays 0 for the whole run, so the search is never cancelled.
    const std::int32_t cancel = 0;
    ReviewRequest request{};
    request.host = &SessionHttpHost();
    request.session = &session;
    request.statusLines = &sink;
    request.query = &query;
    request.pageFolder = folder.c_str();
    request.cancel = &cancel;
    kd::plugin::SiteSettings settings;
    settings.host = settings.secondHost = "127.0.0.1:" + std::to_string(port) + "/" + name;
    settings.pause = std::chrono::milliseconds(0);
    Site site;
    const std::int32_t result = site.Run(request, name, settings);
    const ReviewPageList found(request.pages);
    int count = 0;
    for (const ReviewPage* page = found.Head(); page != nullptr; page = page->next)
        ++count;
    EXPECT_EQ(result, KD_RESULT_SUCCESS) << name << " " << original << "\n" << testing::PrintToString(lines);
    return count;
}

TEST(DemoReviewSitesTest, ThePluginsFindTheDemoFilmsReviews)
{
    // A proxy set in the environment could otherwise catch the requests meant for the loopback
    // address.
    ClearProxyVariables();
    const DemoServer server;
    const struct {
        const char* russian;
        const char* original;
        std::uint32_t year;
        // Pages expected from each plug-in. The rows cover a film with two pages on one site, a
        // film known to a single site and a film known to none.
        int orvelo, kinorev, screenlog, lexikor;
    } films[] = {
        {"Солярис", "Solaris", 1972, 1, 2, 1, 1},
        {"Крёстный отец", "The Godfather", 1972, 1, 1, 1, 1},
        {"Касабланка", "Casablanca", 1942, 0, 0, 1, 0},
        {"Зеркало", "Zerkalo", 1975, 0, 0, 0, 0},
    };
    for (const auto& film : films) {
        const int port = server.Port();
        EXPECT_EQ(PagesFound<kd::plugin::OrveloSite>("orvelo", port, film.russian, film.original, film.year),
                  film.orvelo) << film.original;
        EXPECT_EQ(PagesFound<kd::plugin::KinorevSite>("kinorev", port, film.russian, film.original, film.year),
                  film.kinorev) << film.original;
        EXPECT_EQ(PagesFound<kd::plugin::ScreenlogSite>("screenlog", port, film.russian, film.original, film.year),
                  film.screenlog) << film.original;
        EXPECT_EQ(PagesFound<kd::plugin::LexikorSite>("lexikor", port, film.russian, film.original, film.year),
                  film.lexikor) << film.original;
    }
}

} // namespace
