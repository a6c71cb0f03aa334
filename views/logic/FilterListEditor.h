#pragma once
// The list of view filters as the filters dialog edits it: the list in the
// dialog's order with one line selected or none, what the buttons may do
// for that line, a new filter put in before the selected one, and the list
// kept or given up against the settings store. Opening writes the list as it
// stands into "Filters\View", so that giving up can read it back whatever
// was changed meanwhile.

#include <vector>

#include "platform/settings/SettingsStore.h"
#include "views/logic/CKdFilter.h"

class FilterListEditor {
public:
    struct Buttons {
        bool change = false;
        bool remove = false;
        bool up = false;
        bool down = false;
        bool operator==(const Buttons&) const = default;
    };

    // The filters are copied; the store is borrowed and written at once.
    FilterListEditor(std::vector<CKdFilter> filters, kd::SettingsStore& store);

    const std::vector<CKdFilter>& Filters() const { return filters_; }
    // -1 for none.
    int GetSelection() const { return selection_; }
    // An index naming no line selects none.
    void Select(int line);
    Buttons GetButtons() const;
    const CKdFilter* GetSelected() const;

    // Before the selected line (at the top without one), selected.
    void Insert(CKdFilter filter);
    void ReplaceSelection(CKdFilter filter);
    // The line before it (the first when the first went) is selected.
    void RemoveSelection();
    // The selected filter changes places with its neighbour; the selection
    // moves with it.
    void MoveUp();
    void MoveDown();

    // False, and nothing is written, when the list is empty: at least one
    // filter must be left.
    bool Confirm();
    // The list as it was on opening, read back from the store.
    void Cancel();

private:
    void Swap(int other);

    std::vector<CKdFilter> filters_;
    kd::SettingsStore& store_;
    int selection_ = -1;
};
