/*
 * Keeps the visited places in a list, oldest first, with a position that is -1 unless history
 * navigation has set it. Record() and MoveToNewest() append and reset the position;
 * PreviousIndex() and the CanGo methods read list and position without changing them. The caller
 * shows the chosen entry and reports it through SetPosition().
 */
#include "shell/NavigationHistory.h"

#include <algorithm>

void NavigationHistory::Clear()
{
    entries_.clear();
    position_ = -1;
}

bool NavigationHistory::Record(const CKdHistoryItem& place)
{
    // Tested before the duplicate check, so even a repeated place uses up the suppression.
    if (suppressNext_) {
        suppressNext_ = false;
        return false;
    }
    if (!entries_.empty() && *entries_.back() == place)
        return false;
    entries_.push_back(std::make_unique<CKdHistoryItem>(place));
    position_ = -1;
    Trim();
    return true;
}

void NavigationHistory::MoveToNewest(const CKdHistoryItem& entry)
{
    // Copied first: the entry may be the very object about to leave the list.
    auto copy = std::make_unique<CKdHistoryItem>(entry);
    // Compares addresses, not values: an equal entry elsewhere in the list stays.
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&entry](const std::unique_ptr<CKdHistoryItem>& item) { return item.get() == &entry; });
    if (found != entries_.end())
        entries_.erase(found);
    entries_.push_back(std::move(copy));
    position_ = -1;
    Trim();
}

std::int32_t NavigationHistory::PreviousIndex(std::uint8_t viewMode) const
{
    const auto size = static_cast<std::int32_t>(entries_.size());
    if (size == 0)
        return -1;
    if (viewMode == 0 || (noArticleShown_ && position_ == -1))
        return size - 1;
    // At -1 the newest entry is taken to be on screen, so the step goes to the one before it: with
    // 5 entries index 3, then 2 once the position is 3.
    if (position_ == -1)
        return size == 1 ? 0 : size - 2;
    return position_ - 1;
}

bool NavigationHistory::CanGoPrevious(std::uint8_t viewMode) const
{
    if (entries_.empty())
        return false;
    if (viewMode == 0)
        return true;
    if (noArticleShown_ && position_ == -1)
        return true;
    // A lone entry is worth going to just when it belongs to another view mode.
    if (entries_.size() == 1 && position_ == -1)
        return entries_.front()->GetViewMode() != viewMode;
    return entries_.size() >= 2 && position_ != 0;
}

bool NavigationHistory::CanGoNext(std::uint8_t viewMode) const
{
    return viewMode != 0 && position_ != -1 && position_ < static_cast<std::int32_t>(entries_.size()) - 1;
}

// Both callers reset the position to -1 first, so dropping entries from the front cannot leave it
// pointing at the wrong place. With 1000 entries the oldest one goes.
void NavigationHistory::Trim()
{
    if (entries_.size() > kMaxEntries)
        entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(kMaxEntries));
}
