// The review job with a review expert of the test: its pages become
// reviews whose links, pictures and style sheets are rewritten, and whose
// files travel in the delivery until the database takes them.
#include "loading/CKdThreadLoadReviews.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "core/CKdMovie.h"
#include "tests/loading/DownloadWorld.h"

namespace {

using namespace kd::test;
namespace fs = std::filesystem;

// strdup allocates with malloc, like the other structures this expert hands over, so they can be
// released with free. Memory from new would not match that.
char* Copy(const std::string& text) { return strdup(text.c_str()); }

// A review plug-in: saves its page into the job's page folder and returns
// it, after a line for the film's search log.
class PageExpert : public CKdExpert {
public:
    PageExpert(const char* module, std::uint32_t id, std::uint16_t types, std::string page, std::string address)
        : CKdExpert(module, "", 1, 1, 0, 0x92), id_(id), types_(types), page_(std::move(page)),
          address_(std::move(address))
    {
    }
    std::uint32_t GetId() const override { return id_; }
    std::uint16_t GetDataTypes() const override { return types_; }
    std::string GetTitle() const override { return "pages"; }

    std::int32_t LoadReviews(const ReviewsJob& job, ReviewPageList& pages) override
    {
        ++calls;
        // The line is not freed here: it passes out of this function's hands with SendLine. malloc
        // leaves it uninitialised, so owner and text are set before the call.
        auto* line = static_cast<StatusLine*>(std::malloc(sizeof(StatusLine)));
        line->owner = job.query->owner;
        line->text = Copy(W("Ищем рецензии"));
        job.statusLines->SendLine(job.statusLines->context, line);
        // The job gives its folder in code page 1251, while the path needs UTF-8. The file must
        // exist before the function returns, since the page entry below names it only relative to
        // this folder.
        WriteFile(fs::path(kd::Cp1251ToUtf8(job.pageFolder)) / "page.htm", page_);
        // calloc leaves every field that is not set below at zero or null, so the reader meets no
        // stray pointers.
        auto* page = static_cast<ReviewPage*>(std::calloc(1, sizeof(ReviewPage)));
        page->path = Copy("page.htm");
        page->source = Copy(W("Обзоры"));
        page->address = Copy(address_);
        // Titles are separated by tabs. The blanks around them are to be trimmed and a part
        // holding only blanks dropped, so these three parts become two titles.
        page->russianTitles = Copy(W("Солярис\t  \t Солярис-2 "));
        page->originalTitles = Copy("Solaris");
        page->year = 1972;
        page->countryCount = 1;
        // The array length has to agree with countryCount, here one byte for one country.
        page->countries = static_cast<std::uint8_t*>(std::malloc(1));
        page->countries[0] = 7;
        // The list takes the page over before the result is returned, so pages are present even
        // when the result reports an error. The test of partly failed searches depends on that.
        pages.Reset(page);
        return result;
    }

    int calls = 0;
    // A test changes this to make the expert fail after it has delivered its page.
    std::int32_t result = KD_RESULT_SUCCESS;

private:
    std::uint32_t id_;
    std::uint16_t types_;
    std::string page_;
    std::string address_;
};

constexpr std::uint16_t kReviewTypes = KD_DATA_REVIEWS | KD_DATA_ONLINE;

class CKdThreadLoadReviewsTest : public testing::Test {
protected:
    CKdThreadLoadReviewsTest()
    {
        film_ = AddMovie(world_.base, W("Солярис"));
        world_.files["/film/style.css"] = "body { color: black }\n";
        world_.files["/film/pics/a.gif"] = "GIF89a-a";
        world_.files["/b.png"] = "PNG-b";
        // 5000 bytes against the limit of 1000 set in MakeJob: this picture is requested but must
        // not be kept.
        world_.files["/film/big.jpg"] = std::string(5000, 'j');
        // This picture is known to the database but is not among the files given to the server, so
        // the job has to find it by its address instead of downloading it.
        world_.base.Files().push_back(std::make_unique<CKdFile>(Url("/film/stored.gif")));
        // The vector holds owning pointers, so this address stays valid when a merge adds files
        // and the vector grows.
        stored_ = world_.base.Files().back().get();
    }

    std::string Url(const std::string& path) const { return world_.server.Url(path); }

    std::shared_ptr<CKdThreadLoadReviews> MakeJob(bool loadPictures = true)
    {
        CKdThreadLoadReviews::Settings settings;
        settings.cacheFolder = world_.folders.cache;
        settings.loadPictures = loadPictures;
        settings.fileLimit = 1000;
        // Kernel and base are members of world_, so the shared pointers get deleters that do
        // nothing; a normal one would delete objects it does not own. The job must therefore not
        // outlive the fixture.
        return std::make_shared<CKdThreadLoadReviews>(
            world_.environment, world_.registration.Id(), ConnectionSettings{},
            std::shared_ptr<const CKdKernel>(&world_.kernel, [](const CKdKernel*) {}),
            std::shared_ptr<const CKdBase>(&world_.base, [](const CKdBase*) {}), *film_, settings);
    }

    std::shared_ptr<PageExpert> AddExpert(const char* module, const char* id, std::uint16_t types,
                                          const std::string& page)
    {
        // Every test page claims the address /film/page.htm, so "style.css" resolves to
        // /film/style.css and "/b.png" to the server's root.
        auto expert = std::make_shared<PageExpert>(module, PackId(id), types, page, Url("/film/page.htm"));
        world_.kernel.GetExperts().push_back(expert);
        return expert;
    }
    static std::uint32_t PackId(const char* id)
    {
        // The first character goes into the highest byte: "REVW" becomes 0x52455657. The id needs
        // at least four characters, and they should be ASCII, because a negative char would spread
        // its sign bits over the other bytes.
        return static_cast<std::uint32_t>(id[0]) << 24 | static_cast<std::uint32_t>(id[1]) << 16 |
               static_cast<std::uint32_t>(id[2]) << 8 | static_cast<std::uint32_t>(id[3]);
    }
    std::vector<std::string> Requested() const
    {
        std::vector<std::string> targets;
        for (const SeenRequest& request : world_.server.Requests())
            targets.push_back(request.target);
        return targets;
    }

    DownloadWorld world_;
    CKdMovie* film_ = nullptr;
    CKdFile* stored_ = nullptr;
};

TEST_F(CKdThreadLoadReviewsTest, APageBecomesAReviewWithItsLinksPicturesAndStyleSheetRewritten)
{
    // One page holds each kind of address the rewriting tells apart: relative, from the root,
    // absolute and script links, and pictures that can be fetched, are too big, use a file
    // address, are already stored, or repeat an earlier one with a backslash.
    const std::string page =
        "<html><head><LINK REL=\"stylesheet\" type=\"text/css\" href=\"style.css\">"
        "<script src=\"evil.js\">alert(1)</script></head>\n"
        "<body onload=\"steal()\"><a href=\"other.htm\">more</a> <A HREF='/top.htm'>top</A> "
        "<a target=blank href=\"http://elsewhere.org/x\">x</a> <a href=\"https://secure.org/y\">y</a> "
        "<a href=\"javascript:alert(2)\">js</a>\n"
        "<img src=\"pics/a.gif\"> <img src='/b.png'> <img src=\"big.jpg\"> <img src=\"file:///etc/passwd\"> "
        "<img src=\"stored.gif\"> <img src=\"pics\\a.gif\"></body></html>\n";
    const auto expert = AddExpert("reviews.dll", "REVW", kReviewTypes, page);
    const auto job = MakeJob();

    // RunExperts is called directly on the test's thread, without Start. It returns before the
    // window has seen anything, so the delivery only arrives with the Pump that follows.
    EXPECT_TRUE(job->RunExperts(false));
    world_.bridge.Pump();
    ASSERT_EQ(world_.window.reviews.size(), 1u);
    ReviewsDelivery& delivery = *world_.window.reviews[0];
    EXPECT_EQ(delivery.film, film_);
    EXPECT_EQ(delivery.expertId, expert->GetId());
    EXPECT_EQ(delivery.result, 0);
    EXPECT_EQ(world_.window.protocolLines, std::vector<std::string>{"Ищем рецензии"});
    EXPECT_EQ(job->GetTriedExperts(), std::vector<std::uint32_t>{expert->GetId()});
    // Only the pictures and the style sheet were fetched, and not beyond the limit.
    std::vector<std::string> requested = Requested();
    // Sorted because the order of fetching is not under test. The repeated a.gif appears once,
    // stored.gif not at all, and big.jpg does appear, since its size shows only in the reply.
    std::sort(requested.begin(), requested.end());
    EXPECT_EQ(requested, (std::vector<std::string>{"/b.png", "/film/big.jpg", "/film/pics/a.gif", "/film/style.css"}));

    ASSERT_EQ(delivery.reviews.size(), 1u);
    const CKdReview& review = *delivery.reviews[0];
    EXPECT_EQ(review.RussianTitles(), (std::vector<std::string>{W("Солярис"), W("Солярис-2")}));
    EXPECT_EQ(review.OriginalTitles(), std::vector<std::string>{"Solaris"});
    // The year is kept as an offset from 1800, so 1972 is stored as 172.
    EXPECT_EQ(review.GetYear(), 1972 - 1800);
    EXPECT_EQ(review.Countries(), std::vector<std::uint8_t>{7});
    // Index 0 is the page, 1 to 4 are a.gif, b.png, stored.gif and a.gif again, and 5 is the style
    // sheet. Pictures are numbered before style sheets, although the style sheet stands first in
    // the page.
    ASSERT_EQ(review.Files().size(), 6u);
    const std::string text = review.Files()[0]->GetText();
    const std::string base = Url("/film");
    EXPECT_EQ(review.Files()[0]->GetName(), Url("/film/page.htm"));
    EXPECT_EQ(review.Files()[0]->GetType(), "htm");
    // A file that was taken is named by a bell character, its three-digit index in Files() and its
    // type, so "\a005.css" is entry 5. The stored picture has no type and ends in a bare dot.
    // Pictures that were not taken keep their original address, and a script link becomes "#".
    for (const std::string& part : std::vector<std::string>{
             "<LINK REL=\"stylesheet\" type=\"text/css\" target=blank href=\"\a005.css\">",
             "<body><a target=blank href=\"" + base + "/other.htm\">",
             "<A target=blank HREF='" + Url("/top.htm") + "'>",
             "<a target=blank href=\"http://elsewhere.org/x\">",
             "<a target=blank href=\"https://secure.org/y\">",
             "<a target=blank href=\"#\">js</a>",
             "<img src=\"\a001.gif\"> <img src='\a002.png'> <img src=\"big.jpg\"> <img src=\"file:///etc/passwd\"> "
             "<img src=\"\a003.\"> <img src=\"\a004.gif\">",
         })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
    // This one search covers the script element, its content tag and the javascript: address,
    // since all of them contain the word.
    EXPECT_EQ(text.find("script"), std::string::npos);
    EXPECT_EQ(text.find("onload"), std::string::npos);
    // Pointers are compared: both spellings of the address must lead to one shared file object,
    // not to two equal copies.
    EXPECT_EQ(review.Files()[1], review.Files()[4]);
    EXPECT_EQ(review.Files()[3], stored_);

    // The job's files wait in the delivery; the database has only its own.
    ASSERT_EQ(delivery.newFiles.size(), 4u);
    // The four new files are the page, a.gif, b.png and the style sheet. Until the merge they
    // belong to the delivery, and the base still holds just stored.gif.
    EXPECT_EQ(world_.base.Files().size(), 1u);
    EXPECT_EQ(delivery.storedFiles.size(), 1u);
    // A new file already counts its uses, two for a.gif. The stored one stays at 0, because the
    // job must not change an object of the database before the merge.
    EXPECT_EQ(review.Files()[1]->GetReferences(), 2);
    EXPECT_EQ(stored_->GetReferences(), 0);
    // The page folder is named after the module without its extension, and it is empty again once
    // the pages have been read.
    EXPECT_TRUE(IncomingWorld::Files(world_.folders.cache / "reviews").empty());

    ASSERT_TRUE(world_.base.MergeReviews(delivery, nullptr));
    // The base's own file and the four from the delivery. Only now does the stored picture count
    // its use and the film remember which expert was asked.
    EXPECT_EQ(world_.base.Files().size(), 5u);
    EXPECT_EQ(stored_->GetReferences(), 1);
    EXPECT_EQ(film_->AskedExperts(), std::vector<std::uint32_t>{expert->GetId()});
    EXPECT_EQ(FindBrokenInvariant(world_.base), "");
}

TEST_F(CKdThreadLoadReviewsTest, LocalTitleExpertsComeFirstAndPicturesStayWhenNotLoaded)
{
    const std::string page = "<img src=\"pics/a.gif\"><img src=\"stored.gif\">";
    const auto plain = AddExpert("plain.dll", "PLAN", kReviewTypes, page);
    const auto local = AddExpert("local.dll", "LOCL", kReviewTypes | KD_DATA_LOCAL_TITLE, page);
    const auto asked = AddExpert("asked.dll", "ASKD", kReviewTypes, page);
    // This expert is already on the film's list, so the job has to pass over it. Its calls are not
    // counted below; the two deliveries, from plain and local, show that it sent none.
    film_->AskedExperts().push_back(asked->GetId());
    const auto job = MakeJob(false);

    // With true only experts with the local title flag run. The later call with false takes the
    // remaining ones and does not repeat local, which this job has already tried.
    EXPECT_TRUE(job->RunExperts(true));
    EXPECT_EQ(plain->calls, 0);
    EXPECT_EQ(local->calls, 1);
    EXPECT_TRUE(job->RunExperts(false));
    EXPECT_EQ(plain->calls, 1);
    EXPECT_EQ(local->calls, 1);
    world_.bridge.Pump();
    ASSERT_EQ(world_.window.reviews.size(), 2u);
    for (const auto& delivery : world_.window.reviews) {
        // Without picture loading a.gif keeps its link. stored.gif is still attached, since that
        // needs no download, and as the first file taken it gets number 001.
        ASSERT_EQ(delivery->reviews.size(), 1u);
        EXPECT_EQ(delivery->reviews[0]->Files()[0]->GetText(),
                  "<img src=\"pics/a.gif\"><img src=\"\a001.\">");
    }
    EXPECT_TRUE(world_.server.Requests().empty());
}

TEST_F(CKdThreadLoadReviewsTest, PagesOfAPartlyFailedSearchStayAndThoseOfOtherResultsGo)
{
    const struct {
        std::int32_t result;
        bool kept;
    } cases[] = {{KD_RESULT_ERROR, true}, {KD_RESULT_MISSING, false}, {KD_RESULT_CANCELLED, false}};
    for (const auto& test : cases) {
        // Experts, deliveries and the film's asked list are cleared so that the single delivery
        // counted below belongs to this round.
        world_.kernel.GetExperts().clear();
        world_.window.reviews.clear();
        film_->AskedExperts().clear();
        const auto expert = AddExpert("part.dll", "PART", kReviewTypes, "<p>review</p>");
        expert->result = test.result;
        const auto job = MakeJob(false);

        // Among these results only a missing review lets the run return true; an error and a
        // cancel both return false. The return value does not follow the kept pages: an error
        // keeps them, a missing result drops them.
        EXPECT_EQ(job->RunExperts(false), test.result == KD_RESULT_MISSING) << test.result;
        world_.bridge.Pump();
        // A delivery is sent in all three cases, so the window learns the result even when no
        // review comes with it.
        ASSERT_EQ(world_.window.reviews.size(), 1u);
        EXPECT_EQ(world_.window.reviews[0]->result, test.result);
        EXPECT_EQ(world_.window.reviews[0]->reviews.size(), test.kept ? 1u : 0u) << test.result;
        // The page file was written in every round, so this shows that the folder is emptied after
        // a failure too.
        EXPECT_TRUE(IncomingWorld::Files(world_.folders.cache / "part").empty()) << test.result;
    }
}

} // namespace
