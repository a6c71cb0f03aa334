#pragma once
// The path of the common database on the bases page. While the kernel names
// none, the page shows the default path in the databases folder; Apply
// takes an edited path into the kernel only when it differs from the
// kernel's, and, while the kernel names none, also from the default, so the
// default shown is never stored. Paths are Windows-1251.

#include <string>

class CommonDatabasePath {
public:
    static constexpr const char* kDefaultFileName = "CommonDb.kdm";

    // The databases folder ends with a separator.
    explicit CommonDatabasePath(std::string databasesFolder);

    std::string GetDefault() const;
    // What the edit shows for the kernel's path.
    std::string Shown(const std::string& kernelPath) const;
    // The kernel's path after Apply with the edited text.
    std::string Applied(const std::string& kernelPath, const std::string& edited) const;

private:
    std::string folder_;
};
