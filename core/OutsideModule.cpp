/*
 * Binds a module library from a folder and replaces its file on request. Install verifies the new
 * file, releases the held library, moves the old file aside and the new one in, then calls Load to
 * prove it. The failures after the release end in another Load, so that the old module is bound
 * again where possible.
 */
#include "core/OutsideModule.h"

#include <system_error>
#include <utility>

#include "core/StagedModuleVerifier.h"

namespace fs = std::filesystem;

namespace {

// A rename, or a copy when the two folders lie on different file systems.
bool MoveFile(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    fs::rename(from, to, error);
    if (!error)
        return true;
    // A failed copy may leave part of a file at the destination, so that is removed and the source
    // stays. After a full copy, a source that cannot be deleted still counts as moved.
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) {
        fs::remove(to, error);
        return false;
    }
    fs::remove(from, error);
    return true;
}

} // namespace

OutsideModule::OutsideModule(std::string fileName, std::string requiredExport)
    : fileName_(std::move(fileName)), requiredExport_(std::move(requiredExport))
{
}

bool OutsideModule::Load(const fs::path& folder)
{
    // A library the loader would not release is forgotten all the same.
    Release();
    std::error_code error;
    const fs::path path = fs::absolute(folder, error) / fileName_;
    if (error)
        return false;
    // The library stays in a local pointer until its export is found, so a failed Load leaves the
    // module unbound.
    auto library = std::make_shared<kd::ModuleLibrary>();
    if (!library->Load(path) || library->FindExport(requiredExport_.c_str()) == nullptr)
        return false;
    library_ = std::move(library);
    return true;
}

bool OutsideModule::Release()
{
    if (!library_)
        return true;
    // A job still using the library keeps it; it goes with the last user.
    const bool released = library_.use_count() > 1 || library_->Release();
    // Dropping this pointer leaves the copies handed out by GetLibrary valid.
    library_.reset();
    return released;
}

bool OutsideModule::Install(const fs::path& newFile, const fs::path& folder, const StagedModuleVerifier& verifier)
{
    std::error_code error;
    if (!fs::is_regular_file(newFile, error))
        return false;
    if (!verifier.Verify(newFile)) {
        fs::remove(newFile, error);
        return false;
    }
    if (!Release()) {
        Load(folder);
        return false;
    }

    const fs::path target = folder / fileName_;
    // The extension is replaced, not appended: a target "x.dll" gets the backup "x.old".
    const fs::path backup = fs::path(target).replace_extension(".old");
    bool backedUp = false;
    if (fs::exists(target, error)) {
        fs::remove(backup, error);
        fs::rename(target, backup, error);
        if (error) {
            Load(folder);
            return false;
        }
        backedUp = true;
    }
    // Load runs only when the move succeeded; it looks for the file under its final name.
    if (MoveFile(newFile, target) && Load(folder)) {
        if (backedUp)
            fs::remove(backup, error);
        return true;
    }
    fs::remove(target, error);
    if (backedUp)
        fs::rename(backup, target, error);
    // The result is ignored: even with the old module bound again, nothing new was installed.
    Load(folder);
    return false;
}
