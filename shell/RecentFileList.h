#pragma once
// The recent-file list of the File menu, kept in the settings section
// "Recent File List" as "File1".."File4": the most recent first, each file
// once, at most four. Other values of the section (UseCommonDb) are left
// alone. Paths are Windows-1251 texts.

#include <cstddef>
#include <string>
#include <vector>

namespace kd {
class SettingsStore;
}

class RecentFileList {
public:
    static constexpr std::size_t kSize = 4;

    // Reads the list from the store.
    explicit RecentFileList(kd::SettingsStore& settings);

    const std::vector<std::string>& GetFiles() const { return files_; }
    // Puts the file first, taking out an earlier entry of the same file
    // (compared as absolute, normalised paths); writes the list.
    void Add(const std::string& path);
    // Takes out the entry at the index (from 0); writes the list.
    void Remove(std::size_t index);

private:
    void Write();

    kd::SettingsStore& settings_;
    std::vector<std::string> files_;
};
