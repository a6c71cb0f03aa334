#pragma once
// Unpacking of the update archives (ZIP) of the maker's server: a single file
// into a folder, or every entry staged as a ".new" file and listed in the
// folder's "Updates.txt" for installation at the next start. Entry names are
// CP866 and must be plain file names; entries and archives have size caps.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

class ModuleArchive {
public:
    static constexpr std::uint64_t kMaxEntryBytes = 32u << 20;
    static constexpr std::uint64_t kMaxArchiveBytes = 128u << 20;
    static constexpr int kMaxEntries = 1000;

    // Extracts the archive's only file entry (directories are not counted)
    // into the folder under its own name, which must be expectedName when one
    // is given (compared without case), and deletes the archive. The path of
    // the extracted file; nullopt on any failure, the archive then stays.
    static std::optional<std::filesystem::path> UnzipSingleFile(const std::filesystem::path& archive,
                                                                const std::filesystem::path& folder,
                                                                std::optional<std::string_view> expectedName = {});

    // Extracts each entry under its name up to the last "." plus ".new" into
    // the folder, appends "name<TAB>time<TAB>byte sum" to the folder's
    // "Updates.txt", records the file in the folder's StagedFileDigests, and
    // deletes the archive. False on any failure (an entry without ".", a byte
    // sum of 0, a name that is not plain, a cap), the archive then stays.
    static bool StageModuleFiles(const std::filesystem::path& archive, const std::filesystem::path& folder,
                                 std::time_t time);
};
