#pragma once
// Whole-file reads and crash-safe whole-file writes for the files the program
// stores (database, kernel, settings): a write goes to a temporary file in the
// same folder, is flushed to disk and then renamed over the old file, so a
// failed save never destroys what was there. The temporary file gets a name
// nobody can foresee and is made exclusively, never through a planted link.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace kd {

class DiskFile {
public:
    // Throws FileException when the file cannot be opened or read.
    static std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path);

    // Replaces the file's content atomically; a link at the path is replaced,
    // never written through. The file gets the given mode less the umask
    // (never set-id bits); a regular file of this user keeps its own mode,
    // less set-id bits and write for the group and others. Throws
    // FileException.
    static void WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                unsigned newFileMode = 0666);
};

} // namespace kd
