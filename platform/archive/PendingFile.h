#pragma once
// A file that is written under a unique temporary name beside its target
// and put in place by a rename only once it is complete. The temporary file
// is made with mkstemp (mode 0600), so nothing planted at a fixed name, a
// symbolic link least of all, is ever opened; the rename replaces whatever
// stands at the target's name instead of writing through it. A file that is
// not committed is removed when the object goes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kd {

class PendingFile {
public:
    // Makes the temporary file in the target's folder; IsOpen() tells
    // whether that succeeded.
    explicit PendingFile(std::filesystem::path target);
    ~PendingFile();
    PendingFile(PendingFile&& other) noexcept;
    PendingFile& operator=(PendingFile&&) = delete;
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    const std::filesystem::path& Target() const { return target_; }
    std::uint64_t Size() const { return size_; }

    // False when the file is not open or the write failed.
    bool Write(std::string_view bytes);
    // Ends the writing (the descriptor is freed, the file stays pending);
    // false when the file was not open or could not be closed cleanly.
    bool Close();
    // Closes the file if still open and renames it to the target. False on
    // failure; the temporary file is removed then.
    bool Commit();

private:
    void Discard();

    std::filesystem::path target_;
    std::string temporary_;
    int fd_ = -1;
    bool failed_ = false;
    std::uint64_t size_ = 0;
};

} // namespace kd
