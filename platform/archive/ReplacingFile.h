#pragma once
// A file replaced whole, written in pieces: the bytes go to a temporary file
// beside it (a name nobody can foresee, made exclusively, never through a
// planted link) that takes the old file's place only on Commit, once flushed
// to disk. Until then, and when the object goes uncommitted, the old file
// stays as it was and the temporary file is removed.
//
// Several files replaced together are flushed together: each is written,
// then each flushed (the disk's slow part, which then overlaps) and
// committed without its folder, then the folder is flushed once.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace kd {

class ReplacingFile {
public:
    // Makes the temporary file. The file gets the mode less the umask
    // (never set-id bits); a regular file of this user keeps its own mode,
    // less set-id bits and write for the group and others; a link at the
    // path is replaced, never written through. Throws FileException.
    explicit ReplacingFile(std::filesystem::path path, unsigned newFileMode = 0666);
    ~ReplacingFile();
    ReplacingFile(ReplacingFile&& other) noexcept;
    ReplacingFile& operator=(ReplacingFile&&) = delete;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Appends the bytes. Throws FileException.
    void Write(std::span<const std::uint8_t> bytes);
    void Write(std::string_view bytes);
    // Everything written so far, read back; the temporary file holds it.
    std::string ReadBack() const;
    // Drops everything written so far.
    void Truncate();

    // Has the system start writing the bytes out without waiting for them,
    // so that the flushes of a batch find their work done.
    void StartFlush();
    // Flushes the bytes to disk and puts the file in the path's place; with
    // syncFolder the folder's entry is flushed too. Once only. Throws
    // FileException, leaving the old file.
    void Commit(bool syncFolder = true);

    // Flushes the folder's entries: the renames of commits without it.
    static void SyncFolder(const std::filesystem::path& folder);

private:
    std::filesystem::path path_;
    std::string temporary_;
    int fd_ = -1;
};

} // namespace kd
