// The browser whose engine starts on request: before Start it keeps what is
// written; Start hands the real browser the page written last with the
// settings it was written with, the settings of the pages to come and the
// link handler, inside the pane's own window.

#include "views/DeferredBrowser.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "tests/support/window/RecordingBrowser.h"

namespace {

using kd::test::RecordingBrowser;

class DeferredBrowserWindowTest : public ::testing::Test {
protected:
    DeferredBrowserWindowTest() : frame_(new wxFrame(nullptr, wxID_ANY, "deferred"))
    {
        browser_ = std::make_unique<DeferredBrowser>(frame_, 77, RecordingBrowser::Into(started_));
    }
    ~DeferredBrowserWindowTest() override
    {
        browser_.reset();
        frame_->Destroy();
    }

    wxFrame* frame_;
    RecordingBrowser* started_ = nullptr;
    std::unique_ptr<DeferredBrowser> browser_;
};

TEST_F(DeferredBrowserWindowTest, StartHandsTheRealBrowserThePageWrittenLastAndTheSettingsToCome)
{
    browser_->SetScriptsEnabled(false);
    browser_->SetBaseFolder("/first/");
    browser_->WriteDocument("<p>one</p>");
    browser_->ScrollNextPageTo({3, 40});
    browser_->WriteDocument("<p>two</p>");
    EXPECT_EQ(browser_->GetScroll(), (PageScroll {3, 40})) << "where the page kept is to go";
    browser_->SetScriptsEnabled(true);
    browser_->SetBaseFolder("/next/");
    browser_->ScrollNextPageTo({0, 9});
    browser_->SetLinkHandler([](const std::string& url) { return url == "movie:1"; });
    EXPECT_EQ(started_, nullptr);
    EXPECT_EQ(browser_->GetDocument(), "<p>two</p>");
    EXPECT_EQ(browser_->GetWindow().GetId(), 77);

    browser_->Start();
    ASSERT_NE(started_, nullptr);
    EXPECT_EQ(browser_->Started(), started_);
    EXPECT_EQ(started_->GetWindow().GetParent(), &browser_->GetWindow());
    ASSERT_EQ(started_->writes.size(), 1u);
    EXPECT_EQ(started_->writes[0].html, "<p>two</p>");
    EXPECT_FALSE(started_->writes[0].scripts);
    EXPECT_EQ(started_->writes[0].baseFolder, "/first/");
    EXPECT_EQ(started_->writes[0].scroll, (PageScroll {3, 40}));
    EXPECT_TRUE(started_->scripts);
    EXPECT_EQ(started_->baseFolder, "/next/");
    EXPECT_EQ(started_->scroll, (PageScroll {0, 9})) << "the scroll asked for the next page";
    EXPECT_TRUE(started_->Click("movie:1"));
    EXPECT_FALSE(started_->Click("http://example.org/"));

    // From now on everything goes straight through; a second start does
    // nothing.
    browser_->WriteDocument("<p>three</p>");
    browser_->Start();
    EXPECT_EQ(started_->writes.size(), 2u);
    EXPECT_EQ(browser_->GetDocument(), "<p>three</p>");
    browser_->Blank();
    EXPECT_EQ(started_->blanks, 1);
    EXPECT_EQ(browser_->GetDocument(), "");
}

TEST_F(DeferredBrowserWindowTest, APageBlankedBeforeTheStartIsNotWritten)
{
    browser_->WriteDocument("<p>gone</p>");
    browser_->Blank();
    EXPECT_EQ(browser_->GetDocument(), "");
    browser_->Start();
    ASSERT_NE(started_, nullptr);
    EXPECT_TRUE(started_->writes.empty());
}

} // namespace
