#pragma once
// Where a wizard goes when a page's Back or Next handler has answered: 0 is
// the neighbouring page in that direction, -1 keeps the page, any other value
// is the resource number of the page to jump to.

#include <cstddef>
#include <optional>
#include <vector>

class WizardNavigation {
public:
    static constexpr int kNeighbour = 0;
    static constexpr int kStay = -1;

    enum class Direction { Back = -1, Next = 1 };

    // The resource numbers of the pages in their order.
    explicit WizardNavigation(std::vector<int> pageIds);

    // The index of the page to show, or nothing to stay: also when there is
    // no neighbour that way or no page has the number.
    std::optional<std::size_t> Target(std::size_t current, Direction direction, int answer) const;

    // The page that comes after `index` in the direction, when a page does
    // not let itself be shown; nothing past the ends.
    std::optional<std::size_t> Beyond(std::size_t index, Direction direction) const;

private:
    std::vector<int> pageIds_;
};
