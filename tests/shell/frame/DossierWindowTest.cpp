// The dossier pane in the running program on the demo week: a programme and
// a film shown as a user sees them (pictures left in the test output), a
// click on the program's own link kept from the browser and turned into the
// encyclopedia list, a downloaded review page whose script does not run and
// that keeps where it was read to over tab switches, the page painted
// again where a window covered it, and the overview of a list without a
// row in its place.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/webview.h>

#include "core/CKdFile.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "shell/CKdApp.h"
#include "tests/shell/frame/ShellFixture.h"
#include "tests/support/TestText.h"
#include "tests/support/window/ScreenCapture.h"
#include "tests/support/window/WindowScreenshot.h"
#include "ui/TabStrip.h"
#include "ui/WxText.h"
#include "views/CKdDossierView.h"
#include "views/CKdTreeView.h"
#include "views/DossierPlaceholder.h"
#include "views/CKdGridView.h"
#include "views/DeferredBrowser.h"
#include "views/WebViewBrowser.h"

namespace {

using kd::test::ShellFixture;
using kd::test::U;
using kd::test::W;

class DossierWindowTest : public ShellFixture {
protected:
    void StartOnWednesday()
    {
        // Set before Start, since the tree is built from the settings while the program starts.
        settings_.SetNumber("Views\\General", "TreeViewMode", 2);
        ASSERT_TRUE(Start(DemoDatabase()));
        frame_ = shell_->GetFrame();
        ASSERT_NE(frame_, nullptr);
        // A fixed size keeps the layout and the pictures alike from one run to the next and gives
        // the dossier room for a page.
        frame_->SetSize(0, 0, 1280, 1000);
        dossier_ = frame_->GetDossierView();
        ASSERT_NE(dossier_, nullptr);
        LetItPaint();
    }
    // Selects the grid row of the programme whose title starts so.
    CKdTopic* SelectRow(const char* titleStart)
    {
        CKdGridView& grid = *frame_->GetGridView();
        const ProgrammeGrid& logic = grid.GetLogic();
        for (std::size_t row = 0; row < logic.GetModel().GetRowCount(); ++row) {
            CKdTopic* topic = logic.GetRowProgramme(static_cast<int>(row));
            // rfind from position 0 matches at the very start and nowhere else, so this is a test
            // for a prefix. Rows without a programme give null and are passed over; of several
            // matches the first is taken.
            if (topic != nullptr && U(topic->GetTitle()).rfind(titleStart, 0) == 0) {
                grid.SelectRow(static_cast<int>(row), 5);
                // The page follows the selection on its own time, so it is waited for here and
                // callers can read the document straight away.
                WaitForPage();
                return topic;
            }
        }
        return nullptr;
    }
    // The web engine the start-up started behind the pane.
    WebViewBrowser* Web() const
    {
        // Null when the browser is not a deferred one, when nothing has been started yet or when
        // something other than the web engine was started. Tests that need the engine skip
        // themselves on null.
        auto* deferred = dynamic_cast<DeferredBrowser*>(&dossier_->GetBrowser());
        return deferred != nullptr ? dynamic_cast<WebViewBrowser*>(deferred->Started()) : nullptr;
    }
    // The engine loads pages on its own time; the pane is given a bounded
    // number of rounds.
    void WaitForPage()
    {
        // The first round lets a new page be asked for, otherwise the state of the old page might
        // be taken for the new one. Without a web engine the loop ends at once; the last round
        // gives the loaded page time to be drawn.
        LetItPaint();
        for (int round = 0; round < 100 && Web() != nullptr && !Web()->IsShowingDocument(); ++round)
            LetItPaint();
        LetItPaint();
    }
    void Picture(const std::string& name)
    {
        // Taken from the screen and not from the window, so it holds what is really visible there,
        // including the engine's own drawing and whatever lies over the pane.
        const wxImage shot = kd::test::CaptureScreen(dossier_->GetScreenRect());
        ASSERT_TRUE(shot.IsOk());
        std::filesystem::create_directories(KADRUM_TEST_OUTPUT);
        // Registered once for the process and owned by wxImage from then on; without the handler a
        // PNG cannot be written.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        EXPECT_TRUE(shot.SaveFile(wxString::FromUTF8(KADRUM_TEST_OUTPUT "/" + name + ".png"), wxBITMAP_TYPE_PNG));
    }
    // A review page from a review site: a script, a picture of its own.
    CKdReview* AddReviewPage(CKdMovie& film, const std::string& html)
    {
        CKdBase& database = *shell_->GetDocument().GetDatabase();
        // The film owns the review, while the pointer taken next stays good if the list grows, as
        // the object itself does not move.
        film.Reviews().push_back(std::make_unique<CKdReview>(&film, 0x4F52564C /* "ORVL" */, W("Орвело"), false));
        CKdReview* review = film.Reviews().back().get();
        const std::filesystem::path page = temp_.Write("review.htm", W(html));
        wxImage picture(60, 40);
        // One plain colour, easy to recognise in the picture of the pane.
        picture.SetRGB(wxRect(0, 0, 60, 40), 200, 40, 40);
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        const std::filesystem::path image = temp_.Path() / "poster.png";
        picture.SaveFile(wxString::FromUTF8(image.string()), wxBITMAP_TYPE_PNG);
        // The page goes in first and its picture second, which is the order the review lists them
        // in. The database owns both files; the review holds plain pointers, and the reference is
        // added to count that use.
        for (const auto& [path, type] : {std::pair {page, "htm"}, std::pair {image, "png"}}) {
            database.Files().push_back(std::make_unique<CKdFile>(path.filename().string()));
            EXPECT_TRUE(database.Files().back()->LoadFromDisk(path, type));
            database.Files().back()->AddReference();
            review->Files().push_back(database.Files().back().get());
        }
        return review;
    }

    // Both are filled in by StartOnWednesday and belong to the program's window, so they are not
    // deleted here.
    CKdFrame* frame_ = nullptr;
    CKdDossierView* dossier_ = nullptr;
};

TEST_F(DossierWindowTest, AProgrammeAndAFilmAsTheUserSeesThem)
{
    StartOnWednesday();
    CKdTopic* news = SelectRow("Новости");
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(dossier_->GetLogic().GetProgramme(), news);
    // The overview and one more tab, even for a programme that is not a film.
    EXPECT_EQ(dossier_->GetTabs()->GetTabCount(), 2);
    EXPECT_EQ(U(FromWx(dossier_->GetTabs()->GetTabTitle(0))), "Обзор");
    // The title is looked for inside its heading tags, so its turning up elsewhere in the text
    // would not do. The whole document is printed when it is missing.
    EXPECT_NE(U(dossier_->GetBrowser().GetDocument()).find("<h1>" + U(news->GetTitle()) + "</h1>"), std::string::npos)
        << U(dossier_->GetBrowser().GetDocument());
    Picture("dossier-programme");

    CKdTopic* brother = SelectRow("Х/ф \"Брат\"");
    ASSERT_NE(brother, nullptr);
    ASSERT_NE(brother->GetFilm(), nullptr);
    const std::string overview = U(dossier_->GetBrowser().GetDocument());
    // The year is expected as a link, not just as text, because links of the program's own are
    // what lead on to the lists.
    EXPECT_NE(overview.find("href=\"year:1997\""), std::string::npos) << overview;
    EXPECT_NE(overview.find("Россия"), std::string::npos);
    Picture("dossier-film");

    // The encyclopedia knows the film: its page links to the lists.
    dossier_->GetLogic().SelectTabByCommand(DossierView::kFirstTabCommand + 1);
    WaitForPage();
    const std::string catalogue = U(dossier_->GetBrowser().GetDocument());
    EXPECT_NE(catalogue.find("href=\"movie:"), std::string::npos) << catalogue;
    EXPECT_NE(catalogue.find("Балабанов"), std::string::npos);
    Picture("dossier-encyclopedia");
}

TEST_F(DossierWindowTest, AClickOnAFilmLinkOpensTheEncyclopediaAndTheBrowserStays)
{
    StartOnWednesday();
    if (Web() == nullptr)
        GTEST_SKIP() << "no web engine: the simple HTML window is in use";
    ASSERT_NE(SelectRow("Х/ф \"Брат\""), nullptr);
    dossier_->GetLogic().SelectTabByCommand(DossierView::kFirstTabCommand + 1);
    WaitForPage();
    // The mode before the click, so that the 2 expected afterwards is known to be a change.
    ASSERT_EQ(shell_->GetApp().GetViewMode(), 0);
    // Remembered to show that the page stays: the click must be caught before the browser goes to
    // an address it cannot open.
    const wxString shown = Web()->GetView().GetCurrentURL();
    // The click as the page gets it.
    Web()->GetView().RunScript("document.querySelector('a[href^=\"movie:\"]').click();");
    LetItPaint();
    LetItPaint();
    EXPECT_EQ(shell_->GetApp().GetViewMode(), 2);
    EXPECT_FALSE(Web()->GetView().GetCurrentURL().StartsWith("movie:"));
    // Stronger than the check before it: the address is neither the link's nor that of some other
    // page, such as an error page.
    EXPECT_EQ(Web()->GetView().GetCurrentURL(), shown);
}

TEST_F(DossierWindowTest, AReviewPageShowsWithoutRunningItsScript)
{
    StartOnWednesday();
    if (Web() == nullptr)
        GTEST_SKIP() << "no web engine: the simple HTML window is in use";
    CKdTopic* brother = SelectRow("Х/ф \"Брат\"");
    ASSERT_NE(brother, nullptr);
    // The script would change both the title and the paragraph, so either one betrays that it ran.
    // The picture's name is written as two literals because a hex escape takes in every hex digit
    // after it, and the zeros and the one would become part of the character.
    AddReviewPage(*brother->GetFilm(),
                  "<html><head><title>Рецензия</title></head><body><h2>Рецензия на фильм</h2>"
                  "<p id=\"text\">Данила Багров возвращается из армии.</p><img src=\"\x07" "001.png\">"
                  "<script>document.title = 'ran'; document.getElementById('text').innerHTML = 'changed';</script>"
                  "</body></html>");
    // The review was added to the film behind the pane's back, so the tabs have to be made anew
    // before its tab can be found.
    shell_->GetViews().RefreshMovieTabs(*brother->GetFilm());
    // The new review stands last, so its index is the count less one; with three tabs that is 2.
    const int tab = dossier_->GetTabs()->GetTabCount() - 1;
    EXPECT_EQ(U(FromWx(dossier_->GetTabs()->GetTabTitle(tab))), "Орвело");
    dossier_->GetLogic().SelectTabByCommand(DossierView::kFirstTabCommand + tab);
    WaitForPage();

    EXPECT_EQ(Web()->GetView().GetCurrentTitle(), wxString::FromUTF8("Рецензия"));
    wxString text;
    // Asked of the live page, not of the document handed to the browser, since a change made by
    // the script would show only there.
    ASSERT_TRUE(Web()->GetView().RunScript("document.getElementById('text').textContent", &text));
    EXPECT_EQ(text, wxString::FromUTF8("Данила Багров возвращается из армии."));
    // The page's picture was exported beside it.
    EXPECT_TRUE(std::filesystem::exists(Folder() / "Cache" / "ext001001.png"));
    Picture("dossier-review");

    // Leaving the programme deletes what the pane exported.
    SelectRow("Новости");
    EXPECT_FALSE(std::filesystem::exists(Folder() / "Cache" / "ext001001.png"));
}

TEST_F(DossierWindowTest, AReviewReadHalfWayIsThereAgainAfterAnotherTab)
{
    StartOnWednesday();
    if (Web() == nullptr)
        GTEST_SKIP() << "no web engine: the simple HTML window is in use";
    CKdTopic* brother = SelectRow("Х/ф \"Брат\"");
    ASSERT_NE(brother, nullptr);
    // Eighty paragraphs make the page much taller than the pane, so that it can really be scrolled
    // down by 600.
    std::string long_review = "<html><body><h2>Рецензия на фильм</h2>";
    for (int paragraph = 0; paragraph < 80; ++paragraph)
        long_review += "<p>Данила Багров возвращается из армии и едет в Петербург к старшему брату.</p>";
    AddReviewPage(*brother->GetFilm(), long_review + "</body></html>");
    shell_->GetViews().RefreshMovieTabs(*brother->GetFilm());
    const int review = dossier_->GetTabs()->GetTabCount() - 1;
    // A script that fails gives a question mark, which matches none of the expected positions and
    // cannot pass for 0.
    const auto scrolled = [this] {
        wxString y;
        return Web()->GetView().RunScript("window.scrollY", &y) ? y : wxString("?");
    };
    // The selection is set first because OnTabChanged takes no tab number. The wait follows since
    // a position can be read only from a page that is there.
    const auto choose = [this](int tab) {
        dossier_->GetTabs()->SetSelection(tab);
        dossier_->GetLogic().OnTabChanged();
        WaitForPage();
    };
    choose(review);
    ASSERT_TRUE(Web()->GetView().RunScript("window.scrollTo(0, 600);"));
    // Makes sure the page did reach 600; a shorter page would stop earlier and the later
    // comparison would mean nothing.
    EXPECT_EQ(scrolled(), "600");

    // The overview starts at its top: the position belongs to the review's tab and is not carried
    // over to another page.
    choose(0);
    EXPECT_EQ(scrolled(), "0");
    choose(review);
    EXPECT_EQ(scrolled(), "600");
    Picture("dossier-review-read-half-way");
}

TEST_F(DossierWindowTest, WithoutARowTheDossierShowsTheOverviewOfTheList)
{
    StartOnWednesday();
    ASSERT_NE(SelectRow("Новости"), nullptr);
    // The week node lists nothing itself: the programme goes from the pane.
    CKdTreeView& tree = *frame_->GetTreeView();
    // The children of an empty node are the top of the tree, so this gives the week.
    const TreeNode week = tree.GetFirstChild(TreeNode());
    ASSERT_TRUE(week.IsOk());
    tree.Select(week);
    LetItPaint();
    EXPECT_EQ(frame_->GetGridView()->GetGrid()->GetNumberRows(), 0);
    EXPECT_EQ(dossier_->GetLogic().GetProgramme(), nullptr);
    DossierPlaceholder& placeholder = *dossier_->GetPlaceholder();
    EXPECT_TRUE(placeholder.IsShownOnScreen());
    ASSERT_FALSE(placeholder.GetOverview().lines.empty());
    EXPECT_EQ(U(placeholder.GetOverview().title), "Телепрограмма");
    // Just the beginning is compared, leaving the rest of the line free to differ.
    EXPECT_EQ(U(placeholder.GetOverview().lines[0]).rfind("Выберите день или телеканал", 0), 0u);
    Picture("dossier-week-overview");

    // Wednesday again, on a filter that takes none of its programmes.
    tree.Select(tree.GetNextSibling(tree.GetNextSibling(tree.GetFirstChild(week))));
    LetItPaint();
    ProgrammeGrid& grid = frame_->GetGridView()->GetLogic();
    ASSERT_EQ(grid.GetShownDate(), AddDays(FixtureMonday(), 2));
    int empty = -1;
    // Stops at the first filter that leaves no rows, and that filter stays selected for the checks
    // after the loop. If each one let something through, empty would remain -1 and the test end
    // there.
    for (int filter = 0; filter < static_cast<int>(grid.GetFilters().size()) && empty < 0; ++filter) {
        grid.SelectFilter(filter, nullptr, false);
        if (grid.GetModel().GetRowCount() == 0)
            empty = filter;
    }
    ASSERT_GE(empty, 0);
    LetItPaint();
    EXPECT_EQ(dossier_->GetLogic().GetProgramme(), nullptr);
    ASSERT_FALSE(placeholder.GetOverview().lines.empty());
    const std::string title = U(grid.GetFilters()[static_cast<std::size_t>(empty)].GetTitle());
    // The overview must name the very filter found, so the expected start of the line is put
    // together from its title.
    EXPECT_EQ(U(placeholder.GetOverview().lines[0]).rfind("Фильтр «" + title + "» не пропускает", 0), 0u);
    EXPECT_TRUE(placeholder.IsShownOnScreen());
    Picture("dossier-empty-filter-overview");
}

TEST_F(DossierWindowTest, WhereAWindowCoveredThePageItIsPaintedAgainWhenTheWindowGoes)
{
    StartOnWednesday();
    if (Web() == nullptr)
        GTEST_SKIP() << "no web engine: the simple HTML window is in use";
    ASSERT_NE(SelectRow("Х/ф \"Брат\""), nullptr);
    const wxRect page = Web()->GetView().GetScreenRect();
    // The middle half of the width and half the height, 10 pixels below the top. A page of 800 by
    // 600 at (100, 50) gives a part of 400 by 300 at (300, 60), with the page still visible around
    // it.
    const wxRect covered(page.x + page.width / 4, page.y + 10, page.width / 2, page.height / 2);
    // Taken before the cover exists; both later pictures are measured against it.
    const wxImage before = kd::test::CaptureScreen(covered);

    // A window over the page, as a message box or a menu is, and gone again.
    auto* cover = new wxFrame(nullptr, wxID_ANY, wxString(), covered.GetPosition(), covered.GetSize(),
                              wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    cover->SetBackgroundColour(*wxRED);
    cover->Show();
    LetItPaint();
    const wxImage hidden = kd::test::CaptureScreen(covered);
    // A top-level window is deleted later, when events are handled, so the page is free again only
    // after the wait that follows.
    cover->Destroy();
    WaitForPage();
    const wxImage after = kd::test::CaptureScreen(covered);

    // Counts the pixels that differ in at least one colour, each adding 1. Both pictures are of
    // the same part of the screen, so the size of the first serves for the two.
    const auto differing = [](const wxImage& a, const wxImage& b) {
        int count = 0;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                count += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                         a.GetBlue(x, y) != b.GetBlue(x, y);
        return count;
    };
    const int area = covered.width * covered.height;
    // The window did cover it; the page shows as before.
    EXPECT_GT(differing(before, hidden), area / 2);
    // With 400 by 300 pixels the area is 120000: the cover must change more than 60000 of them,
    // and fewer than 1200 may differ once it is gone. A part left unpainted would exceed that, a
    // few stray pixels do not.
    EXPECT_LT(differing(before, after), area / 100);
}

} // namespace
