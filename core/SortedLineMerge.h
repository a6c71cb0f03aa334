#pragma once
// Adds lines to a list that is kept in ascending order ignoring case, as
// the auto-selection lists are: a line equal to a listed one ignoring case
// is dropped, another goes where a binary search puts it. The list may have
// come unsorted (filled in entry order from a database or a settings file),
// so a line already listed is found wherever it stands. Texts are
// Windows-1251.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

class SortedLineMerge {
public:
    // Works on the list, which must outlive the merge and change only
    // through it.
    explicit SortedLineMerge(std::vector<std::string>& lines);

    // The position the line was inserted at, nothing when it was dropped.
    std::optional<std::size_t> Insert(const std::string& line);

private:
    std::vector<std::string>& lines_;
    // The listed lines lower-cased.
    std::unordered_set<std::string> listed_;
};
