#pragma once
// Decides whether a downloaded module file may be installed and bound: its
// detached signature must verify against the key the program carries. The
// update job supplies the real check; tests fake it.

#include <filesystem>

class StagedModuleVerifier {
public:
    virtual ~StagedModuleVerifier() = default;

    // True when the file is signed by the maker's key.
    virtual bool Verify(const std::filesystem::path& file) const = 0;
};
