/*
 * Keeps a list of texts without adding case-insensitive duplicates, placing each new line before
 * the first greater one. Replace is a removal followed by Add, so an edited line moves to where
 * its new text belongs.
 */
#include "dialogs/logic/AutoSelectLineList.h"

#include "platform/text/Cp1251.h"

std::size_t AutoSelectLineList::FindEqual(const std::string& text) const
{
    // The whole list is searched: lists read from exchange files or built by
    // the new-database wizard need not be in order.
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (kd::CompareNoCase(lines_[i], text) == 0)
            return i;
    return lines_.size();
}

std::size_t AutoSelectLineList::FirstGreater(const std::string& text) const
{
    // Stops at the first greater line, so in a list that is not in order the lines after it have
    // no say.
    std::size_t i = 0;
    while (i < lines_.size() && kd::CompareNoCase(lines_[i], text) <= 0)
        ++i;
    return i;
}

AutoSelectLineList::Placement AutoSelectLineList::Add(const std::string& line)
{
    if (const std::size_t equal = FindEqual(line); equal < lines_.size())
        return {equal, true};
    const std::size_t at = FirstGreater(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
    return {at, false};
}

AutoSelectLineList::Placement AutoSelectLineList::Replace(std::size_t index, const std::string& line)
{
    if (index >= lines_.size())
        return Add(line);
    // Tested before the erase, so a refused edit loses nothing. Changing "Lang" to "LANG" equals
    // the line itself and leaves the old spelling.
    if (const std::size_t equal = FindEqual(line); equal < lines_.size())
        return {equal, true};
    // No equal line is left at this point, so Add is sure to insert. Replacing "a" in "a", "c",
    // "e" by "d" leaves "c", "e" and puts "d" at 1.
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    return Add(line);
}

void AutoSelectLineList::Remove(std::size_t index)
{
    if (index < lines_.size())
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
}
