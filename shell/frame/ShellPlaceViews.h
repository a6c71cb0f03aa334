#pragma once
// The running program's views as the history and bookmark commands restore
// a place in them. The place's title entry, award and tabs come from the
// settings too, so they are checked against the open encyclopedia before
// the grid is told them.

#include "shell/PlaceViews.h"

class KadrumShell;

class ShellPlaceViews : public PlaceViews {
public:
    explicit ShellPlaceViews(KadrumShell& shell) : shell_(shell) {}

    bool MatchesPlace(const CKdHistoryItem& place) override;
    void ShowPlace(const CKdHistoryItem& place) override;
    void SelectPlaceRow(const CKdHistoryItem& place) override;
    void ApplyBarSettings() override;

private:
    KadrumShell& shell_;
};
