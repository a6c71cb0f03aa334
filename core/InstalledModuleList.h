#pragma once
// The module libraries that the program itself put into a folder: the ones
// it was set up with and the ones it installed from staged updates. The
// folder scan binds only these, never a library that merely lies there.
// Kept as the file "Installed.txt" in the folder, one file name per line
// (Windows-1251), compared exactly: the names are those on disk.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class InstalledModuleList {
public:
    static constexpr const char* kListName = "Installed.txt";

    // Reads the folder's list; a missing or unreadable list is empty.
    explicit InstalledModuleList(std::filesystem::path folder);

    bool Contains(std::string_view name) const;
    // Plain file names only; others are ignored.
    void Add(std::string_view name);
    void Remove(std::string_view name);
    const std::vector<std::string>& GetNames() const { return names_; }

    // Writes the list back; false when it could not be written.
    bool Save() const;

private:
    std::filesystem::path folder_;
    std::vector<std::string> names_;
};
