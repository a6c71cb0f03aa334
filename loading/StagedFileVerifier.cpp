#include "loading/StagedFileVerifier.h"

#include "loading/StagedFileDigests.h"

bool StagedFileVerifier::Verify(const std::filesystem::path& file) const
{
    return StagedFileDigests(file.parent_path()).Matches(file);
}
