/*
 * Edits a working copy of the filter list around one selected line. Construction and Confirm write
 * the list to the store; the methods between them change memory only, and Cancel reloads what was
 * last saved. The selection is kept at -1 or a valid index, which the methods rely on when they
 * index filters_.
 */
#include "views/logic/FilterListEditor.h"

#include <utility>

FilterListEditor::FilterListEditor(std::vector<CKdFilter> filters, kd::SettingsStore& store)
    : filters_(std::move(filters)), store_(store)
{
    CKdFilter::SaveListToRegistry(store_, CKdFilter::kViewSection, filters_);
    Select(0);
}

void FilterListEditor::Select(int line)
{
    selection_ = line >= 0 && static_cast<std::size_t>(line) < filters_.size() ? line : -1;
}

FilterListEditor::Buttons FilterListEditor::GetButtons() const
{
    if (selection_ < 0)
        return {};
    // With a single filter the line is both first and last, so it can be changed and removed but
    // not moved.
    const bool last = static_cast<std::size_t>(selection_) + 1 == filters_.size();
    return {true, true, selection_ > 0, !last};
}

const CKdFilter* FilterListEditor::GetSelected() const
{
    return selection_ < 0 ? nullptr : &filters_[static_cast<std::size_t>(selection_)];
}

void FilterListEditor::Insert(CKdFilter filter)
{
    // The old selected filter slides down one line, so the same index now names the new one.
    const int at = selection_ < 0 ? 0 : selection_;
    filters_.insert(filters_.begin() + at, std::move(filter));
    selection_ = at;
}

void FilterListEditor::ReplaceSelection(CKdFilter filter)
{
    if (selection_ >= 0)
        filters_[static_cast<std::size_t>(selection_)] = std::move(filter);
}

void FilterListEditor::RemoveSelection()
{
    if (selection_ < 0)
        return;
    filters_.erase(filters_.begin() + selection_);
    // Select checks against the shortened list: removing the only filter asks for 0 and gets -1.
    Select(selection_ > 0 ? selection_ - 1 : 0);
}

void FilterListEditor::MoveUp()
{
    if (selection_ > 0)
        Swap(selection_ - 1);
}

void FilterListEditor::MoveDown()
{
    if (selection_ >= 0 && static_cast<std::size_t>(selection_) + 1 < filters_.size())
        Swap(selection_ + 1);
}

void FilterListEditor::Swap(int other)
{
    std::swap(filters_[static_cast<std::size_t>(selection_)], filters_[static_cast<std::size_t>(other)]);
    selection_ = other;
}

bool FilterListEditor::Confirm()
{
    if (filters_.empty())
        return false;
    CKdFilter::SaveListToRegistry(store_, CKdFilter::kViewSection, filters_);
    return true;
}

void FilterListEditor::Cancel()
{
    filters_ = CKdFilter::LoadListFromRegistry(store_, CKdFilter::kViewSection);
    Select(0);
}
