#pragma once
// How a menu item, toolbar button or accelerator of a command shows: whether
// it can be chosen and whether it carries a check mark.

struct CommandState {
    bool enabled = true;
    bool checked = false;

    bool operator==(const CommandState&) const = default;
};
