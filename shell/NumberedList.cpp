#include "shell/NumberedList.h"

#include <algorithm>

NumberedList::NumberedList(std::string_view section, std::string_view countName)
    : section_(section), countName_(countName)
{
}

int NumberedList::Count(const kd::SettingsStore& store) const
{
    return std::max(0, store.GetNumber(section_, countName_, 0));
}

void NumberedList::Rewrite(kd::SettingsStore& store, int count, const std::function<void(int index)>& writeEntry) const
{
    store.DeleteSection(section_);
    store.SetNumber(section_, countName_, count);
    for (int index = 0; index < count; ++index)
        writeEntry(index);
    // The registry wrote through at once; a list must survive a crash too.
    store.Flush();
}
