#pragma once
// The views as the history and bookmark commands restore a stored place in
// them: the tree tells whether it shows the place already, the grid, tree
// and dossier rebuild for it, or the grid only selects its row; the frame
// applies its bars afterwards.

class CKdHistoryItem;

class PlaceViews {
public:
    virtual ~PlaceViews() = default;

    // Whether the tree's selection is the place's path (and search text).
    virtual bool MatchesPlace(const CKdHistoryItem& place) = 0;
    // The grid's tabs for the place with its row to select, the tree rebuilt
    // for the view mode with the place's path selected, the dossier laid out.
    virtual void ShowPlace(const CKdHistoryItem& place) = 0;
    // The tree shows the place already: the grid selects its row (the award's
    // row in the festivals mode).
    virtual void SelectPlaceRow(const CKdHistoryItem& place) = 0;
    virtual void ApplyBarSettings() = 0;
};
