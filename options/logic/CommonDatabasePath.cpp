/*
 * Shown puts the default in place of an empty kernel path, and Applied reverses that.
 */
#include "options/logic/CommonDatabasePath.h"

#include <utility>

CommonDatabasePath::CommonDatabasePath(std::string databasesFolder) : folder_(std::move(databasesFolder)) {}

std::string CommonDatabasePath::GetDefault() const { return folder_ + kDefaultFileName; }

std::string CommonDatabasePath::Shown(const std::string& kernelPath) const
{
    return kernelPath.empty() ? GetDefault() : kernelPath;
}

std::string CommonDatabasePath::Applied(const std::string& kernelPath, const std::string& edited) const
{
    // Returning the kernel's path keeps it empty when the user leaves the default untouched.
    if (edited == kernelPath || (kernelPath.empty() && edited == GetDefault()))
        return kernelPath;
    return edited;
}
