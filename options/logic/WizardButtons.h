#pragma once
// What the buttons of a wizard sheet show for a page's button set (any
// combination of Back 1, Next 2, Finish 4 and the disabled Finish 8): Back
// is enabled with its flag; Finish, when asked for, takes the place of Next,
// enabled or not; without either Next stays in its place, disabled.

class WizardButtons {
public:
    static constexpr unsigned kBack = 1;
    static constexpr unsigned kNext = 2;
    static constexpr unsigned kFinish = 4;
    // Finish shown but not yet to be pressed, as where a choice must come
    // first.
    static constexpr unsigned kDisabledFinish = 8;

    explicit WizardButtons(unsigned set);

    unsigned GetSet() const { return set_; }
    bool IsBackEnabled() const { return (set_ & kBack) != 0; }
    bool IsNextShown() const { return !IsFinishShown(); }
    bool IsNextEnabled() const { return IsNextShown() && (set_ & kNext) != 0; }
    bool IsFinishShown() const { return (set_ & (kFinish | kDisabledFinish)) != 0; }
    bool IsFinishEnabled() const { return (set_ & kFinish) != 0; }

    bool operator==(const WizardButtons&) const = default;

private:
    unsigned set_;
};
