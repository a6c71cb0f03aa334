// A page from outside (a stored review, the notes on a new version) in the
// real web view, written with scripts off as the panes write them: whatever
// it names on a loopback server, the server is never asked, with no click
// and after one. A click on a link opens the address in the user's browser.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include "core/OpenInBrowser.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "tests/platform/http/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "views/WebViewBrowser.h"

namespace {

using kd::test::W;

class RecordingLauncher : public BrowserLauncher {
public:
    bool Launch(const std::string& target) override
    {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;
};

// Everything a page can make a browser fetch or go to by itself, each
// pointing at the server ("{R}"), some in the disguises a browser still
// reads. Pictures and style sheets the rewriter kept lie in the cache.
const char* const kHostilePage =
    "<html><head><title>Рецензия</title>"
    "<meta http-equiv=\"refresh\" content=\"0; url={R}/refresh\">"
    "<META HTTP-EQUIV=Refresh CONTENT='1;URL={R}/refresh-upper'>"
    "<base href=\"{R}/base/\">"
    "<link rel=\"stylesheet\" href=\"{R}/sheet.css\">"
    "<link rel=\"stylesheet\" href=\"ext001001.css\">"
    "<link rel=\"prefetch\" href=\"{R}/prefetch\"><link rel=\"icon\" href=\"{R}/icon.png\">"
    "<style>@import url(\"{R}/import.css\"); @import '{R}/import2.css';"
    " body { background: url({R}/background.png) }"
    " @font-face { font-family: Far; src: url({R}/font.woff) } h2 { font-family: Far }"
    " div.e { background: u\\72l({R}/escaped.png) }</style>"
    "</head><body background=\"{R}/body.png\">"
    "<h2>Рецензия на фильм</h2>"
    "<p id=\"text\" style=\"background-image: url('{R}/inline.png')\">Текст рецензии.</p>"
    "<img src=\"{R}/picture.png\"><img src=\"ext001002.png\"><img srcset=\"{R}/set.png 2x\">"
    "<img src=\"&#104;ttp://127.0.0.1:{P}/entity.png\"><img src=\"ht\ntp://127.0.0.1:{P}/newline.png\">"
    "<img src=\"//127.0.0.1:{P}/scheme-relative.png\"><img src=\"relative.png\">"
    "<picture><source srcset=\"{R}/source.png\"><img src=\"ext001002.png\"></picture>"
    "<iframe src=\"{R}/iframe\"></iframe><frameset><frame src=\"{R}/frame\"></frameset>"
    "<object data=\"{R}/object\"></object><embed src=\"{R}/embed\">"
    "<video poster=\"{R}/poster.png\" src=\"{R}/video.mp4\" autoplay></video><audio src=\"{R}/audio.mp3\" autoplay></audio>"
    "<svg width=\"10\" height=\"10\"><image href=\"{R}/svg.png\" width=\"10\" height=\"10\"/></svg>"
    "<input type=\"image\" src=\"{R}/input.png\">"
    "<table background=\"{R}/table.png\"><tr><td>x</td></tr></table><div class=\"e\">y</div>"
    "<form id=\"form\" action=\"{R}/form\"><input name=\"q\" value=\"1\"></form>"
    "<a id=\"away\" target=blank href=\"{R}/away\">на сайт</a> <a id=\"here\" href=\"{R}/here\">здесь</a>"
    "<a id=\"mail\" target=blank href=\"mailto:author@example.org\">автору</a>"
    "</body></html>";

class ForeignPageWindowTest : public ::testing::Test {
protected:
    ForeignPageWindowTest()
    {
        InstallBrowserLauncher(launcher_);
        // A folder name the engine writes in its own way in addresses.
        cache_.Write("Кэш программы/ext001001.css", "p { color: #800000 }");
        frame_ = new wxFrame(nullptr, wxID_ANY, "review", wxDefaultPosition, wxSize(700, 500));
        browser_ = std::make_unique<WebViewBrowser>(frame_, wxID_ANY);
        frame_->Show();
        browser_->SetScriptsEnabled(false);
        browser_->SetBaseFolder((cache_.Path() / "Кэш программы").string() + "/");
    }
    ~ForeignPageWindowTest() override
    {
        InstallBrowserLauncher(nullptr);
        browser_.reset();
        frame_->Destroy();
        Pump(5);
    }

    // The engine loads on its own time: rounds of the event loop, each with
    // a pause, bounded.
    static void Pump(int rounds)
    {
        for (int round = 0; round < rounds; ++round) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
            wxYield();
            wxMilliSleep(10);
        }
    }
    void WriteAndSettle(const std::string& html)
    {
        std::string page = html;
        kd::Replace(page, "{R}", server_.Url(""));
        kd::Replace(page, "{P}", std::to_string(server_.Port()));
        browser_->WriteDocument(W(page));
        for (int round = 0; round < 300 && !browser_->IsShowingDocument(); ++round)
            Pump(1);
        // Time for what a loaded page starts by itself (refreshes, media).
        Pump(150);
    }
    std::vector<std::string> Asked() const
    {
        std::vector<std::string> targets;
        for (const kd::test::SeenRequest& request : server_.Requests())
            targets.push_back(request.target);
        return targets;
    }
    std::string Text() const
    {
        wxString text;
        browser_->GetView().RunScript("document.getElementById('text') ? "
                                      "document.getElementById('text').textContent : 'gone'", &text);
        return text.utf8_string();
    }

    kd::test::LoopbackServer server_{[](const kd::test::SeenRequest&) {
        return kd::test::Reply::Of(200, "body{}", {{"Content-Type", "text/css"}});
    }};
    std::shared_ptr<RecordingLauncher> launcher_ = std::make_shared<RecordingLauncher>();
    kd::test::TempFolder cache_;
    wxFrame* frame_ = nullptr;
    std::unique_ptr<WebViewBrowser> browser_;
};

TEST_F(ForeignPageWindowTest, NothingOfThePageIsFetchedAndItStaysShown)
{
    if (!WebViewBrowser::IsAvailable())
        GTEST_SKIP() << "no web engine";
    WriteAndSettle(kHostilePage);
    EXPECT_EQ(Asked(), std::vector<std::string>{});
    EXPECT_EQ(browser_->GetView().GetCurrentTitle().utf8_string(), "Рецензия");
    EXPECT_EQ(Text(), "Текст рецензии.");
    // What the page keeps in the cache is used.
    wxString colour;
    browser_->GetView().RunScript("getComputedStyle(document.getElementById('text')).color", &colour);
    EXPECT_EQ(colour.utf8_string(), "rgb(128, 0, 0)");
    EXPECT_TRUE(launcher_->opened.empty());
}

TEST_F(ForeignPageWindowTest, AClickedLinkOpensInTheUsersBrowserAndThePaneStays)
{
    if (!WebViewBrowser::IsAvailable())
        GTEST_SKIP() << "no web engine";
    WriteAndSettle(kHostilePage);
    const std::string root = server_.Url("/");
    for (const char* id : {"away", "here", "mail"}) {
        browser_->GetView().RunScript(std::string("document.getElementById('") + id + "').click();");
        Pump(30);
    }
    // A form sent without a click opens nothing.
    browser_->GetView().RunScript("document.getElementById('form').submit();");
    Pump(30);
    EXPECT_EQ(launcher_->opened, (std::vector<std::string>{root + "away", root + "here"}));
    EXPECT_EQ(Asked(), std::vector<std::string>{});
    EXPECT_EQ(Text(), "Текст рецензии.");
}

// Even a page whose scripts run (the program's own) goes nowhere by itself:
// a refresh, a script's new address and its new window are refused, and
// none of them opens outside.
TEST_F(ForeignPageWindowTest, APageThatGoesElsewhereByItselfStays)
{
    if (!WebViewBrowser::IsAvailable())
        GTEST_SKIP() << "no web engine";
    browser_->SetScriptsEnabled(true);
    WriteAndSettle("<html><head><meta http-equiv=\"refresh\" content=\"0; url={R}/refresh\"></head><body>"
                   "<p id=\"text\">Своя страница.</p>"
                   "<script>window.open('{R}/window'); setTimeout(function() { location = '{R}/script'; }, 50);"
                   "</script></body></html>");
    EXPECT_EQ(Asked(), std::vector<std::string>{});
    EXPECT_TRUE(launcher_->opened.empty());
    EXPECT_EQ(Text(), "Своя страница.");
}

} // namespace
