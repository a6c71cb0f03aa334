/*
 * Chooses the tabs of the dossier pane and writes their pages, either for a programme (shown_) or
 * for one encyclopedia item (catalogueFilm_), never for both. ShowProgrammeDossier and
 * ShowCatalogueItem rebuild the tabs and mark the pages dirty; RenderTab writes the page of one
 * tab if it is dirty, and UpdatePaneVisibility hands it to the single browser. Tabs and panes are
 * numbered apart, because the log tab is a list without a page. The host must be set before pages
 * can be written.
 */
#include "views/logic/DossierView.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/CKdAdvice.h"
#include "core/CKdBase.h"
#include "core/CKdKernel.h"
#include "core/CKdMovie.h"
#include "core/CKdReview.h"
#include "core/CKdTopic.h"
#include "core/DesignFiles.h"
#include "core/HtmlDocument.h"
#include "core/HtmlText.h"
#include "core/XmlText.h"
#include "platform/text/Cp1251.h"
#include "platform/text/StringOps.h"
#include "views/logic/DossierCatalogue.h"
#include "views/logic/DossierHost.h"
#include "views/logic/DossierLink.h"
#include "views/logic/DossierWidget.h"
#include "views/logic/DossierXml.h"

namespace {

// The pane's few titles, converted once each; map entries stay where they are.
const std::string& Text(const char* utf8)
{
    static std::map<std::string, std::string> texts;
    auto found = texts.find(utf8);
    if (found == texts.end())
        found = texts.emplace(utf8, kd::Utf8ToCp1251(utf8)).first;
    return found->second;
}

constexpr const char* kOverview = "Обзор";
constexpr const char* kEncyclopedia = "Энциклопедия";
constexpr const char* kAdvices = "Рекомендации";
constexpr const char* kAnnouncements = "Анонсы";
constexpr const char* kLog = "Протокол";

// The reviews of the film that get a tab of their own, in the film's order.
std::vector<const CKdReview*> ReviewsOf(const CKdMovie& film)
{
    std::vector<const CKdReview*> reviews;
    for (const auto& review : film.Reviews())
        if (!review->IsAnnouncement())
            reviews.push_back(review.get());
    return reviews;
}

bool HasLog(const CKdMovie& film)
{
    return film.GetSearchState() != CKdMovie::kSearchNone && !film.SearchLog().empty();
}

bool IsAdviceOf(const CKdMovie& film, const kd::SerialObject* object)
{
    // Only addresses are compared; the object is not read, so a hit that belongs to another film
    // simply matches nothing.
    return object != nullptr && std::any_of(film.Advices().begin(), film.Advices().end(),
                                            [&](const auto& advice) { return advice.get() == object; });
}

bool IsAnnouncementOf(const CKdMovie& film, const kd::SerialObject* object)
{
    return object != nullptr && std::any_of(film.Reviews().begin(), film.Reviews().end(), [&](const auto& review) {
               return review->IsAnnouncement() && review.get() == object;
           });
}

} // namespace

const std::array<const char*, DossierView::kSheetCount> DossierView::kSheetNames {
    "pane_overview.xsl", "pane_advice.xsl", "pane_announce.xsl", "pane_catalogue.xsl"};

DossierView::DossierView(DossierWidget& widget) : widget_(widget) {}

void DossierView::OnInitialUpdate()
{
    if (host_ != nullptr) {
        const HtmlFolders folders = host_->GetHtmlFolders();
        // A sheet that is not found is kept as an empty string, which WriteTransformed later turns
        // into a message page.
        for (int sheet = 0; sheet < kSheetCount; ++sheet)
            sheets_[sheet] = FindDesignFile(kSheetNames[sheet], folders).value_or(std::string());
    }
    ClearTabs();
    shown_ = ProgrammeHandle();
    catalogueFilm_ = -1;
    PutOverviewAway();
    RefreshPanes();
}

// The handle is resolved against the open database on each call instead of keeping a pointer.
// Fetch the programme again, and test it for null, after anything that may change the database.
CKdTopic* DossierView::GetProgramme() const
{
    return host_ == nullptr ? nullptr : shown_.Resolve(host_->GetDatabase());
}

CKdMovie* DossierView::ShownFilm() const
{
    const CKdTopic* topic = GetProgramme();
    return topic == nullptr ? nullptr : topic->GetFilm();
}

// Panes are added on demand and start dirty. The number must not be negative, so the -1 of
// PaneOfTab has to be sorted out before calling this.
DossierPage& DossierView::Page(int pane)
{
    if (static_cast<std::size_t>(pane) >= pages_.size())
        pages_.resize(static_cast<std::size_t>(pane) + 1);
    return pages_[static_cast<std::size_t>(pane)];
}

const DossierPage& DossierView::GetPage(int pane) { return Page(pane); }

void DossierView::MarkAllDirty()
{
    for (DossierPage& page : pages_)
        page.dirty = true;
}

// The pages are only marked dirty: their generations go on counting, so a page written later is
// seen as changed. The review counter can restart because the files exported under the old numbers
// are deleted here too.
void DossierView::ClearTabs()
{
    reviewCounter_ = 0;
    MarkAllDirty();
    widget_.DeleteAllTabs();
    tabs_ = Tabs();
    exported_.DeleteAll();
}

// Gives the place the log tab has or would have, whether or not it exists. Overview and
// encyclopedia are tabs 0 and 1, so with advice but no announcements the log stands at 3.
int DossierView::LogPosition() const { return 2 + (tabs_.advice ? 1 : 0) + (tabs_.announce ? 1 : 0); }

// Tabs behind the log map to a pane one lower. With advice, no announcements and a log, tabs 0 to
// 2 are panes 0 to 2, tab 3 is the log and gives -1, and tab 4, the first review, is pane 3.
int DossierView::PaneOfTab(int tab) const
{
    if (tab < 0 || tab >= widget_.GetTabCount())
        return -1;
    if (catalogueFilm_ != -1)
        return tab == 0 ? 0 : -1;
    if (tab < LogPosition())
        return tab;
    if (tabs_.log && tab == LogPosition())
        return -1;
    return tabs_.log ? tab - 1 : tab;
}

// The tabs hold plain pointers that may outlive their reviews. The pointer is only compared with
// the film's present reviews, never followed, and null means the review is gone.
CKdReview* DossierView::LiveReview(const CKdReview* review) const
{
    CKdMovie* film = ShownFilm();
    if (film == nullptr || review == nullptr)
        return nullptr;
    for (const auto& live : film->Reviews())
        if (live.get() == review)
            return live.get();
    return nullptr;
}

// ---- showing ----

int DossierView::ChooseTab(const CKdMovie* film, const CKdReview* review) const
{
    // Without a film there are just the overview and the encyclopedia, so only the latter can be
    // picked by its title. The result -1 leaves the choice to the caller.
    if (film == nullptr)
        return rememberedTitle_ == Text(kEncyclopedia) && review == nullptr ? 1 : -1;
    const int firstReview = FirstReviewPosition();
    // Going backwards lets the last review win when several carry the remembered source.
    for (int i = static_cast<int>(tabs_.reviews.size()) - 1; i >= 0; --i) {
        const CKdReview* candidate = tabs_.reviews[static_cast<std::size_t>(i)];
        // The remembered title counts only when neither a review nor a search hit is given;
        // otherwise the tab must belong to exactly that object.
        const bool chosen =
            (review == nullptr && searchHit_ == nullptr)
                ? std::find(candidate->SourceNames().begin(), candidate->SourceNames().end(), rememberedTitle_) !=
                      candidate->SourceNames().end()
                : candidate == searchHit_ || candidate == review;
        if (chosen)
            return firstReview + i;
    }
    if (tabs_.advice && IsAdviceOf(*film, searchHit_))
        return AdvicePosition();
    if (tabs_.announce && (IsAnnouncementOf(*film, searchHit_) || IsAnnouncementOf(*film, review)))
        return AnnouncePosition();
    // A requested review without a tab chooses nothing, rather than falling back to the remembered
    // title.
    if (review != nullptr)
        return -1;
    if (rememberedTitle_ == Text(kLog) && tabs_.log)
        return LogPosition();
    if (rememberedTitle_ == Text(kEncyclopedia))
        return 1;
    if (rememberedTitle_ == Text(kAdvices) && tabs_.advice)
        return AdvicePosition();
    if (rememberedTitle_ == Text(kAnnouncements) && tabs_.announce)
        return AnnouncePosition();
    return -1;
}

void DossierView::ShowProgrammeDossier(CKdTopic* topic, const CKdReview* review)
{
    // Showing the same programme again is skipped unless a search hit has to be brought forward.
    // For null the handle must be empty as well: a handle that no longer resolves also yields
    // null, but its tabs still have to be cleared.
    if (topic == GetProgramme() && searchHit_ == nullptr && catalogueFilm_ == -1 && (topic != nullptr || shown_.IsEmpty()))
        return;
    ClearTabs();
    shown_ = ProgrammeHandle(topic);
    catalogueFilm_ = -1;
    if (topic != nullptr)
        PutOverviewAway();
    // With the title cleared, ChooseTab cannot settle on a remembered tab when the hit itself has
    // none.
    if (searchHit_ != nullptr)
        rememberedTitle_.clear();

    int chosen = -1;
    if (topic != nullptr) {
        widget_.InsertTab(0, Text(kOverview));
        widget_.InsertTab(1, Text(kEncyclopedia));
        const CKdMovie* film = topic->GetFilm();
        if (film != nullptr) {
            if (!film->Advices().empty()) {
                tabs_.advice = true;
                widget_.InsertTab(widget_.GetTabCount(), Text(kAdvices));
            }
            if (film->CountReviews(true) > 0) {
                tabs_.announce = true;
                widget_.InsertTab(widget_.GetTabCount(), Text(kAnnouncements));
            }
            if (HasLog(*film)) {
                tabs_.log = true;
                widget_.InsertTab(widget_.GetTabCount(), Text(kLog));
            }
            tabs_.reviews = ReviewsOf(*film);
            for (const CKdReview* each : tabs_.reviews)
                widget_.InsertTab(widget_.GetTabCount(), each->GetSourceNames());
        }
        chosen = ChooseTab(film, review);
    }

    // The pages are still dirty at this point, so this pass fills the log and sets the layout
    // without showing a page; RenderTab shows it once it is written.
    RefreshPanes();
    if (topic == nullptr)
        return;
    if (chosen >= 0) {
        widget_.SetCurrentTab(chosen);
        RenderTab(chosen);
        return;
    }
    if (widget_.GetCurrentTab() < 0)
        widget_.SetCurrentTab(0);
    if (widget_.GetCurrentTab() == 0)
        RenderOverview();
}

void DossierView::ShowCatalogueItem(std::int32_t index, std::int32_t award)
{
    if (host_ != nullptr)
        host_->SetNoArticleShown(index == -1);
    // The programme list's overview is no encyclopedia's.
    PutOverviewAway();
    // While a programme is shown catalogueFilm_ is -1, so the index alone would make a call with
    // -1 look like no change and leave the programme's tabs standing.
    if (index == catalogueFilm_ && GetProgramme() == nullptr)
        return;
    ClearTabs();
    catalogueFilm_ = index;
    shown_ = ProgrammeHandle();
    if (index == -1) {
        RefreshPanes();
        return;
    }
    widget_.InsertTab(0, Text(kEncyclopedia));
    Page(0).dirty = true;
    RefreshPanes();
    if (host_ != nullptr)
        host_->RecordHistory(index, award);
    widget_.SetCurrentTab(0);
    RenderTab(0);
}

void DossierView::ShowOverview(const DossierOverview& overview)
{
    overview_ = overview;
    if (GetProgramme() == nullptr && catalogueFilm_ == -1)
        widget_.SetOverview(overview_);
}

void DossierView::PutOverviewAway()
{
    if (overview_.IsEmpty())
        return;
    overview_ = DossierOverview();
    widget_.SetOverview(overview_);
}

void DossierView::Remember()
{
    // Both are copied first, because showing no programme resets them.
    keptProgramme_ = shown_;
    keptFilm_ = catalogueFilm_;
    ShowProgrammeDossier(nullptr, nullptr);
}

void DossierView::Restore()
{
    // The kept programme is resolved against the database open now; if that yields nothing and no
    // item was kept, the pane stays as it is. Both are dropped afterwards, so a second Restore
    // changes nothing.
    if (CKdTopic* topic = host_ == nullptr ? nullptr : keptProgramme_.Resolve(host_->GetDatabase()))
        ShowProgrammeDossier(topic, nullptr);
    else if (keptFilm_ != -1)
        ShowCatalogueItem(keptFilm_, -1);
    keptProgramme_ = ProgrammeHandle();
    keptFilm_ = -1;
}

// ---- pages ----

void DossierView::WriteMessage(DossierPage& page, const std::string& text)
{
    // A message page refers to no files and runs no scripts. Its text must be Windows-1251, as the
    // page's header declares, and is escaped so that it cannot act as markup.
    page.baseFolder.clear();
    page.scripts = false;
    page.WriteDocument("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">"
                       "</head><body><p>" +
                       EscapeXmlText(text) + "</p></body></html>");
}

void DossierView::WriteTransformed(DossierPage& page, const std::string& xml, Sheet sheet)
{
    page.baseFolder.clear();
    page.scripts = true;
    // An empty sheet and a failed transformation both end without HTML; the log tells them apart,
    // while the pane shows one message for both.
    const std::optional<std::string> html =
        sheets_[sheet].empty() ? std::nullopt : TransformXmlToString(xml, sheets_[sheet]);
    if (!html) {
        const std::string why = sheets_[sheet].empty() ? "is missing or unreadable" : "failed to transform";
        if (host_ != nullptr)
            host_->LogPageFailure(std::string("dossier pane: the style sheet ") + kSheetNames[sheet] + " " + why);
        WriteMessage(page, kd::Utf8ToCp1251("Страницу показать нельзя: таблица стилей ") + kSheetNames[sheet] +
                               kd::Utf8ToCp1251(" не годится."));
        return;
    }
    // The host is not tested here because WritePane returns early without one.
    const HtmlFolders folders = host_->GetHtmlFolders();
    WriteHtmlDocument(page, *html, folders);
    // The folder arrives in Windows-1251, while baseFolder is a UTF-8 path.
    page.baseFolder = kd::Cp1251ToUtf8(folders.design);
}

void DossierView::WriteReview(DossierPage& page, CKdReview& review)
{
    // Each export gets a base name of its own, ext001, ext002 and so on, so the reviews of one
    // programme do not overwrite each other's files.
    ++reviewCounter_;
    const std::string base = host_->GetCacheFolder() + kd::Format("ext%03ld", static_cast<long>(reviewCounter_));
    // Noted before the export, so the name is on the list for deletion even when the export fails.
    exported_.Add(kd::Cp1251ToUtf8(base));
    const std::optional<std::string> html = review.ExportFiles(base);
    if (!html) {
        host_->LogPageFailure("dossier pane: a review page could not be exported");
        WriteMessage(page, kd::Utf8ToCp1251("Страницу рецензии показать нельзя: её файлы не записаны."));
        return;
    }
    // An empty result is a review without text, as opposed to no result, which is a failed export.
    if (html->empty()) {
        WriteMessage(page, kd::Utf8ToCp1251("У этой рецензии нет текста."));
        return;
    }
    WriteHtmlDocument(page, *html, host_->GetHtmlFolders());
    page.baseFolder = kd::Cp1251ToUtf8(host_->GetCacheFolder());
    page.scripts = false;
}

// The pane says where the page is kept, the tab says what goes into it; behind the log tab the two
// numbers differ. A page that is not dirty is kept as written, so returning to a tab costs
// nothing.
void DossierView::WritePane(int tab, int pane)
{
    DossierPage& page = Page(pane);
    if (!page.dirty || host_ == nullptr)
        return;
    page.dirty = false;
    page.followsLinks = false;
    const CKdKernel* kernel = host_->GetKernel();
    if (catalogueFilm_ != -1) {
        page.followsLinks = true;
        if (DossierCatalogue* catalogue = host_->GetCatalogue())
            WriteTransformed(page, DossierXml::CatalogueItem(static_cast<std::uint32_t>(catalogueFilm_), *catalogue),
                             kCatalogueSheet);
        else
            WriteTransformed(page, "<Catalogue>\n</Catalogue>", kCatalogueSheet);
        return;
    }
    CKdTopic* topic = GetProgramme();
    if (topic == nullptr || kernel == nullptr)
        return;
    if (tab == 0 || tab == AdvicePosition() || tab == AnnouncePosition()) {
        page.followsLinks = tab == 0;
        const Sheet sheet = tab == 0 ? kOverviewSheet : tab == AdvicePosition() ? kAdviceSheet : kAnnounceSheet;
        // The three pages come from the same XML of the programme; only the style sheet differs.
        WriteTransformed(page, DossierXml::Programme(*topic, *kernel, host_->GetDatabase()), sheet);
    } else if (tab == 1) {
        page.followsLinks = true;
        WriteTransformed(page, DossierXml::CatalogueOfProgramme(*topic, host_->GetCatalogue()), kCatalogueSheet);
    } else {
        // A tab in front of the reviews would wrap round to a huge index and fail the size test
        // below. The stored pointer goes through LiveReview before it is used.
        const std::size_t index = static_cast<std::size_t>(tab - FirstReviewPosition());
        CKdReview* review = index < tabs_.reviews.size() ? LiveReview(tabs_.reviews[index]) : nullptr;
        if (review != nullptr)
            WriteReview(page, *review);
        else
            WriteMessage(page, kd::Utf8ToCp1251("Рецензия удалена."));
    }
}

void DossierView::RenderTab(int tab)
{
    const int pane = PaneOfTab(tab);
    // The log tab has no pane, so for it only the layout changes.
    if (pane >= 0) {
        WritePane(tab, pane);
        if (catalogueFilm_ != -1 && linkRefresh_) {
            // The page of a followed link is shown afresh once.
            linkRefresh_ = false;
            // With no pane counted as shown, Show cannot skip the page as unchanged.
            shownPane_ = -1;
        }
    }
    UpdatePaneVisibility();
}

void DossierView::RenderOverview()
{
    // Marked dirty so that the overview is written from the programme's present data even if a
    // page is kept.
    Page(0).dirty = true;
    RenderTab(0);
}

// ---- layout ----

void DossierView::Show(int pane, bool force)
{
    DossierPage& page = Page(pane);
    // The pane number alone does not tell whether the browser is up to date, since a page can be
    // rewritten in place; the generation does.
    if (!force && pane == shownPane_ && page.generation == shownGeneration_)
        return;
    widget_.ShowPage(page);
    shownPane_ = pane;
    shownGeneration_ = page.generation;
}

void DossierView::UpdatePaneVisibility()
{
    DossierWidget::PaneLayout layout;
    int visible = -1;
    if (GetProgramme() != nullptr) {
        layout.placeholder = false;
        layout.tabs = true;
        const int current = widget_.GetCurrentTab();
        layout.log = tabs_.log && current == LogPosition();
        visible = PaneOfTab(current);
    } else if (catalogueFilm_ != -1) {
        layout.placeholder = false;
        layout.tabs = true;
        visible = 0;
    }
    // A pane not written yet is not shown: its page would be stale.
    if (visible >= 0 && Page(visible).dirty)
        visible = -1;
    // The browser is hidden when the log is current, when the page still waits to be written and
    // when nothing is shown.
    layout.browser = visible >= 0;
    widget_.SetLayout(layout);
    if (visible >= 0)
        Show(visible, false);
}

void DossierView::FillLogList()
{
    widget_.ClearLog();
    const CKdMovie* film = ShownFilm();
    if (film == nullptr || !HasLog(*film))
        return;
    for (const std::string& line : film->SearchLog())
        widget_.AppendLog(line);
    const int position = LogPosition();
    // The log may get its first lines after the tabs were built, and then its tab is added here.
    // Comparing the title keeps a second log tab from appearing when one already stands there.
    if (position >= widget_.GetTabCount() || widget_.GetTabTitle(position) != Text(kLog)) {
        widget_.InsertTab(position, Text(kLog));
        // From here on PaneOfTab leaves the log out, so a review pushed from tab 2 to tab 3 still
        // has pane 2 and its written page.
        tabs_.log = true;
    }
}

void DossierView::RefreshPanes()
{
    FillLogList();
    UpdatePaneVisibility();
    widget_.Repaint();
}

// ---- deliveries ----

void DossierView::RefreshMovieTabs(const CKdMovie& film)
{
    if (&film != ShownFilm())
        return;
    // Must come first: it may insert the log tab, which moves the reviews one place on, before
    // their first position is read.
    FillLogList();
    const int first = FirstReviewPosition();
    const std::vector<const CKdReview*> reviews = ReviewsOf(film);
    for (std::size_t i = 0; i < reviews.size(); ++i) {
        const int position = first + static_cast<int>(i);
        const std::string title = reviews[i]->GetSourceNames();
        // The same title in the same place keeps its tab and page; only the pointer is renewed, so
        // that LiveReview finds the review. With tabs A and C and reviews A, B, C, B is inserted
        // second and C then matches in third place.
        if (i < tabs_.reviews.size() && position < widget_.GetTabCount() && widget_.GetTabTitle(position) == title) {
            tabs_.reviews[i] = reviews[i];
            continue;
        }
        widget_.InsertTab(position, title);
        tabs_.reviews.insert(tabs_.reviews.begin() + static_cast<std::ptrdiff_t>(std::min(i, tabs_.reviews.size())),
                             reviews[i]);
        // The reviews from here on moved to other panes.
        for (int tab = position; tab < widget_.GetTabCount(); ++tab)
            if (const int pane = PaneOfTab(tab); pane >= 0)
                Page(pane).dirty = true;
    }
    // Both pages are marked, but only the one in view is written now; the other waits until its
    // tab is opened. Tabs 0 and 1 are also panes 0 and 1.
    for (int tab = 0; tab < 2; ++tab) {
        Page(tab).dirty = true;
        if (widget_.GetCurrentTab() == tab)
            WritePane(tab, tab);
    }
    UpdatePaneVisibility();
    widget_.Repaint();
}

void DossierView::RefreshAdviceTab(const CKdMovie& film)
{
    if (&film != ShownFilm() || film.Advices().empty())
        return;
    // The advice tab stands right behind the two fixed ones, so its title at position 2 tells
    // whether it exists.
    if (widget_.GetTabCount() <= 2 || widget_.GetTabTitle(2) != Text(kAdvices)) {
        widget_.InsertTab(2, Text(kAdvices));
        tabs_.advice = true;
        // Every tab from here on shows another pane's page now.
        for (std::size_t pane = 2; pane < pages_.size(); ++pane)
            pages_[pane].dirty = true;
    } else {
        Page(2).dirty = true;
        // Written at once even if another tab is in view; the page reaches the browser only when
        // its own tab is current.
        WritePane(2, 2);
    }
    UpdatePaneVisibility();
    widget_.Repaint();
}

void DossierView::AppendLogLine(const CKdMovie& film)
{
    if (&film != ShownFilm())
        return;
    for (std::size_t line = static_cast<std::size_t>(widget_.GetLogCount()); line < film.SearchLog().size(); ++line)
        widget_.AppendLog(film.SearchLog()[line]);
}

void DossierView::ReloadStyleSheets()
{
    if (host_ != nullptr) {
        const HtmlFolders folders = host_->GetHtmlFolders();
        for (int sheet = 0; sheet < kSheetCount; ++sheet)
            sheets_[sheet] = FindDesignFile(kSheetNames[sheet], folders).value_or(std::string());
    }
    if (CKdTopic* topic = GetProgramme()) {
        // Showing nothing first gets past the early return for an unchanged programme, so the tabs
        // and pages are built anew with the new sheets.
        ShowProgrammeDossier(nullptr, nullptr);
        ShowProgrammeDossier(topic, nullptr);
    } else if (catalogueFilm_ != -1) {
        // Copied, because the call with -1 overwrites catalogueFilm_.
        const std::int32_t index = catalogueFilm_;
        ShowCatalogueItem(-1, -1);
        ShowCatalogueItem(index, -1);
    }
}

void DossierView::BlankAllPanes()
{
    // The dirty flags are left alone, so a page already written stays blank until something marks
    // it dirty.
    for (DossierPage& page : pages_)
        page.WriteDocument(std::string());
    widget_.BlankPage();
    shownPane_ = -1;
}

void DossierView::RefreshCurrentPane()
{
    int pane = -1;
    if (GetProgramme() != nullptr)
        pane = PaneOfTab(widget_.GetCurrentTab());
    else if (catalogueFilm_ != -1)
        pane = 0;
    if (pane < 0 || Page(pane).dirty)
        return;
    // The page written again stays where it was scrolled to.
    if (pane == shownPane_)
        KeepScroll();
    // Forced, since neither the pane nor its generation has changed and Show would otherwise do
    // nothing.
    Show(pane, true);
}

// ---- the user ----

void DossierView::KeepScroll()
{
    if (shownPane_ < 0)
        return;
    // The browser may answer from a loop of its own; what it answers is
    // kept for a page it still shows as it was written.
    const PageScroll scroll = widget_.GetScroll();
    // All of this is tested after the call, because shownPane_ and the pages may have changed
    // during it. A page rewritten meanwhile has a higher generation and keeps its start at the
    // top.
    if (shownPane_ >= 0 && static_cast<std::size_t>(shownPane_) < pages_.size()
        && pages_[static_cast<std::size_t>(shownPane_)].generation == shownGeneration_)
        pages_[static_cast<std::size_t>(shownPane_)].scroll = scroll;
}

void DossierView::OnTabChanged()
{
    if (host_ == nullptr || host_->GetViewMode() != 0)
        return;
    // The tab left keeps where its page was scrolled to.
    KeepScroll();
    const int current = widget_.GetCurrentTab();
    if (current < 0) {
        rememberedTitle_.clear();
    } else {
        const std::string title = widget_.GetTabTitle(current);
        // The title is remembered so that the next programme opens on a like tab. A remembered
        // title found in the new tab's title is kept, as ChooseTab compares it with single source
        // names and not with a review's whole title.
        if (rememberedTitle_.empty() || !FindWord(title, kd::ToLower(rememberedTitle_), true))
            rememberedTitle_ = title;
    }
    RenderTab(current);
    widget_.FocusTabs();
}

void DossierView::SelectTabByCommand(int number)
{
    const int tab = number - kFirstTabCommand;
    if (host_ == nullptr || host_->GetViewMode() != 0 || tab < 0 || tab >= widget_.GetTabCount() ||
        tab == widget_.GetCurrentTab())
        return;
    widget_.SetCurrentTab(tab);
    // KeepScroll goes by shownPane_ and not by the current tab, so the page being left is still
    // the one saved although the tab has already switched.
    OnTabChanged();
}

bool DossierView::CanShowDossierDialog() const
{
    return host_ != nullptr && host_->GetViewMode() == 0 && GetProgramme() != nullptr;
}

void DossierView::ShowDossierDialog()
{
    if (!CanShowDossierDialog())
        return;
    CKdTopic* topic = GetProgramme();
    const CKdReview* review = nullptr;
    if (!host_->RunDossierDialog(*topic, review))
        return;
    // The dialog may have changed the film and its reviews.
    topic = GetProgramme();
    // The programme was fetched again after the dialog and may be gone, in which case nothing is
    // refreshed.
    if (topic == nullptr)
        return;
    exported_.DeleteAll();
    host_->UpdateTitleCells(*topic);
    // Without this step the unchanged programme would meet the early return, and neither the edits
    // nor the review picked in the dialog would show.
    ShowProgrammeDossier(nullptr, nullptr);
    ShowProgrammeDossier(topic, review);
    host_->OnProgrammeEdited(*topic);
}

void DossierView::FollowLink(const std::string& url)
{
    const DossierLink link = DossierLink::Parse(url);
    if (link.kind != DossierLink::Kind::Open || host_ == nullptr)
        return;
    DossierCatalogue* catalogue = host_->GetCatalogue();
    // The index comes from the text of a page and may name nothing in the open encyclopedia, so it
    // is checked before the main window is asked to show it.
    if (catalogue == nullptr || !catalogue->HasItem(link.mode, link.role, link.index))
        return;
    // Set before the call, because RenderTab uses the flag up when it shows the item.
    linkRefresh_ = true;
    host_->OpenEncyclopedia(link.mode, link.index, link.role);
}
