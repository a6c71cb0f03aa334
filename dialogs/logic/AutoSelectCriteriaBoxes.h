#pragma once
// The check boxes of the auto-selection settings that edit the criteria word,
// each by its control number: the wishes, colour, sound, epoch and region
// permissions of the general tab, the two festival options and the two list
// options. A list option's box shows the inverse of its bit ("ignore the
// restrictions" checked while the bit is clear). The bits no box edits are
// kept as they are.

#include <cstdint>
#include <vector>

class AutoSelectCriteriaBoxes {
public:
    struct Box {
        int control;
        std::uint32_t mask;
        bool inverted;
        // On the general tab, where "Выделить все" and "Снять отметки" act.
        bool general;
    };

    static const std::vector<Box>& All();

    explicit AutoSelectCriteriaBoxes(std::uint32_t word) : word_(word) {}

    std::uint32_t GetWord() const { return word_; }
    // False for a control that is no box of the word.
    bool IsChecked(int control) const;
    void SetChecked(int control, bool checked);
    // Every box of the general tab.
    void SetAllGeneral(bool checked);

private:
    std::uint32_t word_;
};
