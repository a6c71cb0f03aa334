/*
 * Folds the chosen lists of one set into another, each list through its own merge, and tells
 * whether a line was gained.
 */
#include "core/AutoSelectLines.h"

#include "core/SortedLineMerge.h"

namespace {

bool MergeList(const std::vector<std::string>& read, std::vector<std::string>& lines)
{
    SortedLineMerge merge(lines);
    bool added = false;
    // Insert stands left of the || so that it runs for lines after the first one added.
    for (const std::string& line : read)
        added = merge.Insert(line).has_value() || added;
    return added;
}

} // namespace

bool AutoSelectLines::Merge(const AutoSelectLines& read, const Kinds& chosen)
{
    bool added = false;
    if (chosen.directors)
        added = MergeList(read.directors, directors) || added;
    if (chosen.movies)
        added = MergeList(read.movies, movies) || added;
    if (chosen.patterns)
        added = MergeList(read.patterns, patterns) || added;
    return added;
}
