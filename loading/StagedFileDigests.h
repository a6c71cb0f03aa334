#pragma once
// The SHA-256 digests of the files that the update job extracted into a
// folder from signed archives it accepted, by file name as on disk. Kept as
// the folder's "Verified.txt", authenticated under the user's key
// (ProtectedListFile): whoever may write the folder but lacks the key cannot
// make a file of their own pass. A staged file is bound later only when it
// still has its recorded digest.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "loading/ProtectedListFile.h"

class StagedFileDigests {
public:
    static constexpr const char* kListName = "Verified.txt";

    // Reads the folder's list; a missing, changed or unreadable list is empty.
    StagedFileDigests(const std::filesystem::path& folder, const kd::SecretProtector& protector);

    // Records the digest of the bytes written as the folder's file of that name.
    void Record(std::string_view fileName, std::string digest);
    // True when the file of the folder has the digest recorded for its name.
    bool Matches(const std::filesystem::path& file) const;
    bool Save() const;

private:
    ProtectedListFile file_;
    ProtectedListFile::Entries digests_;
};
