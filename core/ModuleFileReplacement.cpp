/*
 * Swaps a staged file in by renames and lets the caller's load function decide whether it stays.
 */
#include "core/ModuleFileReplacement.h"

#include <system_error>

bool ReplaceModuleFile(const std::filesystem::path& staged, const std::filesystem::path& target,
                       const std::filesystem::path& backup, const std::function<bool()>& load)
{
    std::error_code error;
    const bool targetExisted = std::filesystem::exists(target, error);
    bool backedUp = false;
    if (targetExisted) {
        // A leftover backup goes first; if that fails, only the result of the rename counts.
        std::filesystem::remove(backup, error);
        std::filesystem::rename(target, backup, error);
        backedUp = !error;
    }
    // An old file that cannot be moved aside stays; the staged one waits.
    if (targetExisted && !backedUp)
        return false;
    std::filesystem::rename(staged, target, error);
    // The load function runs only after the staged file has the target's name, and its refusal
    // deletes that file before the backup returns.
    if (!error && load()) {
        if (backedUp)
            std::filesystem::remove(backup, error);
        return true;
    }
    std::filesystem::remove(target, error);
    if (backedUp)
        std::filesystem::rename(backup, target, error);
    return false;
}
