#pragma once
// The folder that holds the lock files of the named locks: a folder of this
// user's alone, so that nobody else can plant or hold its files.

#include <filesystem>
#include <vector>

#include "platform/lock/UniqueDescriptor.h"

namespace kd {

class LockFolder {
public:
    // Where the folder may be, first choice first: $XDG_RUNTIME_DIR/kadrum
    // when the variable holds an absolute path, else /tmp/kadrum-UID; then,
    // for when another user made that one first, a folder in the user's own
    // home: $XDG_CACHE_HOME/kadrum (absolute only), else ~/.cache/kadrum.
    static std::vector<std::filesystem::path> CandidatePaths();
    // The first of the candidates that is this user's alone, made (with its
    // missing parents) when it is not there. Throws std::system_error naming
    // every candidate and why it was refused when none is.
    static LockFolder FirstSafe(const std::vector<std::filesystem::path>& candidates);
    // The first safe one of CandidatePaths().
    static LockFolder ForUser();

    // Opens the folder, making it (mode 0700) when it is missing; its parent
    // must exist. Throws std::system_error when it cannot be made or opened,
    // or when it is a symbolic link, not a folder, owned by another user or
    // open to group or others.
    explicit LockFolder(std::filesystem::path path);

    const std::filesystem::path& Path() const { return path_; }
    int Descriptor() const { return folder_.Get(); }

private:
    std::filesystem::path path_;
    UniqueDescriptor folder_;
};

} // namespace kd
