// The dossier pane without its window: the tabs of a programme and of an
// encyclopedia film, the pane behind each tab, the tab a programme opens on,
// the pages written through the design's sheets and exported from reviews,
// the deliveries that add tabs, the links to the encyclopedia lists, and the
// files of review pages, which the pane deletes itself.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CKdAdvice.h"
#include "core/CKdBase.h"
#include "core/CKdFile.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "platform/text/Cp1251.h"
#include "tests/core/DatabaseFixture.h"
#include "tests/support/ScopedZone.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestText.h"
#include "tests/views/DossierFakes.h"
#include "tests/views/FilterKernel.h"
#include "views/logic/DossierView.h"
#include "views/logic/DossierXml.h"

namespace {

using kd::test::U;
using kd::test::W;
using testing::ElementsAre;
using testing::HasSubstr;
using views_test::FakeDossierCatalogue;
using views_test::RecordingDossierHost;
using views_test::RecordingDossierWidget;

// An announcement of the film with one text file in the database's list.
CKdReview* AddAnnouncement(CKdBase& base, CKdMovie& film, const char* text)
{
    film.Reviews().push_back(std::make_unique<CKdReview>(&film, kd::test::kFixtureExpert, W("Анонс"), true));
    CKdReview* review = film.Reviews().back().get();
    base.Files().push_back(std::make_unique<CKdFile>("a.txt"));
    base.Files().back()->SetText(text);
    review->Files().push_back(base.Files().back().get());
    base.Files().back()->AddReference();
    return review;
}

// A sheet that names itself and what it was given.
std::string Sheet(const char* name)
{
    return std::string("<?xml version=\"1.0\" encoding=\"Windows-1251\"?>\n"
                       "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
                       "<xsl:output method=\"html\" encoding=\"Windows-1251\"/>\n"
                       "<xsl:template match=\"/\"><html><body>") +
           name +
           ":<xsl:value-of select=\"name(/*)\"/>|<xsl:value-of select=\"/Topic/Title\"/>"
           "<a href=\"{images}/x.gif\">p</a></body></html></xsl:template>\n"
           "</xsl:stylesheet>\n";
}

class DossierViewTest : public ::testing::Test {
protected:
    DossierViewTest()
    {
        for (const char* name : {"overview", "advice", "announce", "catalogue"})
            folder_.Write(std::string("Design/Default/pane_") + name + ".xsl", Sheet(name));
        std::filesystem::create_directories(folder_.Path() / "Cache");
        const std::string root = kd::Utf8ToCp1251(folder_.Path().string()) + "/";
        host_.folders = {root + "Design/Mine/", root + "Design/Default/", root + "Images/", root};
        host_.cache = root + "Cache/";
        host_.kernel = kernel_.get();
        host_.database = &base_;
        host_.catalogue = &catalogue_;
        view_.Attach(&host_);
        view_.OnInitialUpdate();
    }

    CKdTopic* Programme(const char* title, int hour = 20)
    {
        return kd::test::AddTopic(base_, Day(), kd::test::At(Day(), hour, 0), 1, W(title));
    }
    // A film of the programme with the parts the tabs depend on.
    CKdMovie* Film(CKdTopic& topic, bool advice, bool announcement, bool log, std::vector<const char*> reviews)
    {
        CKdMovie* film = kd::test::AddMovie(base_, W("Фильм"));
        topic.BindFilm(film);
        if (advice)
            film->Advices().push_back(std::make_unique<CKdAdvice>(film, 9, 4, "Good"));
        if (announcement)
            AddAnnouncement(base_, *film, "Announced");
        for (const char* source : reviews)
            Review(*film, source);
        if (log) {
            film->SetSearchState(CKdMovie::kSearchStarted, false);
            film->SearchLog().push_back("line one");
        }
        return film;
    }
    CKdReview* Review(CKdMovie& film, const char* source)
    {
        CKdReview* review = kd::test::AddReview(base_, film, kd::test::kFixtureExpert, "r.txt", "Text");
        review->SourceNames() = {W(source)};
        return review;
    }
    std::vector<std::string> Tabs() const
    {
        std::vector<std::string> tabs;
        for (const std::string& tab : widget_.tabs)
            tabs.push_back(U(tab));
        return tabs;
    }
    // The user chooses a tab.
    void Choose(int tab)
    {
        widget_.current = tab;
        view_.OnTabChanged();
    }

    static std::time_t Day() { return kd::test::DayOf(2024, 3, 13); }

    kd::test::ScopedZone zone_ {"Europe/Moscow"};
    kd::test::TempFolder folder_;
    CKdBase base_;
    std::unique_ptr<CKdKernel> kernel_ = views_test::MakeFilterKernel();
    FakeDossierCatalogue catalogue_;
    RecordingDossierHost host_;
    RecordingDossierWidget widget_;
    DossierView view_ {widget_};
};

TEST_F(DossierViewTest, AProgrammeWithoutFilmHasTwoTabsAndOpensOnTheOverview)
{
    CKdTopic* topic = Programme("Новости");
    view_.ShowProgrammeDossier(topic, nullptr);
    EXPECT_THAT(Tabs(), ElementsAre("Обзор", "Энциклопедия"));
    EXPECT_EQ(widget_.current, 0);
    EXPECT_FALSE(widget_.layout.placeholder);
    EXPECT_TRUE(widget_.layout.browser);
    EXPECT_THAT(U(widget_.shownPage.html), HasSubstr("overview:Topic|Новости"));
    // The sheets' placeholders are the design's folders.
    EXPECT_THAT(U(widget_.shownPage.html), HasSubstr(folder_.Path().string() + "/Images/x.gif"));
    EXPECT_TRUE(widget_.shownPage.followsLinks);
    EXPECT_TRUE(widget_.shownPage.scripts);

    // The encyclopedia tab searches by the analysed Russian title.
    Choose(1);
    EXPECT_THAT(U(widget_.shownPage.html), HasSubstr("catalogue:Catalogue|"));
    EXPECT_THAT(catalogue_.askedTitles, ElementsAre(W("Новости")));
    EXPECT_EQ(view_.GetRememberedTitle(), W("Энциклопедия"));

    // Nothing shown: the placeholder alone.
    view_.ShowProgrammeDossier(nullptr, nullptr);
    EXPECT_TRUE(widget_.tabs.empty());
    EXPECT_TRUE(widget_.layout.placeholder);
    EXPECT_FALSE(widget_.layout.browser);
}

TEST_F(DossierViewTest, AFullFilmHasEveryTabAndReviewsBehindTheLogUseTheirOwnPanes)
{
    CKdTopic* topic = Programme("Х/ф \"Фильм\"");
    Film(*topic, true, true, true, {"Орвело", "Кинорев"});
    view_.ShowProgrammeDossier(topic, nullptr);
    EXPECT_THAT(Tabs(), ElementsAre("Обзор", "Энциклопедия", "Рекомендации", "Анонсы", "Протокол", "Орвело", "Кинорев"));
    EXPECT_THAT(widget_.log, ElementsAre("line one"));
    const std::vector<int> panes {0, 1, 2, 3, -1, 4, 5};
    for (int tab = 0; tab < 7; ++tab)
        EXPECT_EQ(view_.PaneOfTab(tab), panes[static_cast<std::size_t>(tab)]) << tab;

    Choose(2);
    EXPECT_THAT(U(widget_.shownPage.html), HasSubstr("advice:Topic|"));
    EXPECT_FALSE(widget_.shownPage.followsLinks);
    Choose(4);
    EXPECT_TRUE(widget_.layout.log);
    EXPECT_FALSE(widget_.layout.browser);

    // Review pages: exported under a counter that restarts per programme,
    // shown with scripts off from the cache folder.
    Choose(6);
    EXPECT_EQ(view_.GetReviewCounter(), 1);
    EXPECT_EQ(view_.GetShownPane(), 5);
    EXPECT_EQ(U(widget_.shownPage.html), "Text");
    EXPECT_FALSE(widget_.shownPage.scripts);
    EXPECT_FALSE(widget_.shownPage.followsLinks);
    EXPECT_EQ(widget_.shownPage.baseFolder, (folder_.Path() / "Cache/").string());
    // A written pane is not written again.
    Choose(5);
    Choose(6);
    EXPECT_EQ(view_.GetReviewCounter(), 2);

    // Refreshing writes the shown review's own page again.
    const int shown = widget_.pagesShown;
    view_.RefreshCurrentPane();
    EXPECT_EQ(widget_.pagesShown, shown + 1);
    EXPECT_EQ(view_.GetShownPane(), 5);
}

TEST_F(DossierViewTest, EachTabsPageComesBackScrolledWhereItWasLeft)
{
    CKdTopic* topic = Programme("Х/ф \"Фильм\"");
    Film(*topic, false, false, true, {"Орвело", "Кинорев"});
    view_.ShowProgrammeDossier(topic, nullptr);
    ASSERT_THAT(Tabs(), ElementsAre("Обзор", "Энциклопедия", "Протокол", "Орвело", "Кинорев"));
    // The overview is read down to 300, the first review to 900.
    EXPECT_EQ(widget_.shownPage.scroll, PageScroll());
    widget_.scroll = {0, 300};
    Choose(3);
    EXPECT_EQ(widget_.shownPage.scroll, PageScroll());
    widget_.scroll = {5, 900};
    Choose(4);
    EXPECT_EQ(widget_.shownPage.scroll, PageScroll());
    widget_.scroll = {};
    Choose(0);
    EXPECT_EQ(widget_.shownPage.scroll, (PageScroll {0, 300}));
    // Over the log, which has no page, the review is still where it was.
    Choose(3);
    EXPECT_EQ(widget_.shownPage.scroll, (PageScroll {5, 900}));
    widget_.scroll = {5, 950};
    Choose(2);
    Choose(3);
    EXPECT_EQ(view_.GetShownPane(), 2);
    // A refresh writes the page again where it is now.
    view_.RefreshCurrentPane();
    EXPECT_EQ(widget_.shownPage.scroll, (PageScroll {5, 950}));

    // Another programme starts every page at the top.
    view_.ShowProgrammeDossier(Programme("Новости", 21), nullptr);
    Choose(0);
    EXPECT_EQ(widget_.shownPage.scroll, PageScroll());
}

TEST_F(DossierViewTest, WithoutAProgrammeThePlaceholderShowsTheListsOverview)
{
    const DossierOverview overview {W("Телепрограмма"), {W("Выберите день.")}};
    view_.ShowOverview(overview);
    EXPECT_EQ(widget_.overview, overview);
    EXPECT_TRUE(widget_.layout.placeholder);
    // A programme puts it away; none shown again leaves the pane bare
    // until the grid gives the next list's overview.
    view_.ShowProgrammeDossier(Programme("Новости"), nullptr);
    EXPECT_TRUE(widget_.overview.IsEmpty());
    EXPECT_FALSE(widget_.layout.placeholder);
    view_.ShowProgrammeDossier(nullptr, nullptr);
    EXPECT_TRUE(widget_.layout.placeholder);
    EXPECT_TRUE(widget_.overview.IsEmpty());
    view_.ShowOverview(overview);
    EXPECT_EQ(widget_.overview, overview);
    // An encyclopedia list puts it away too, also an empty one.
    view_.ShowCatalogueItem(-1, -1);
    EXPECT_TRUE(widget_.overview.IsEmpty());
    view_.ShowOverview(overview);
    view_.ShowCatalogueItem(3, -1);
    EXPECT_TRUE(widget_.overview.IsEmpty());
}

TEST_F(DossierViewTest, TheNextProgrammeOpensOnTheTabOfTheKindChosenLast)
{
    CKdTopic* first = Programme("Первый", 18);
    Film(*first, true, true, true, {"Орвело", "Кинорев"});
    view_.ShowProgrammeDossier(first, nullptr);
    Choose(5); // "Орвело"

    // A joined title of two sources holds the remembered source.
    CKdTopic* second = Programme("Второй", 20);
    CKdMovie* film = Film(*second, false, false, false, {"Кинорев"});
    CKdReview* joined = Review(*film, "Кинорев");
    joined->SourceNames().push_back(W("Орвело"));
    view_.ShowProgrammeDossier(second, nullptr);
    EXPECT_THAT(Tabs(), ElementsAre("Обзор", "Энциклопедия", "Кинорев", "Кинорев / Орвело"));
    EXPECT_EQ(widget_.current, 3);
    // Choosing it keeps the one source remembered, as a word of the title.
    Choose(3);
    EXPECT_EQ(view_.GetRememberedTitle(), W("Орвело"));

    // The fixed tabs are remembered by title, when the programme has them.
    // The programme before has "Обзор", "Энциклопедия", "Рекомендации",
    // "Анонсы" and "Протокол".
    struct Case {
        int choose;
        bool advice, announcement, log;
        int opens;
    };
    const Case cases[] = {
        {2, true, false, false, 2},  // "Рекомендации"
        {3, false, true, false, 2},  // "Анонсы"
        {4, true, false, true, 3},   // "Протокол"
        {1, false, false, false, 1}, // "Энциклопедия"
        {2, false, false, false, 0}, // nothing fits: the overview
    };
    int hour = 6;
    for (const Case& c : cases) {
        CKdTopic* before = Programme("До", hour++);
        Film(*before, true, true, true, {});
        view_.ShowProgrammeDossier(before, nullptr);
        Choose(c.choose);
        CKdTopic* next = Programme("После", hour++);
        Film(*next, c.advice, c.announcement, c.log, {});
        view_.ShowProgrammeDossier(next, nullptr);
        EXPECT_EQ(widget_.current, c.opens) << U(view_.GetRememberedTitle());
    }
}

TEST_F(DossierViewTest, ASearchHitOrAGivenReviewChoosesItsTab)
{
    CKdTopic* topic = Programme("Фильм");
    CKdMovie* film = Film(*topic, true, true, false, {"Орвело", "Кинорев"});
    const CKdReview* second = film->Reviews().back().get();
    const CKdReview* announcement = film->Reviews().front().get();
    const CKdAdvice* advice = film->Advices().front().get();

    view_.SetSearchHit(advice);
    view_.ShowProgrammeDossier(topic, nullptr);
    EXPECT_EQ(widget_.current, 2);
    // A hit rebuilds the tabs even for the programme shown.
    view_.SetSearchHit(second);
    view_.ShowProgrammeDossier(topic, nullptr);
    EXPECT_EQ(widget_.current, 5);
    view_.SetSearchHit(nullptr);
    view_.ShowProgrammeDossier(nullptr, nullptr);
    view_.ShowProgrammeDossier(topic, announcement);
    EXPECT_EQ(widget_.current, 3);

    // The same programme again without a hit changes nothing.
    const int inserts = widget_.inserts;
    view_.ShowProgrammeDossier(topic, nullptr);
    EXPECT_EQ(widget_.inserts, inserts);
    EXPECT_EQ(widget_.current, 3);
}

TEST_F(DossierViewTest, DeliveriesForTheShownFilmAddTheirTabs)
{
    CKdTopic* topic = Programme("Фильм");
    CKdMovie* film = Film(*topic, false, false, false, {"Орвело"});
    view_.ShowProgrammeDossier(topic, nullptr);
    CKdTopic* other = Programme("Другой", 22);
    CKdMovie* otherFilm = Film(*other, false, false, false, {});

    // Reviews and log lines of another film are not the pane's business.
    Review(*otherFilm, "Кинорев");
    view_.RefreshMovieTabs(*otherFilm);
    EXPECT_THAT(Tabs(), ElementsAre("Обзор", "Энциклопедия", "Орвело"));

    film->SetSearchState(CKdMovie::kSearchStarted, false);
    film->SearchLog().push_back("asked");
    Review(*film, "Кинорев");
    view_.RefreshMovieTabs(*film);
    EXPECT_THAT(Tabs(), ElementsAre("Обзор", "Энциклопедия", "Протокол", "Орвело", "Кинорев"));
    film->SearchLog().push_back("answered");
    view_.AppendLogLine(*film);
    EXPECT_THAT(widget_.log, ElementsAre("asked", "answered"));

    film->Advices().push_back(std::make_unique<CKdAdvice>(film, 9, 4, "Good"));
    view_.RefreshAdviceTab(*film);
    EXPECT_THAT(Tabs(),
                ElementsAre("Обзор", "Энциклопедия", "Рекомендации", "Протокол", "Орвело", "Кинорев"));
    EXPECT_EQ(view_.PaneOfTab(5), 4);
}

TEST_F(DossierViewTest, LinksOpenEncyclopediaListsOnlyWithAnIndexTheEncyclopediaHas)
{
    CKdTopic* topic = Programme("Фильм");
    view_.ShowProgrammeDossier(topic, nullptr);
    catalogue_.items = 20;
    for (const char* url : {"movie:15", "movie:20", "movie:", "http://example.org/", "director:3"})
        view_.FollowLink(url);
    EXPECT_THAT(host_.opened, ElementsAre(RecordingDossierHost::Opened {2, 15, 0}, RecordingDossierHost::Opened {1, 3, 1}));

    // Without an encyclopedia nothing opens.
    host_.catalogue = nullptr;
    view_.FollowLink("movie:1");
    EXPECT_EQ(host_.opened.size(), 2u);
}

TEST_F(DossierViewTest, AnEncyclopediaFilmHasOneTabAndGoesToTheHistory)
{
    catalogue_.filmXml[15] = "<Movie Id=\"15\"/>";
    view_.ShowCatalogueItem(15, 4);
    EXPECT_THAT(Tabs(), ElementsAre("Энциклопедия"));
    EXPECT_FALSE(host_.noArticle);
    EXPECT_THAT(host_.history, ElementsAre(std::make_pair(15, 4)));
    EXPECT_THAT(U(widget_.shownPage.html), HasSubstr("catalogue:Catalogue|"));
    EXPECT_TRUE(widget_.shownPage.followsLinks);

    // A followed link shows the page of the list's film afresh once.
    view_.FollowLink("movie:16");
    catalogue_.filmXml[16] = "<Movie Id=\"16\"/>";
    const int shown = widget_.pagesShown;
    view_.ShowCatalogueItem(16, -1);
    EXPECT_EQ(widget_.pagesShown, shown + 1);

    view_.ShowCatalogueItem(-1, -1);
    EXPECT_TRUE(host_.noArticle);
    EXPECT_TRUE(widget_.layout.placeholder);
}

TEST_F(DossierViewTest, AMissingSheetIsLoggedAndTheShowsAPlainMessage)
{
    std::filesystem::remove(folder_.Path() / "Design/Default/pane_overview.xsl");
    view_.ReloadStyleSheets();
    view_.ShowProgrammeDossier(Programme("Новости"), nullptr);
    ASSERT_EQ(host_.failures.size(), 1u);
    EXPECT_THAT(host_.failures[0], HasSubstr("pane_overview.xsl"));
    EXPECT_THAT(U(widget_.shownPage.html), HasSubstr("таблица стилей pane_overview.xsl не годится"));

    // A sheet of the chosen design wins over the default one.
    folder_.Write("Design/Mine/pane_overview.xsl", Sheet("mine"));
    view_.ReloadStyleSheets();
    EXPECT_THAT(U(widget_.shownPage.html), HasSubstr("mine:Topic|"));
}

TEST_F(DossierViewTest, ExportedReviewFilesGoWhenThePaneLeavesEvenIfTheDatabaseDeletedTheFilm)
{
    auto database = std::make_unique<CKdBase>();
    host_.database = database.get();
    CKdTopic* topic = kd::test::AddTopic(*database, Day(), kd::test::At(Day(), 20, 0), 1, W("Фильм"));
    CKdMovie* film = kd::test::AddMovie(*database, W("Фильм"));
    topic->BindFilm(film);
    CKdReview* review = kd::test::AddReview(*database, *film, kd::test::kFixtureExpert, "r.htm", "page");
    review->SourceNames() = {W("Орвело")};
    const std::filesystem::path picture = folder_.Write("picture.gif", "GIF89a");
    database->Files().push_back(std::make_unique<CKdFile>("p.gif"));
    ASSERT_TRUE(database->Files().back()->LoadFromDisk(picture, "gif"));
    review->Files().push_back(database->Files().back().get());

    view_.ShowProgrammeDossier(topic, nullptr);
    Choose(2);
    const std::filesystem::path exported = folder_.Path() / "Cache/ext001001.gif";
    ASSERT_TRUE(std::filesystem::exists(exported));
    // Another file of the cache that only looks alike stays.
    folder_.Write("Cache/ext001.txt", "mine");

    // Another database takes over and the old one goes with its film and
    // files (which delete the copies they know of). The copy is put back:
    // the pane deletes what it exported by its own list, never reaching for
    // the film it showed.
    CKdBase next;
    host_.database = &next;
    const std::filesystem::path kept = folder_.Path() / "kept.gif";
    std::filesystem::copy_file(exported, kept);
    database.reset();
    std::filesystem::copy_file(kept, exported);
    view_.ShowProgrammeDossier(kd::test::AddTopic(next, Day(), kd::test::At(Day(), 21, 0), 1, W("Новости")), nullptr);
    EXPECT_FALSE(std::filesystem::exists(exported));
    EXPECT_TRUE(std::filesystem::exists(folder_.Path() / "Cache/ext001.txt"));
    EXPECT_THAT(Tabs(), ElementsAre("Обзор", "Энциклопедия"));
}

TEST_F(DossierViewTest, TheDigitKeysSelectTabsAndTheDossierDialogShowsTheProgrammeAgain)
{
    CKdTopic* topic = Programme("Фильм");
    CKdMovie* film = Film(*topic, false, false, false, {"Орвело", "Кинорев"});
    view_.ShowProgrammeDossier(topic, nullptr);
    view_.SelectTabByCommand(DossierView::kFirstTabCommand + 3);
    EXPECT_EQ(widget_.current, 3);
    view_.SelectTabByCommand(DossierView::kFirstTabCommand + 4); // no such tab
    EXPECT_EQ(widget_.current, 3);

    EXPECT_TRUE(view_.CanShowDossierDialog());
    host_.dialogOk = false;
    view_.ShowDossierDialog();
    EXPECT_EQ(host_.edits, 0);
    host_.dialogOk = true;
    host_.dialogReview = film->Reviews().front().get();
    view_.ShowDossierDialog();
    EXPECT_EQ(host_.titleUpdates, 1);
    EXPECT_EQ(host_.edits, 1);
    EXPECT_EQ(widget_.current, 2);

    host_.viewMode = 1;
    EXPECT_FALSE(view_.CanShowDossierDialog());
}

TEST(DossierXmlTest, TheEncyclopediaKnowsTheFilmsOfTheTitlesAndTheirDirectors)
{
    const kd::test::ScopedZone zone {"Europe/Moscow"};
    CKdBase base;
    CKdTopic* topic = kd::test::AddTopic(base, kd::test::DayOf(2024, 3, 13),
                                         kd::test::At(kd::test::DayOf(2024, 3, 13), 20, 0), 1, W("Х/ф \"Имя\""));
    FakeDossierCatalogue catalogue;
    catalogue.found = {5, 5, 8};
    catalogue.filmXml = {{5, "<Movie Id=\"5\">\n  <Title/>\n</Movie>"}, {8, "<Movie Id=\"8\"/>"}};
    catalogue.filmDirectors = {{5, {2}}};
    catalogue.directors = {2, 3};
    catalogue.personXml = {{2, "<Person Id=\"2\">\n</Person>"}, {3, "<Person Id=\"3\"/>"}};

    // Without a film: the analysed title, no persons.
    EXPECT_EQ(DossierXml::CatalogueOfProgramme(*topic, &catalogue),
              "<Catalogue>\n  <Movie Id=\"5\">\n    <Title/>\n  </Movie>\n  <Movie Id=\"8\"/>\n</Catalogue>");
    EXPECT_THAT(catalogue.askedTitles, ElementsAre(W("Имя")));

    // With a film: its titles and directors; only directors of films found.
    CKdMovie* film = kd::test::AddMovie(base, W("Имя"));
    film->RussianDirectors() = {W("Петров, Иван")};
    topic->BindFilm(film);
    EXPECT_EQ(DossierXml::CatalogueOfProgramme(*topic, &catalogue),
              "<Catalogue>\n  <Movie Id=\"5\">\n    <Title/>\n  </Movie>\n  <Movie Id=\"8\"/>\n"
              "  <Person Id=\"2\">\n  </Person>\n</Catalogue>");
    EXPECT_THAT(catalogue.askedDirectors, ElementsAre(W("Петров, Иван")));
    // No film found: every director found counts.
    catalogue.found.clear();
    EXPECT_EQ(DossierXml::CatalogueOfProgramme(*topic, &catalogue),
              "<Catalogue>\n  <Person Id=\"2\">\n  </Person>\n  <Person Id=\"3\"/>\n</Catalogue>");
    EXPECT_EQ(DossierXml::CatalogueOfProgramme(*topic, nullptr), "<Catalogue>\n</Catalogue>");
    EXPECT_EQ(DossierXml::CatalogueItem(8, catalogue), "<Catalogue>\n  <Movie Id=\"8\"/>\n</Catalogue>");
    topic->BindFilm(nullptr);
}

TEST(DossierXmlTest, TheProgrammeCarriesItsFilmReviewsAnnouncementsAndAdvices)
{
    const kd::test::ScopedZone zone {"Europe/Moscow"};
    CKdBase base;
    const std::unique_ptr<CKdKernel> kernel = views_test::MakeFilterKernel();
    const std::time_t day = kd::test::DayOf(2024, 3, 13);
    CKdTopic* topic = kd::test::AddTopic(base, day, kd::test::At(day, 20, 0), 1, W("Х/ф \"Имя\" (США, 2001)"));
    CKdMovie* film = kd::test::AddMovie(base, W("Имя"));
    topic->BindFilm(film);
    kd::test::AddReview(base, *film, kd::test::kFixtureExpert, "r.txt", "Review");
    AddAnnouncement(base, *film, "Announced");
    film->Advices().push_back(std::make_unique<CKdAdvice>(film, 9, 4, "Good"));

    const std::string xml = U(DossierXml::Programme(*topic, *kernel, &base));
    // The pending analysis ran first.
    EXPECT_EQ(topic->GetFlags() & CKdTopic::kDerivedFlags, CKdTopic::kDerivedFlags);
    EXPECT_THAT(xml, HasSubstr(" Day=\"2024-03-13\" DayOfWeek=\"3\" Start=\"2024-03-13 20:00\""));
    EXPECT_THAT(xml, HasSubstr("  <Title>Х/ф &quot;Имя&quot; (США, 2001)</Title>\n"));
    EXPECT_THAT(xml, HasSubstr("  <Category Id=\"1\">Кино</Category>\n"));
    EXPECT_THAT(xml, HasSubstr("    <Review Announce=\"0\">\n      <Plot>Review</Plot>\n"));
    EXPECT_THAT(xml, HasSubstr("    <Review Announce=\"1\">\n      <Plot>Announced</Plot>\n"));
    EXPECT_THAT(xml, HasSubstr("  <Advices>\n    <Advice Rating=\"4\">\n      <Body>Good</Body>\n"));
    EXPECT_THAT(xml, testing::EndsWith("</Topic>"));
    topic->BindFilm(nullptr);
}

} // namespace
