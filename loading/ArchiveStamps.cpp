/*
 * Remembers which stamp and digest each archive was installed with and decides from them whether
 * another archive may be installed. The list is read on construction, Admits consults it, Record
 * changes it in memory, and only Save writes it back.
 */
#include "loading/ArchiveStamps.h"

#include <charconv>

#include "platform/text/Cp1251.h"

ArchiveStamps::ArchiveStamps(std::filesystem::path file, const kd::SecretProtector& protector)
    : file_(std::move(file), kFileName, protector)
{
    for (const auto& [name, value] : file_.Read()) {
        // "stamp<TAB>digest"
        const std::size_t tab = value.find('\t');
        Installed entry;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), entry.stamp);
        // The number must end exactly at the tab. An entry that fails this is dropped, and its
        // archive is then judged by the kernel's time.
        if (tab == std::string::npos || error != std::errc() || end != value.data() + tab)
            continue;
        entry.digest = value.substr(tab + 1);
        installed_[name] = std::move(entry);
    }
}

bool ArchiveStamps::Admits(std::string_view name, std::int64_t stamp, std::string_view digest,
                           std::time_t kernelTime, std::time_t now) const
{
    if (stamp > static_cast<std::int64_t>(now) + kMaxSecondsAhead)
        return false;
    const auto found = installed_.find(kd::ToLower(name));
    if (found == installed_.end())
        return stamp >= static_cast<std::int64_t>(kernelTime);
    // An equal stamp with another digest is refused: two different archives cannot share one
    // stamp.
    return stamp > found->second.stamp || (stamp == found->second.stamp && digest == found->second.digest);
}

void ArchiveStamps::Record(std::string_view name, std::int64_t stamp, std::string_view digest)
{
    installed_[kd::ToLower(name)] = Installed{stamp, std::string(digest)};
}

bool ArchiveStamps::Save() const
{
    ProtectedListFile::Entries entries;
    for (const auto& [name, entry] : installed_)
        entries[name] = std::to_string(entry.stamp) + '\t' + entry.digest;
    return file_.Write(entries);
}
