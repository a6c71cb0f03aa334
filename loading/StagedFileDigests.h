#pragma once
// The SHA-256 digests of the files that the update job extracted into a
// folder from archives it accepted (signed ones for program code). Kept as
// the folder's "Verified.txt", one "name<TAB>hex digest" line per file, the
// name as on disk. A staged file is bound later only when it still has its
// recorded digest.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

class StagedFileDigests {
public:
    static constexpr const char* kListName = "Verified.txt";

    // Reads the folder's list; a missing or unreadable list is empty.
    explicit StagedFileDigests(std::filesystem::path folder);

    // Records the file of the folder as it is now; false when it cannot be read.
    bool Record(const std::filesystem::path& file);
    // True when the file of the folder has the digest recorded for its name.
    bool Matches(const std::filesystem::path& file) const;
    bool Save() const;

    // Lower-case hex; nullopt when the file cannot be read.
    static std::optional<std::string> DigestOf(const std::filesystem::path& file);

private:
    std::filesystem::path folder_;
    std::map<std::string, std::string> digests_;
};
