#pragma once
// The check boxes of the new-database wizard's detailed pages, each bound
// to one bit of the criteria word: showing a page checks the boxes of the
// bits set, leaving it stores each box into its bit and leaves the other
// bits alone.

#include <cstdint>
#include <span>
#include <vector>

struct CriteriaCheckBox {
    // The control's name in the page's layout.
    const char* control;
    std::uint32_t bit;
};

class CriteriaCheckBoxes {
public:
    static const std::vector<CriteriaCheckBox>& Hits();
    static const std::vector<CriteriaCheckBox>& Epochs();
    static const std::vector<CriteriaCheckBox>& Cultures();
    static const std::vector<CriteriaCheckBox>& Festivals();

    // The boxes' states for the word, in the boxes' order.
    static std::vector<bool> Show(std::span<const CriteriaCheckBox> boxes, std::uint32_t criteria);
    // The word with the boxes' bits taken from the states.
    static std::uint32_t Store(std::span<const CriteriaCheckBox> boxes, const std::vector<bool>& states,
                               std::uint32_t criteria);
};
