#pragma once
// The commands of the navigation history, the bookmarks and the disc-cover
// list, which restore places in the views. Their enabling rules are the
// commands' own (NavigationHistory, the cover list).

class HistoryCommands {
public:
    virtual ~HistoryCommands() = default;

    virtual void ShowNextArticle() = 0;
    virtual void ShowPreviousArticle() = 0;
    virtual void AddBookmark() = 0;
    virtual void ShowBookmarks() = 0;
    virtual void AddToCoverList() = 0;
    virtual void ShowCoverWizard() = 0;
};
