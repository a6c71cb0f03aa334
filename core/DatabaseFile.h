#pragma once
// The programme database file: a packed and scrambled archive of the
// database object, three times of the document (next planned download, last
// check, newest advice time, 32 bits each) and the kernel's run state, which
// the kernel reads and writes itself through a hook.

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>

class CKdBase;

namespace kd {
class Archive;
class SerialRegistry;
} // namespace kd

class DatabaseFile {
public:
    struct Times {
        std::time_t nextDownload = 0;
        std::time_t lastCheck = 0;
        std::time_t newestAdvice = 0;
    };

    // Reads or writes the kernel's run state at the end of the file; an
    // empty hook leaves it out (only for files that never meet a kernel).
    using RunStateHook = std::function<void(kd::Archive&)>;

    explicit DatabaseFile(RunStateHook runState = {});

    // Writes the file; on failure it throws (kd::ArchiveException,
    // kd::FileException) and the previous file stays as it was.
    void Save(const std::filesystem::path& file, CKdBase& base, const Times& times) const;
    // The database of the file, the times into `times`; an empty file gives
    // an empty database. A damaged file throws, and whatever was read is
    // deleted.
    std::unique_ptr<CKdBase> Load(const std::filesystem::path& file, Times& times) const;

    // The classes a database file may hold.
    static const kd::SerialRegistry& Registry();

private:
    RunStateHook runState_;
};
