#pragma once
// The commands one handler answers, each with what it does and its enabling
// rule. A command whose rule disables it is not carried out, as a disabled
// menu item or accelerator would not be.

#include <functional>
#include <map>

#include "shell/CommandState.h"

class CommandTable {
public:
    using Action = std::function<void()>;
    using Update = std::function<CommandState()>;

    // Without an update the command is always enabled. A second entry for
    // the same id replaces the first.
    void Add(int id, Action action, Update update = {});

    bool Handles(int id) const { return entries_.contains(id); }
    // Nothing for an id not in the table or disabled.
    void Execute(int id) const;
    // Enabled and unchecked for an id not in the table.
    CommandState GetState(int id) const;

private:
    struct Entry {
        Action action;
        Update update;
    };
    std::map<int, Entry> entries_;
};
