#pragma once
// Putting a staged module file in the place of the installed one: the old file
// is kept under a backup name until the new one loads, and comes back when it
// does not.

#include <filesystem>
#include <functional>

// True when the staged file took the target's place and `load` accepted it;
// the backup is gone then. False otherwise, with the old file back in place
// when it could be moved aside; the caller reloads it.
bool ReplaceModuleFile(const std::filesystem::path& staged, const std::filesystem::path& target,
                       const std::filesystem::path& backup, const std::function<bool()>& load);
