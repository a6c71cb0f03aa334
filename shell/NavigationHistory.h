#pragma once
// The places the user visited in the encyclopedia, oldest first, so that the
// previous- and next-article commands step back and forth like a browser.
// It holds at most kMaxEntries places.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "views/logic/CKdHistoryItem.h"

class NavigationHistory {
public:
    static constexpr std::size_t kMaxEntries = 999;

    bool IsEmpty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    const CKdHistoryItem& At(std::size_t index) const { return *entries_.at(index); }
    // Null when the history is empty.
    const CKdHistoryItem* Newest() const { return entries_.empty() ? nullptr : entries_.back().get(); }
    void Clear();

    // The entry shown by history navigation; -1 when the view was reached otherwise.
    std::int32_t GetPosition() const { return position_; }
    void SetPosition(std::int32_t position) { position_ = position; }

    // Set while the dossier pane shows no encyclopedia item.
    bool IsNoArticleShown() const { return noArticleShown_; }
    void SetNoArticleShown(bool on) { noArticleShown_ = on; }

    // The next Record is skipped once: the application is restoring a place
    // and the tree will report it.
    void SuppressNextRecord() { suppressNext_ = true; }
    bool IsRecordSuppressed() const { return suppressNext_; }
    // The restore is over; a suppression it left unused goes.
    void ClearSuppression() { suppressNext_ = false; }

    // The tree shows a place. Skipped when suppressed (which clears it) or
    // when the newest entry equals it; otherwise appended as the newest, and
    // the position becomes -1. True when appended.
    bool Record(const CKdHistoryItem& place);

    // A place shown again and recorded as the newest: the very entry leaves
    // the history when it is in it, and a copy is appended; the position
    // becomes -1. The entry may belong to the history or to another list.
    void MoveToNewest(const CKdHistoryItem& entry);

    // Which entry the previous-article command shows, for the current view
    // mode; -1 when the history is empty.
    std::int32_t PreviousIndex(std::uint8_t viewMode) const;
    bool CanGoPrevious(std::uint8_t viewMode) const;
    // Which entry the next-article command shows.
    std::int32_t NextIndex() const { return position_ + 1; }
    bool CanGoNext(std::uint8_t viewMode) const;

private:
    void Trim();

    std::vector<std::unique_ptr<CKdHistoryItem>> entries_;
    std::int32_t position_ = -1;
    bool suppressNext_ = false;
    bool noArticleShown_ = false;
};
