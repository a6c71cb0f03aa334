#pragma once
// Unpacking of the update archives (ZIP) of the maker's server, from the
// bytes that were checked: a single file into a folder, or every entry
// staged as a ".new" file and listed in the folder's "Updates.txt" for
// installation at the next start. Entry names are CP866 and must be plain
// file names; entries and archives have size caps. Files are written under
// unique names and renamed into place (PendingFile) only when complete.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class StagedFileDigests;

class ModuleArchive {
public:
    static constexpr std::uint64_t kMaxEntryBytes = 32u << 20;
    static constexpr std::uint64_t kMaxArchiveBytes = 128u << 20;
    static constexpr int kMaxEntries = 1000;

    struct Extracted {
        std::filesystem::path file;
        std::string digest; // SHA-256 of the bytes written
    };

    // Extracts the archive's only file entry (directories are not counted)
    // into the folder under its own name, which must be expectedName when one
    // is given (compared without case), replacing a file of that name.
    // nullopt on any failure; nothing is written then.
    static std::optional<Extracted> UnzipSingleFile(std::string_view archive, const std::filesystem::path& folder,
                                                    std::optional<std::string_view> expectedName = {});

    // Extracts each entry under its name up to the last "." plus ".new" into
    // the folder, appends "name<TAB>time<TAB>byte sum" to the folder's
    // "Updates.txt" and records the file's digest in digests (saved). All or
    // nothing: false on any failure (an entry that is not a file or has no
    // ".", a byte sum of 0, a name that is not plain, a cap), and nothing of
    // the archive is staged then.
    static bool StageModuleFiles(std::string_view archive, const std::filesystem::path& folder, std::time_t time,
                                 StagedFileDigests& digests);
};
