/*
 * Keeps the list in memory and mirrors it to numbered store values. The constructor reads them
 * once; Add and Remove change the vector and then rewrite every slot.
 */
#include "shell/RecentFileList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/RegistrySettings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Cp1251.h"

namespace {

// Index 0 is "File1", index 3 is "File4".
std::string ValueName(std::size_t index) { return "File" + std::to_string(index + 1); }

std::string FullPath(const std::string& path)
{
    // The error code keeps a failing lookup from throwing; the path is then used as given.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(kd::Cp1251ToUtf8(path), error);
    return error ? path : kd::Utf8ToCp1251(full.lexically_normal().string());
}

} // namespace

RecentFileList::RecentFileList(kd::SettingsStore& settings) : settings_(settings)
{
    for (std::size_t i = 0; i < kSize; ++i) {
        // Empty slots are skipped: with File2 missing, File3 becomes entry 1.
        std::string path = settings_.GetString(RegistrySettings::kRecentFileList, ValueName(i), "");
        if (!path.empty())
            files_.push_back(std::move(path));
    }
}

void RecentFileList::Add(const std::string& path)
{
    const std::string full = FullPath(path);
    // Stored entries may not be normalised, so both sides are.
    std::erase_if(files_, [&full](const std::string& file) { return FullPath(file) == full; });
    files_.insert(files_.begin(), full);
    if (files_.size() > kSize)
        files_.resize(kSize);
    Write();
}

void RecentFileList::Remove(std::size_t index)
{
    if (index >= files_.size())
        return;
    files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
    Write();
}

void RecentFileList::Write()
{
    // Value by value: the section holds other settings too.
    for (std::size_t i = 0; i < kSize; ++i) {
        // Slots past the end are deleted, or removed files would return at the next start.
        if (i < files_.size())
            settings_.SetString(RegistrySettings::kRecentFileList, ValueName(i), files_[i]);
        else
            settings_.DeleteValue(RegistrySettings::kRecentFileList, ValueName(i));
    }
}
