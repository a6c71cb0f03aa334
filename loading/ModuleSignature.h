#pragma once
// Checks detached Ed25519 signatures (64 raw bytes) of downloaded module
// archives against one public key: by default the maker's key the program
// carries, in tests a key of their own.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "loading/ModulePublicKey.h"

class ModuleSignature {
public:
    static constexpr std::size_t kSignatureSize = 64;
    // Module archives are read whole to be checked.
    static constexpr std::uintmax_t kMaxSignedFileSize = 64u << 20;

    // Throws std::runtime_error when OpenSSL refuses the key.
    explicit ModuleSignature(std::span<const std::uint8_t, 32> publicKey = kModulePublicKey);
    ~ModuleSignature();
    ModuleSignature(ModuleSignature&&) noexcept;
    ModuleSignature& operator=(ModuleSignature&&) noexcept;

    bool Verify(std::string_view data, std::string_view signature) const;
    // False also when either file cannot be read or is too large.
    bool VerifyFile(const std::filesystem::path& file, const std::filesystem::path& signatureFile) const;

private:
    struct KeyDeleter {
        void operator()(struct evp_pkey_st* key) const;
    };
    std::unique_ptr<struct evp_pkey_st, KeyDeleter> key_;
};
