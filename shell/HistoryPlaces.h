#pragma once
// The commands of the navigation history, the bookmarks and the disc-cover
// list: a stored place shown again (recorded as the newest history entry or
// not), the previous and next article, a bookmark or a cover film added from
// the place shown, the bookmarks dialog and the cover wizard.
//
// Entries come from the settings and the settings file as well as from the
// views, so an index is followed only inside the history and a view mode
// only when it is one of the program's.

#include <functional>
#include <optional>

#include "dialogs/logic/BookmarkTree.h"
#include "shell/CKdApp.h"
#include "shell/HistoryCommands.h"

class PlaceViews;

class HistoryPlaces : public HistoryCommands {
public:
    using BookmarksResult = ::BookmarksResult;
    // Runs the dialog on the application's bookmarks; it reorders and
    // deletes in the list only when kept.
    using BookmarksDialog = std::function<BookmarksResult(CKdApp::ItemList& bookmarks)>;
    using CoverWizard = std::function<void()>;

    HistoryPlaces(CKdApp& app, PlaceViews& views, BookmarksDialog bookmarks, CoverWizard cover);

    // Shows the place; with record it becomes the newest history entry.
    // False, nothing changed, for a place of no view mode of the program.
    bool GoToHistoryItem(const CKdHistoryItem& entry, bool record);
    // Shows history entry `index` without recording it; false outside the history.
    bool GoToHistoryIndex(std::int32_t index);

    // ---- HistoryCommands ----
    void ShowNextArticle() override;
    void ShowPreviousArticle() override;
    void AddBookmark() override;
    void ShowBookmarks() override;
    void AddToCoverList() override;
    void ShowCoverWizard() override;

private:
    CKdApp& app_;
    PlaceViews& views_;
    BookmarksDialog bookmarks_;
    CoverWizard cover_;
};
