/*
 * Turns a page handler's answer into an index into the page list, or nothing to stay; Target
 * leaves the neighbour case to Beyond.
 */
#include "options/logic/WizardNavigation.h"

#include <algorithm>
#include <utility>

WizardNavigation::WizardNavigation(std::vector<int> pageIds) : pageIds_(std::move(pageIds)) {}

std::optional<std::size_t> WizardNavigation::Target(std::size_t current, Direction direction, int answer) const
{
    if (current >= pageIds_.size() || answer == kStay)
        return std::nullopt;
    if (answer == kNeighbour)
        return Beyond(current, direction);
    // When a number occurs twice in the list, its first place wins.
    const auto page = std::find(pageIds_.begin(), pageIds_.end(), answer);
    if (page == pageIds_.end())
        return std::nullopt;
    return static_cast<std::size_t>(page - pageIds_.begin());
}

std::optional<std::size_t> WizardNavigation::Beyond(std::size_t index, Direction direction) const
{
    // An index equal to the page count is accepted here: with 4 pages, going back from 4 gives 3.
    if (direction == Direction::Back)
        return index > 0 && index <= pageIds_.size() ? std::optional<std::size_t>(index - 1) : std::nullopt;
    return index + 1 < pageIds_.size() ? std::optional<std::size_t>(index + 1) : std::nullopt;
}
