/*
 * Holds a folder's digests in memory by file name and compares files with them.
 */
#include "loading/StagedFileDigests.h"

#include "loading/Sha256Digest.h"

namespace fs = std::filesystem;

// file_ must be declared before digests_, since its Read fills them.
StagedFileDigests::StagedFileDigests(const fs::path& folder, const kd::SecretProtector& protector)
    : file_(folder / kListName, kListName, protector), digests_(file_.Read())
{
}

void StagedFileDigests::Record(std::string_view fileName, std::string digest)
{
    // A later digest for the same name replaces the earlier one; Save puts it on disk.
    digests_[std::string(fileName)] = std::move(digest);
}

bool StagedFileDigests::Matches(const fs::path& file) const
{
    const auto found = digests_.find(file.filename().string());
    if (found == digests_.end())
        return false;
    const auto digest = Sha256Digest::OfFile(file);
    return digest && *digest == found->second;
}

bool StagedFileDigests::Save() const { return file_.Write(digests_); }
