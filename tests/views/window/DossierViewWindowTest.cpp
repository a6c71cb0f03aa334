// The dossier pane's window on a browser that records what it is given: the
// program's own link is kept from the browser and followed once the
// browser's event is over, other links and links of review pages go to the
// browser, review pages are written with scripts off, and the log tab and
// the placeholder take the browser's place.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "platform/text/Cp1251.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestText.h"
#include "tests/support/WxTestEnvironment.h"
#include "tests/support/window/RecordingBrowser.h"
#include "tests/views/DossierFakes.h"
#include "tests/views/FilterKernel.h"
#include "ui/TabStrip.h"
#include "views/CKdDossierView.h"

namespace {

using kd::test::W;

// The fixture puts the view in a shown frame over a temporary folder and a small database: one
// topic bound to one film with one review and one search log line. That data makes the tabs the
// tests count on: index 2 is the log and index 3 the review.
class DossierViewWindowTest : public ::testing::Test {
protected:
    DossierViewWindowTest()
    {
        // One sheet serves all four pages, so whichever of them the view builds holds the link
        // movie:15. The tests read nothing else from the output.
        const std::string sheet = "<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n"
                                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                  "<xsl:template match=\"/\"><html><body><a href=\"movie:15\">f</a></body></html>"
                                  "</xsl:template></xsl:stylesheet>";
        for (const char* name : {"overview", "advice", "announce", "catalogue"})
            folder_.Write(std::string("Design/pane_") + name + ".xsl", sheet);
        std::filesystem::create_directories(folder_.Path() / "Cache");
        const std::string root = kd::Utf8ToCp1251(folder_.Path().string()) + "/";
        host_.folders = {root + "Design/", root + "Design/", root, root};
        host_.cache = root + "Cache/";
        host_.kernel = kernel_.get();
        host_.database = &base_;
        host_.catalogue = &catalogue_;
        frame_ = new wxFrame(nullptr, wxID_ANY, "dossier", wxDefaultPosition, wxSize(600, 400));
        // Into is handed the pointer to fill once the view's browser is made; browser_ stays null
        // until then. The frame owns the view as its child, so the fixture does not delete it.
        view_ = new CKdDossierView(frame_, kd::test::RecordingBrowser::Into(browser_));
        view_->Attach(&host_);
        frame_->Show();

        topic_ = kd::test::AddTopic(base_, kd::test::DayOf(2024, 3, 13),
                                    kd::test::At(kd::test::DayOf(2024, 3, 13), 20, 0), 1, W("Фильм"));
        film_ = kd::test::AddMovie(base_, W("Фильм"));
        topic_->BindFilm(film_);
        kd::test::AddReview(base_, *film_, kd::test::kFixtureExpert, "r.htm", "<p>review</p>")->SourceNames() = {
            W("Орвело")};
        film_->SetSearchState(CKdMovie::kSearchStarted, false);
        film_->SearchLog().push_back("asked");
    }
    ~DossierViewWindowTest() override
    {
        // Destroy on a frame only schedules the deletion, which happens at idle time. Pumping here
        // lets the view go while host_, base_ and kernel_ still exist, since members are destroyed
        // after this body.
        frame_->Destroy();
        Pump();
    }
    static void Pump()
    {
        // Several rounds, because handling one event can queue another. The fixed count keeps the
        // loop from hanging if handlers go on queueing.
        for (int round = 0; round < 5; ++round) {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::TempFolder folder_;
    CKdBase base_;
    std::unique_ptr<CKdKernel> kernel_ = views_test::MakeFilterKernel();
    views_test::FakeDossierCatalogue catalogue_;
    // Holds bare pointers to base_, kernel_ and catalogue_, so it is declared after them and
    // destroyed before them.
    views_test::RecordingDossierHost host_;
    wxFrame* frame_ = nullptr;
    CKdDossierView* view_ = nullptr;
    kd::test::RecordingBrowser* browser_ = nullptr;
    CKdTopic* topic_ = nullptr;
    CKdMovie* film_ = nullptr;
};

TEST_F(DossierViewWindowTest, OwnLinksAreKeptFromTheBrowserAndFollowedAfterItsEvent)
{
    ASSERT_NE(browser_, nullptr);
    EXPECT_TRUE(view_->GetChildren().Find(&browser_->GetWindow()) != nullptr);
    view_->GetLogic().ShowProgrammeDossier(topic_, nullptr);
    ASSERT_FALSE(browser_->writes.empty());

    // Click answers true when the link is kept from the browser. The host has opened nothing yet
    // at this point: the view waits for the event loop, run by Pump, before it asks for number 15.
    EXPECT_TRUE(browser_->Click("movie:15"));
    EXPECT_TRUE(host_.opened.empty());
    Pump();
    ASSERT_EQ(host_.opened.size(), 1u);
    EXPECT_EQ(host_.opened[0], (views_test::RecordingDossierHost::Opened {2, 15, 0}));
    EXPECT_FALSE(browser_->Click("http://example.org/"));
    // A prefix without digits is kept from the browser and opens nothing.
    EXPECT_TRUE(browser_->Click("movie:"));
    Pump();
    EXPECT_EQ(host_.opened.size(), 1u);

    // A review page: written from the cache folder without scripts; its
    // links are the site's.
    view_->GetLogic().SelectTabByCommand(DossierView::kFirstTabCommand + 3);
    EXPECT_EQ(view_->GetTabs()->GetSelection(), 3);
    EXPECT_EQ(browser_->writes.back().html, "<p>review</p>");
    EXPECT_FALSE(browser_->writes.back().scripts);
    EXPECT_EQ(browser_->writes.back().baseFolder, (folder_.Path() / "Cache/").string());
    // The same address was kept from the browser on the program's page and is let through here, so
    // the answer depends on the page shown and not on the address alone.
    EXPECT_FALSE(browser_->Click("movie:15"));
    // Back on the program's page scripts run again.
    view_->GetLogic().SelectTabByCommand(DossierView::kFirstTabCommand);
    EXPECT_TRUE(browser_->writes.back().scripts);
}

TEST_F(DossierViewWindowTest, TheLogTabAndThePlaceholderTakeTheBrowsersPlace)
{
    view_->GetLogic().ShowProgrammeDossier(topic_, nullptr);
    EXPECT_TRUE(browser_->GetWindow().IsShown());
    EXPECT_FALSE(view_->GetLog()->IsShown());

    view_->GetLogic().SelectTabByCommand(DossierView::kFirstTabCommand + 2);
    EXPECT_EQ(view_->GetTabs()->GetTabTitle(2).utf8_string(), "Протокол");
    EXPECT_TRUE(view_->GetLog()->IsShown());
    EXPECT_FALSE(browser_->GetWindow().IsShown());
    ASSERT_EQ(view_->GetLog()->GetCount(), 1u);
    EXPECT_EQ(view_->GetLog()->GetString(0).utf8_string(), "asked");

    // The log tab is still selected here, so the browser was hidden already; dropping the topic
    // must not bring it back.
    view_->GetLogic().ShowProgrammeDossier(nullptr, nullptr);
    EXPECT_FALSE(view_->GetTabs()->IsShown());
    EXPECT_FALSE(browser_->GetWindow().IsShown());
    EXPECT_TRUE(view_->FindWindow(CKdDossierView::kPlaceholderId)->IsShown());
}

} // namespace
