/*
 * Checks a file against its own folder's digest list, which is read anew on every call.
 */
#include "loading/StagedFileVerifier.h"

#include "loading/StagedFileDigests.h"

StagedFileVerifier::StagedFileVerifier(std::filesystem::path keyFile) : protector_(std::move(keyFile)) {}

bool StagedFileVerifier::Verify(const std::filesystem::path& file) const
{
    return StagedFileDigests(file.parent_path(), protector_).Matches(file);
}
