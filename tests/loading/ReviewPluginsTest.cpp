// The review job with the four real plug-ins, bound from the modules
// folder and pointed at sites on a loopback server: what they ask the
// sites, and the reviews they bring.
#include <gtest/gtest.h>

#include "core/CKdBinaryExpert.h"
#include "core/CKdMovie.h"
#include "loading/CKdThreadLoadReviews.h"
#include "tests/loading/DownloadWorld.h"

namespace {

using namespace kd::test;
namespace fs = std::filesystem;

// Lets one loopback server play all four sites, each under a path with its plug-in's name. The
// constructor stores the canned pages, then installs and loads the plug-ins; a test runs the job
// and copies the server's requests into requests_ before it calls Seen.
class ReviewPluginsTest : public testing::Test {
protected:
    ReviewPluginsTest()
    {
        film_ = AddMovie(world_.base, W("Солярис"));
        film_->OriginalTitles().push_back("Solaris");
        film_->SetYear(1972 - 1800);
        // The script and the picture are there on purpose: the test expects the first to be gone
        // from the review and the second to be fetched along with the page.
        const std::string film = "<html><head><title>Solaris</title><script>track()</script></head><body>\n"
                                 "<table></table><table width=\"810\"><tr><td colspan=3><b>Solaris</b></td></tr>\n"
                                 "<tr><td colspan=3><a>Soviet Union</a> <b>1972</b></td></tr>\n"
                                 "<tr><td>director&nbsp;</td><td><a>Andrei Tarkovsky</a></td></tr>\n"
                                 "<tr><td><img src=\"/i/star.gif\"></td></tr></table><br><a name=\"feedback\">"
                                 "</body></html>\n";
        Serve("/orvelo/cg/avg.dll", film);
        Serve("/orvelo/i/star.gif", "GIF89a-star");
        // Pages are stored under the whole target, query included. The escapes are "солярис" in
        // lower case in windows-1251, one byte for each letter.
        Serve("/kinorev/find.asp?Search=Simple&types=film&titles=%F1%EE%EB%FF%F0%E8%F1",
              W("<h1>Результаты поиска фильма</h1><a href=\"card_film.asp?id=1\">Солярис</a>&nbsp;(1972)<br>"));
        Serve("/kinorev/card_film.asp?id=1",
              W("<html><body><blockquote><table><tr><td><b>Солярис</b><br>СССР<br>1972; 169 мин.</td></tr></table>"
                "</blockquote><p>Рецензия</p></td></tr></table></body></html>"));
        Serve("/screenlog/find?tt=on;mx=20;q=solaris",
              "<html><head><title>Solaris (1972)</title></head><body><table><tr><td><h1>Solaris</h1>"
              "<a href=\"/mymovies/list?pending&amp;add=0069293X\">add</a>"
              "<td width=\"171\" align=\"right\"></td></tr></table></body></html>\n");
        // The link ends in "&r=1", but the article is stored and later looked up without it, so
        // the plug-in has to drop that part before it asks.
        Serve("/lexikor/cinema/srch.asp?rubr=&search=%F1%EE%EB%FF%F0%E8%F1",
              W("Результаты поиска: всего <b>1&nbsp;статья</b> <a href=\"Encyclop.asp?TopicNumber=7&r=1\">Солярис (1972)</a>"));
        Serve("/lexikor/cinema/Encyclop.asp?TopicNumber=7",
              W("<html><head><script language=\"JavaScript\"></script></head><body><div class=t>\n<br>«Солярис» (Solaris), "
                "СССР, 1972<p>Статья.</div></body></html>"));
        for (const char* name : {"orvelo", "kinorev", "screenlog", "lexikor"}) {
            const fs::path library = world_.folders.libs / (std::string(name) + ".dll");
            fs::copy_file(fs::path(REVIEW_PLUGINS_DIR) / library.filename(), library);
            // The host includes a path, which is what keeps the four sites apart on one port.
            const std::string site = "127.0.0.1:" + std::to_string(world_.server.Port()) + "/" + name;
            // Written before LoadModule, so the settings are in place whenever the plug-in looks
            // for them.
            IncomingWorld::WriteIn(world_.folders.libs, std::string(name) + ".site",
                    "Host=" + site + "\nSecondHost=" + site + "\nPause=0\n");
            auto expert = std::make_shared<CKdBinaryExpert>(library.filename().string(), "", 1, 1, 0, 0x92);
            // EXPECT rather than ASSERT, since the fatal assertions of GoogleTest cannot be used
            // in a constructor.
            EXPECT_TRUE(expert->LoadModule(library.string())) << name;
            world_.kernel.GetExperts().push_back(expert);
        }
    }

    void Serve(const std::string& target, std::string body) { world_.files[target] = std::move(body); }

    // Finds the first request with exactly this target, or gives null. The pointer leads into
    // requests_ and is good only until that vector changes.
    const SeenRequest* Seen(const std::string& target) const
    {
        for (const SeenRequest& request : requests_)
            if (request.target == target)
                return &request;
        return nullptr;
    }

    DownloadWorld world_;
    CKdMovie* film_ = nullptr;
    std::vector<SeenRequest> requests_;
};

TEST_F(ReviewPluginsTest, EachSiteIsAskedAsItExpectsAndGivesItsReview)
{
    CKdThreadLoadReviews::Settings settings;
    settings.cacheFolder = world_.folders.cache;
    // The kernel and the base are members of world_, so their shared pointers get deleters that do
    // nothing; an ordinary one would delete objects it does not own. The job must therefore not
    // outlive world_.
    const auto job = std::make_shared<CKdThreadLoadReviews>(
        world_.environment, world_.registration.Id(), ConnectionSettings{},
        std::shared_ptr<const CKdKernel>(&world_.kernel, [](const CKdKernel*) {}),
        std::shared_ptr<const CKdBase>(&world_.base, [](const CKdBase*) {}), *film_, settings);
    EXPECT_TRUE(job->RunExperts(true));
    EXPECT_TRUE(job->RunExperts(false));
    // Has to come before the window's deliveries are read.
    world_.bridge.Pump();
    requests_ = world_.server.Requests();

    // The Russian sites first, then the others; a review from each.
    std::vector<std::string> sources;
    for (const auto& delivery : world_.window.reviews) {
        EXPECT_EQ(delivery->result, KD_RESULT_SUCCESS);
        for (const auto& review : delivery->reviews)
            sources.push_back(U(review->GetSourceNames()));
    }
    // Each pass keeps the order in which the experts were added: Kinorev before Lexikor in the
    // first, Orvelo before Screenlog in the second.
    EXPECT_EQ(sources, (std::vector<std::string>{"Kinorev", "Lexikor", "Orvelo", "Screenlog"}));

    const SeenRequest* post = Seen("/orvelo/cg/avg.dll");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->method, "POST");
    // This site is asked for the original title, the two Russian ones for the Russian title, in
    // lower case each time.
    EXPECT_EQ(post->body, "p=avg&srch=solaris&TYPE=2");
    EXPECT_EQ(post->Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(post->Header("Referer"), "http://127.0.0.1:" + std::to_string(world_.server.Port()) + "/orvelo");
    const SeenRequest* search = Seen("/kinorev/find.asp?Search=Simple&types=film&titles=%F1%EE%EB%FF%F0%E8%F1");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->method, "GET");
    // The blank inside the value is expected exactly so; Lexikor sends the same header without it.
    EXPECT_EQ(search->Header("Accept-Charset"), "windows- 1251");
    // Covers every request of the run, the one for the picture included.
    for (const SeenRequest& request : requests_)
        EXPECT_EQ(request.Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 5.0; Windows 98; DigExt)")
            << request.target;
    ASSERT_NE(Seen("/lexikor/cinema/Encyclop.asp?TopicNumber=7"), nullptr);
    EXPECT_EQ(Seen("/lexikor/cinema/Encyclop.asp?TopicNumber=7")->Header("Accept-Charset"), "windows-1251");
    // The picture of the Orvelo page came with it.
    EXPECT_NE(Seen("/orvelo/i/star.gif"), nullptr);

    // Asserted because fixed positions are read next: 1 is Lexikor and 2 is Orvelo, as in the list
    // of sources above.
    ASSERT_EQ(world_.window.reviews.size(), 4u);
    const CKdReview& orvelo = *world_.window.reviews[2]->reviews.at(0);
    EXPECT_EQ(orvelo.OriginalTitles(), std::vector<std::string>{"Solaris"});
    // The page has "Andrei Tarkovsky"; the review keeps the surname first, with a comma.
    EXPECT_EQ(orvelo.NativeDirectors(), std::vector<std::string>{"Tarkovsky, Andrei"});
    // Countries are kept as numbers: "Soviet Union" on the page becomes 1.
    EXPECT_EQ(orvelo.Countries(), std::vector<std::uint8_t>{1});
    EXPECT_EQ(orvelo.GetYear(), 1972 - 1800);
    ASSERT_GE(orvelo.Files().size(), 2u);
    // The page comes first, already without its script, and the picture follows with its bytes as
    // they were served.
    EXPECT_EQ(orvelo.Files()[0]->GetText().find("track()"), std::string::npos);
    EXPECT_EQ(orvelo.Files()[1]->GetText(), "GIF89a-star");
    const CKdReview& lexikor = *world_.window.reviews[1]->reviews.at(0);
    EXPECT_EQ(lexikor.RussianTitles(), std::vector<std::string>{W("Солярис")});
    // Nothing is left in the plug-ins' page folders.
    for (const char* name : {"orvelo", "kinorev", "screenlog", "lexikor"})
        EXPECT_TRUE(IncomingWorld::Files(world_.folders.cache / name).empty()) << name;
    EXPECT_FALSE(world_.window.protocolLines.empty());
}

} // namespace
