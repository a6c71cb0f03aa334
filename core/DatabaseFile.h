#pragma once
// The programme database file: a packed and scrambled archive of the
// database object, three times of the document (next planned download, last
// check, newest advice time, 32 bits each) and the kernel's run state, which
// the kernel writes and reads itself.
//
// Reading never touches the kernel: the run state is checked and held apart
// until the caller has decided to take the file, so a file refused after it
// was read (for channels the kernel lacks, say) leaves the kernel as it was.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

class CKdBase;
class CKdKernel;

namespace kd {
class SerialRegistry;
} // namespace kd

class DatabaseFile {
public:
    struct Times {
        std::time_t nextDownload = 0;
        std::time_t lastCheck = 0;
        std::time_t newestAdvice = 0;
    };

    // The kernel's run state as a file stored it, not yet the kernel's.
    class RunState {
    public:
        // False for a file read without a kernel and for an empty file.
        bool IsHeld() const { return stored_.has_value(); }
        // Gives the kernel the held state (every expert not in it loses its
        // times, as when the kernel reads a file); without one the kernel
        // stays as it is. The state was checked on reading, so this cannot
        // fail.
        void ApplyTo(CKdKernel& kernel) const;

    private:
        friend class DatabaseFile;
        std::optional<std::vector<std::uint8_t>> stored_;
    };

    // The kernel whose run state the file carries; it must outlive this
    // object. Without one, files are written without a run state and one
    // stored is not read (only for files that never meet a kernel).
    explicit DatabaseFile(CKdKernel* kernel = nullptr);

    // Writes the file; on failure it throws (kd::ArchiveException,
    // kd::FileException) and the previous file stays as it was.
    void Save(const std::filesystem::path& file, CKdBase& base, const Times& times) const;
    // The database of the file, the times into `times` and, with a kernel,
    // the run state into `runState` (dropped when null); an empty file gives
    // an empty database and no run state. A damaged file, its run state
    // included, throws, and whatever was read is deleted.
    std::unique_ptr<CKdBase> Load(const std::filesystem::path& file, Times& times,
                                  RunState* runState = nullptr) const;

    // The classes a database file may hold.
    static const kd::SerialRegistry& Registry();

private:
    CKdKernel* kernel_;
};
