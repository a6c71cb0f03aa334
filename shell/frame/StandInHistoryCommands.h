#pragma once
// The navigation history, bookmarks and disc-cover commands until the views
// they restore places in exist: they do nothing.

#include "shell/HistoryCommands.h"

class StandInHistoryCommands : public HistoryCommands {
public:
    void ShowNextArticle() override {}
    void ShowPreviousArticle() override {}
    void AddBookmark() override {}
    void ShowBookmarks() override {}
    void AddToCoverList() override {}
    void ShowCoverWizard() override {}
};
