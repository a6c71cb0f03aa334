/*
 * Keeps the texts in a map behind one mutex, which Set, Find and Clear each hold throughout.
 */
#include "shell/StringTable.h"

StringTable& StringTable::Program()
{
    static StringTable table;
    return table;
}

void StringTable::Set(unsigned id, std::string_view text)
{
    const std::lock_guard lock(mutex_);
    texts_[id] = std::string(text);
}

std::optional<std::string> StringTable::Find(unsigned id) const
{
    const std::lock_guard lock(mutex_);
    const auto found = texts_.find(id);
    if (found == texts_.end())
        return std::nullopt;
    // Copied while the lock is held, so a later Set or Clear cannot affect the caller's text.
    return found->second;
}

void StringTable::Clear()
{
    const std::lock_guard lock(mutex_);
    texts_.clear();
}
