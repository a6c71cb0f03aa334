#pragma once
// The folder that holds the lock files of the named locks: a folder of this
// user's alone, so that nobody else can plant or hold its files.

#include <filesystem>

#include "platform/lock/UniqueDescriptor.h"

namespace kd {

class LockFolder {
public:
    // $XDG_RUNTIME_DIR/kadrum when the variable holds an absolute path, else
    // /tmp/kadrum-UID.
    static std::filesystem::path DefaultPath();
    // The folder at DefaultPath().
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
