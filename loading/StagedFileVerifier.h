#pragma once
// The check of a downloaded module file before it is installed or bound: it
// must be byte for byte what the update job extracted from an accepted
// archive (StagedFileDigests of its folder, under the user's key).

#include "core/StagedModuleVerifier.h"
#include "platform/protect/SecretProtector.h"

class StagedFileVerifier : public StagedModuleVerifier {
public:
    explicit StagedFileVerifier(std::filesystem::path keyFile = kd::SecretProtector::DefaultKeyPath());
    bool Verify(const std::filesystem::path& file) const override;

private:
    kd::SecretProtector protector_;
};
