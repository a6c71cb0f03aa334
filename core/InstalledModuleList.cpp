/*
 * Reads a folder's list once, in the constructor, and keeps it in memory until Save writes it
 * back. Names from disk go through the same Add as names from callers, so both obey one rule:
 * plain file names, no duplicates. Add and Remove change only the memory, and a caller must call
 * Save to keep the change.
 */
#include "core/InstalledModuleList.h"

#include <algorithm>
#include <utility>

#include "platform/archive/DiskFile.h"
#include "platform/archive/FileException.h"
#include "platform/module/PlainFileName.h"
#include "platform/text/StringOps.h"

InstalledModuleList::InstalledModuleList(std::filesystem::path folder) : folder_(std::move(folder))
{
    std::vector<std::uint8_t> bytes;
    try {
        bytes = kd::DiskFile::ReadAll(folder_ / kListName);
    } catch (const kd::FileException&) {
        return;
    }
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!text.empty()) {
        // A last line without a line feed gives npos; substr then takes all the rest, and the loop
        // ends after adding it.
        const std::size_t end = text.find('\n');
        Add(kd::Trimmed(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

bool InstalledModuleList::Contains(std::string_view name) const
{
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

void InstalledModuleList::Add(std::string_view name)
{
    if (kd::IsPlainFileName(name) && !Contains(name))
        names_.emplace_back(name);
}

void InstalledModuleList::Remove(std::string_view name)
{
    std::erase(names_, name);
}

bool InstalledModuleList::Save() const
{
    std::string text;
    for (const std::string& name : names_)
        text += name + "\n";
    try {
        kd::DiskFile::WriteAtomically(folder_ / kListName,
                                      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const kd::FileException&) {
        return false;
    }
    return true;
}
