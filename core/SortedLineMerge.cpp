/*
 * Pairs a set of lower-cased lines, which detects duplicates, with a binary search for the
 * position.
 */
#include "core/SortedLineMerge.h"

#include <iterator>

#include "platform/text/Cp1251.h"

SortedLineMerge::SortedLineMerge(std::vector<std::string>& lines) : lines_(lines)
{
    for (const std::string& line : lines_)
        listed_.insert(kd::ToLower(line));
}

std::optional<std::size_t> SortedLineMerge::Insert(const std::string& line)
{
    if (!listed_.insert(kd::ToLower(line)).second)
        return std::nullopt;
    std::size_t low = 0;
    std::size_t high = lines_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        // Equal lines send the search right. Adding "b" to "a", "c" tests "c", then "a", and
        // inserts at 1.
        if (kd::CompareNoCase(line, lines_[middle]) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(low), line);
    return low;
}
