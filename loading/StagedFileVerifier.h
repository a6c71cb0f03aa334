#pragma once
// The check of a downloaded module file before it is installed or bound: it
// must be byte for byte what the update job extracted from an accepted
// archive (StagedFileDigests of its folder).

#include "core/StagedModuleVerifier.h"

class StagedFileVerifier : public StagedModuleVerifier {
public:
    bool Verify(const std::filesystem::path& file) const override;
};
