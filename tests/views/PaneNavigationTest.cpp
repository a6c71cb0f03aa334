/*
 * Checks the decision for each address a page pane is asked to go to: load it, stay, or open it
 * outside, depending on what is being written, who asked and whether a new window is wanted.
 */
#include "views/logic/PaneNavigation.h"

#include <gtest/gtest.h>

namespace {

using Step = PaneNavigation::Step;

TEST(PaneNavigationTest, OnlyThePageWrittenLoadsAndClickedWebLinksOpenOutside)
{
    const char* page = "file:///home/user/Cache/";
    struct Case {
        const char* what;
        const char* url;
        // Empty when no page is being written; the page's own address then gives Stay where it
        // gave Load before.
        const char* written;
        bool byUser;
        bool newWindow;
        Step step;
    };
    // A web link leaves the pane only after a click, and its scheme matches in any case, as HTTPS
    // shows. Local files and mail addresses stay put even when clicked.
    const Case cases[] = {
        {"the page being written", page, page, false, false, Step::Load},
        {"the blank page asked for", "about:blank", "about:blank", false, false, Step::Load},
        {"a place in the page shown", "file:///home/user/Cache/#plot", "", true, false, Step::Load},
        {"the page's folder once it is shown", page, "", true, false, Step::Stay},
        {"a refresh to a site", "http://site.example/", "", false, false, Step::Stay},
        {"a blank page the page asks for", "about:blank", "", false, false, Step::Stay},
        {"a click on a site's link", "http://site.example/film", "", true, false, Step::OpenOutside},
        {"a click in a new window", "HTTPS://site.example/film", "", true, true, Step::OpenOutside},
        {"a window the page opens", "https://site.example/ad", "", false, true, Step::Stay},
        {"the page itself in a new window", page, page, true, true, Step::Stay},
        {"a click on a local file", "file:///etc/passwd", "", true, false, Step::Stay},
        {"a click on a mail address", "mailto:a@example.org", "", true, false, Step::Stay},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaneNavigation::Of(c.url, c.written, page, c.byUser, c.newWindow), c.step) << c.what;
}

} // namespace
