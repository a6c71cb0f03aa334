/*
 * Returns the views to stored places and runs the bookmark and cover commands. The next and
 * previous commands pick an index, which is range-checked and then shown through GoToHistoryItem,
 * and a bookmark chosen in the dialog ends there too. That method switches the view mode first,
 * then lets the views select or load the place, with history recording suppressed meanwhile.
 */
#include "shell/HistoryPlaces.h"

#include "core/ShowMessageBox.h"
#include "platform/text/Cp1251.h"
#include "shell/PlaceViews.h"

namespace {

constexpr std::uint8_t kLastViewMode = 4;

void Tell(const char* utf8) { ShowMessageBox(kd::Utf8ToCp1251(utf8), kMbIconInformation); }

} // namespace

HistoryPlaces::HistoryPlaces(CKdApp& app, PlaceViews& views, BookmarksDialog bookmarks, CoverWizard cover)
    : app_(app), views_(views), bookmarks_(std::move(bookmarks)), cover_(std::move(cover))
{
}

bool HistoryPlaces::GoToHistoryItem(const CKdHistoryItem& entry, bool record)
{
    // Checked before anything is touched, so a refused entry leaves history and views as they
    // were. Modes 0 to 4 pass, 5 is refused.
    if (entry.GetViewMode() > kLastViewMode)
        return false;
    // The entry may be the very history entry that recording moves.
    const CKdHistoryItem place = entry;
    NavigationHistory& history = app_.GetHistory();
    if (record)
        history.MoveToNewest(entry);
    app_.SetViewMode(place.GetViewMode());
    // Must precede the calls to the views, because showing an article can itself record a history
    // entry.
    history.SuppressNextRecord();
    // When the views already match the place, selecting its row is enough and nothing is loaded
    // again.
    if (views_.MatchesPlace(place))
        views_.SelectPlaceRow(place);
    else
        views_.ShowPlace(place);
    views_.ApplyBarSettings();
    // A restore that showed no new article recorded nothing: the next place
    // the user visits must not be skipped.
    history.ClearSuppression();
    return true;
}

bool HistoryPlaces::GoToHistoryIndex(std::int32_t index)
{
    NavigationHistory& history = app_.GetHistory();
    // With three entries, 0 to 2 pass while -1 and 3 give false; an empty history refuses every
    // index. The sign is tested before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= history.Size())
        return false;
    history.SetPosition(index);
    // Not recorded, so stepping back and forth leaves the order of the entries alone.
    return GoToHistoryItem(history.At(static_cast<std::size_t>(index)), false);
}

void HistoryPlaces::ShowNextArticle()
{
    const NavigationHistory& history = app_.GetHistory();
    if (history.CanGoNext(app_.GetViewMode()))
        GoToHistoryIndex(history.NextIndex());
}

void HistoryPlaces::ShowPreviousArticle()
{
    const NavigationHistory& history = app_.GetHistory();
    if (history.CanGoPrevious(app_.GetViewMode()))
        GoToHistoryIndex(history.PreviousIndex(app_.GetViewMode()));
}

void HistoryPlaces::AddBookmark()
{
    switch (app_.AddBookmark()) {
    case CKdApp::AddResult::Added: Tell("Закладка добавлена с список!"); break;
    case CKdApp::AddResult::AlreadyThere: Tell("Такая закладка уже была добавлена!"); break;
    case CKdApp::AddResult::NoPlace: break;
    }
}

void HistoryPlaces::ShowBookmarks()
{
    if (app_.GetBookmarks().empty()) {
        Tell("Нет ни одной закладки!");
        return;
    }
    // Calling an empty std::function would throw, so a missing dialog ends the command quietly.
    if (!bookmarks_)
        return;
    const BookmarksResult result = bookmarks_(app_.GetBookmarks());
    // Keeping the edited list and going to a place are independent results; the list is saved
    // first.
    if (result.kept)
        app_.SaveBookmarks();
    if (result.show)
        GoToHistoryItem(*result.show, true);
}

void HistoryPlaces::AddToCoverList()
{
    switch (app_.AddToCoverList()) {
    case CKdApp::AddResult::Added: Tell("Описание фильма добавлено к обложке диска!"); break;
    case CKdApp::AddResult::AlreadyThere: Tell("Описание фильма уже было добавлено к обложке диска!"); break;
    case CKdApp::AddResult::NoPlace: break;
    }
}

void HistoryPlaces::ShowCoverWizard()
{
    if (cover_)
        cover_();
}
