#pragma once
// Checks the maker's Ed25519 signatures against one public key: by default
// the maker's key the program carries, in tests a key of their own.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "loading/ModulePublicKey.h"

class ModuleSignature {
public:
    // Archives are read whole to be checked.
    static constexpr std::uintmax_t kMaxSignedFileSize = 64u << 20;

    // Throws std::runtime_error when OpenSSL refuses the key.
    explicit ModuleSignature(std::span<const std::uint8_t, 32> publicKey = kModulePublicKey);
    ~ModuleSignature();
    ModuleSignature(ModuleSignature&&) noexcept;
    ModuleSignature& operator=(ModuleSignature&&) noexcept;

    // The raw check of a 64-byte signature of the data.
    bool Verify(std::string_view data, std::string_view signature) const;
    // The signed time stamp when the signature file (ModuleSignatureFile) is
    // the key's signature of exactly these archive bytes under this name
    // (compared without case); nullopt otherwise.
    std::optional<std::int64_t> VerifyArchive(std::string_view archive, std::string_view name,
                                              std::string_view signatureFile) const;

private:
    struct KeyDeleter {
        void operator()(struct evp_pkey_st* key) const;
    };
    std::unique_ptr<struct evp_pkey_st, KeyDeleter> key_;
};
