#pragma once
// The navigation history, bookmarks and disc-cover list commands until the
// views they restore places in exist: they do nothing, but for the cover
// wizard, which runs through the function given.

#include <functional>
#include <utility>

#include "shell/HistoryCommands.h"

class StandInHistoryCommands : public HistoryCommands {
public:
    explicit StandInHistoryCommands(std::function<void()> coverWizard = {}) : coverWizard_(std::move(coverWizard)) {}

    void ShowNextArticle() override {}
    void ShowPreviousArticle() override {}
    void AddBookmark() override {}
    void ShowBookmarks() override {}
    void AddToCoverList() override {}
    void ShowCoverWizard() override
    {
        if (coverWizard_)
            coverWizard_();
    }

private:
    std::function<void()> coverWizard_;
};
