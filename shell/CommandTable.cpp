/*
 * Runs commands from a map by id, consulting the enabling rule at the moment of execution.
 */
#include "shell/CommandTable.h"

#include <utility>

void CommandTable::Add(int id, Action action, Update update)
{
    entries_[id] = Entry {std::move(action), std::move(update)};
}

void CommandTable::Execute(int id) const
{
    const auto it = entries_.find(id);
    if (it == entries_.end() || !GetState(id).enabled)
        return;
    // An empty action is skipped, since calling an empty std::function throws
    // std::bad_function_call.
    if (it->second.action)
        it->second.action();
}

CommandState CommandTable::GetState(int id) const
{
    const auto it = entries_.find(id);
    if (it == entries_.end() || !it->second.update)
        return {};
    return it->second.update();
}
