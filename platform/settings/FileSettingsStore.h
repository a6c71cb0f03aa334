#pragma once
// Settings kept in one file of the current user (format: SettingsFileFormat).
// The file is read once, when the store is made; Flush writes the whole tree
// back atomically, readable by the user only (0600), in folders made 0700.
//
// A file that cannot be read or parsed leaves the store empty and LoadError
// says why. It is not overwritten: the first Flush renames it aside to
// "<name>.bad" (or "<name>.bad2", ... when that is taken) before writing.

#include <filesystem>
#include <mutex>
#include <string>

#include "platform/settings/MemorySettingsStore.h"

namespace kd {

class FileSettingsStore : public MemorySettingsStore {
public:
    // $XDG_CONFIG_HOME/Moss Harbor/Kadrum/Kadrum.conf, with ~/.config when the
    // variable is unset or not an absolute path.
    static std::filesystem::path DefaultPath();

    explicit FileSettingsStore(std::filesystem::path file = DefaultPath());

    const std::filesystem::path& file() const { return file_; }
    // Empty when the file was read or did not exist yet.
    const std::string& LoadError() const { return loadError_; }

    bool Flush() override;
    // Why the latest Flush failed; empty after one that succeeded.
    std::string FlushError() const;

private:
    void Load();
    void MoveDamagedFileAside();

    const std::filesystem::path file_;
    std::string loadError_;
    mutable std::mutex flushMutex_;
    bool damagedFileInPlace_ = false;
    std::string flushError_;
};

} // namespace kd
